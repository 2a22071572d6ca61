// The .xls workbooks read in a process of their own: what a reader that
// crashes, hangs, eats memory or writes garbage gives, the damaged workbooks
// that made freexl fault.

#include "platform/db/ConexionFuente.h"
#include "platform/db/LibroAislado.h"
#include "platform/db/ProcesoLimitado.h"
#include "tests/support/ArchivosFuente.h"
#include "tests/support/Entorno.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

// Checks how a workbook read in a separate process turns into a result, and what a damaged one
// gives through a connection. The fixture writes small shell scripts into the test's folder to
// play the reader, and rebuilds real damaged workbooks from the fuzz findings. The scripts print
// bytes assembled by the helpers below, whole or spoiled in one place, and leerLibroAislado must
// classify each outcome. The last test opens the rebuilt workbooks through ConexionFuente instead
// and looks at its error list.
class LibroAislado : public PruebaConCarpeta {
public:
    // A stand-in for the reader: a shell script with `cuerpo`.
    QString lector(const QString& nombre, const QByteArray& cuerpo) {
        const QString r = ruta(nombre);
        escribirBytes(r, "#!/bin/sh\n" + cuerpo + '\n');
        // The script is started as a program, so it needs the execute bit.
        QFile::setPermissions(r, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return r;
    }

    // The workbooks that made freexl fault, kept (after the kind byte) with
    // the fuzz target's findings.
    QString danado(const char* hallazgo) {
        QFile f(rutaFuente(QStringLiteral("tests/fuzz/fallos/archivo/") + QString::fromLatin1(hallazgo)));
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << hallazgo;
        const QString r = ruta(QString::fromLatin1(hallazgo) + QStringLiteral(".xls"));
        escribirBytes(r, f.readAll().mid(1));
        return r;
    }

    static QString cadena(const QString& libro) {
        return QStringLiteral("Driver={Microsoft Excel Driver (*.xls)};DriverId=790;Dbq=") + libro + u';';
    }
};

// The head of a well-formed output, and one empty sheet "t" of `filas` x `cols` after it.
QByteArray cabecera() { return QByteArray("ORVXLS") + char(formatolibro::kVersion) + char(formatolibro::Leido); }
QByteArray hoja(quint32 filas, quint16 cols) {
    QByteArray b;
    // Appends the value's own bytes in the machine's order, so the cast at each call fixes the
    // width of the field.
    auto num = [&](auto v) { b.append(reinterpret_cast<const char*>(&v), sizeof v); };
    num(quint32(1));
    num(quint32(1));
    b += "t";
    num(quint8(1));
    num(filas);
    num(cols);
    return b;
}

TEST_F(LibroAislado, UnLectorQueFallaDaUnLibroDanadoYNadaMas) {
    auto printf = [](const QByteArray& b) {
        QByteArray s = "printf '";
        // Three octal digits for each byte: 1 becomes \001, so a digit after it can't join the
        // escape. This also carries NUL bytes, which a shell script can't hold literally.
        for (char c : b) s += "\\" + QByteArray::number(uchar(c), 8).rightJustified(3, '0');
        return s + "'";
    };
    // 8 bytes of head, 16 of sheet, one cell (a kind byte and 8 bytes), then the end mark. Its
    // length is given because a leading NUL would end a C string.
    const QByteArray bien = cabecera() + hoja(1, 1) + char(formatolibro::Entero) + QByteArray(8, '\0') + QByteArray("\0FIN", 4);
    // Cases that spoil `bien` change one thing each: offset 6 is the version, offset 24 the cell's
    // kind. "estado" prints it whole, so the exit code alone must condemn it.
    struct Caso {
        const char* nombre;
        QByteArray cuerpo;
        LibroLeido::Resultado esperado;
    } casos[] = {
        {"bien", printf(bien), LibroLeido::Leido},
        {"violacion", "kill -SEGV $$", LibroLeido::Danado},
        {"aborto", printf(bien.left(20)) + "; kill -ABRT $$", LibroLeido::Danado},
        {"basura", "head -c 100000 /dev/urandom", LibroLeido::Danado},
        {"cortada", printf(bien.chopped(1)), LibroLeido::Danado},
        {"sobra", printf(bien + 'x'), LibroLeido::Danado},
        {"estado", printf(bien) + "; exit 3", LibroLeido::Danado},
        {"otra-version", printf(QByteArray(bien).replace(6, 1, "\x02")), LibroLeido::Danado},
        {"tipo-de-celda", printf(QByteArray(bien).replace(cabecera().size() + hoja(1, 1).size(), 1, "\x09")), LibroLeido::Danado},
        {"filas-de-mas", printf(cabecera() + hoja(4000000, 1) + QByteArray("\0FIN", 4)), LibroLeido::Danado},
        {"texto-largo", printf(cabecera() + hoja(1, 1) + char(formatolibro::Texto) + "\xff\xff\xff\x7f" "ab"), LibroLeido::Danado},
        {"salida-sin-fin", "yes", LibroLeido::Danado},
        {"memoria", "python3 -c 'b = bytearray(1 << 30)' && " + printf(bien), LibroLeido::Danado},
    };
    const LimitesProceso limites{256, 2000, 1 << 20};
    for (const Caso& c : casos) {
        const LibroLeido l = leerLibroAislado(lector(QString::fromLatin1(c.nombre), c.cuerpo), ruta(QStringLiteral("x.xls")), limites);
        EXPECT_EQ(l.resultado, c.esperado) << c.nombre;
        // A failed read hands over no sheets, even where a complete one came before the fault, as
        // in "sobra".
        EXPECT_EQ(l.hojas.size(), c.esperado == LibroLeido::Leido ? 1 : 0) << c.nombre;
    }
    // A reader that can't be found is told apart from a damaged workbook.
    EXPECT_EQ(leerLibroAislado(ruta(QStringLiteral("no-existe")), ruta(QStringLiteral("x.xls")), limites).resultado,
              LibroLeido::SinLector);
}

TEST_F(LibroAislado, UnLectorColgadoSeMataAlLimiteDeTiempo) {
    QElapsedTimer reloj;
    reloj.start();
    // With exec, sleep takes the shell's place, so killing the process leaves no child sleeping
    // on.
    const LibroLeido l = leerLibroAislado(lector(QStringLiteral("colgado"), "exec sleep 30"), ruta(QStringLiteral("x.xls")),
                                          LimitesProceso{256, 300, 1 << 20});
    EXPECT_EQ(l.resultado, LibroLeido::Danado);
    EXPECT_LT(reloj.elapsed(), 5000);
}

TEST_F(LibroAislado, LosLibrosQueRompianFreexlNoAbrenYNombranElArchivoComoDanado) {
    for (const char* hallazgo : {"xls-lee-fuera-de-un-bloque", "xls-iconv-fuera-de-la-pila"}) {
        const QString libro = danado(hallazgo);
        ConexionFuente cn;
        cn.Open(cadena(libro));
        EXPECT_EQ(cn.State(), 0) << hallazgo;
        // Fatal, because the lines below read item 0.
        ASSERT_EQ(cn.Errors().Count(), 1) << hallazgo;
        const QString d = cn.Errors().Item(0).Description;
        EXPECT_EQ(cn.Errors().Item(0).NativeError, 3343) << hallazgo;
        EXPECT_TRUE(d.contains(libro) && d.contains(u"dañado")) << d.toStdString();
    }
}

}  // namespace
