/*
 * Checks the platform layer's text, INI, settings and system helpers against real files and
 * processes, down to the exact bytes. File tests go through two raw helpers, one writing bytes and
 * one reading them back, so no text layer can hide an encoding or a line ending. Sistema's doubles
 * for the clock, the opener and the launcher are set through static calls and reach objects that
 * already exist, so the tests that need real processes call restaurar before anything else.
 */
#include "platform/Ajustes.h"
#include "platform/ArchivoIni.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "tests/support/Entorno.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {
// Opened without the Text flag, so a CR LF pair comes back as two bytes and can be compared
// literally.
QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// Returns void because ASSERT_TRUE needs it; a failed assertion leaves this helper, not the test
// that called it. WriteOnly truncates, so earlier content is replaced, and the QFile destructor
// flushes and closes before the caller reads the file.
void grabar(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

class Archivos : public PruebaConCarpeta {};

TEST_F(Archivos, Codec1252IdaYVuelta) {
    const QString texto = QString::fromUtf8("Año pasado – € ñÑ áé ü “x” ‰");
    const QByteArray b = texto1252::codificar(texto);
    // One byte per QChar, so positions in the text and in the bytes agree: ñ is at 1, the dash at
    // 11 and the euro sign at 13.
    EXPECT_EQ(b.size(), texto.size());
    // The cast matters where char is signed: byte 0xF1 would compare as -15, not 241.
    EXPECT_EQ(static_cast<unsigned char>(b[1]), 0xF1);    // ñ
    EXPECT_EQ(static_cast<unsigned char>(b[11]), 0x96);   // –
    EXPECT_EQ(static_cast<unsigned char>(b[13]), 0x80);   // €
    EXPECT_EQ(texto1252::decodificar(b), texto);
    // A character outside the code page becomes a single question mark instead of failing or
    // vanishing.
    EXPECT_EQ(texto1252::codificar(QString::fromUtf8("漢")), QByteArray("?"));
}

TEST_F(Archivos, LineasConCrLf) {
    const QString r = ruta("log.txt");
    ASSERT_TRUE(texto1252::agregarLinea(r, QString::fromUtf8("línea 1")));
    ASSERT_TRUE(texto1252::agregarLinea(r, "linea 2"));
    EXPECT_EQ(contenido(r), QByteArray("l\xEDnea 1\r\nlinea 2\r\n"));
    QStringList lineas;
    ASSERT_TRUE(texto1252::leerLineas(r, lineas));
    EXPECT_EQ(lineas, QStringList({QString::fromUtf8("línea 1"), "linea 2"}));

    // Replaces the two lines appended above; only a and b remain.
    ASSERT_TRUE(texto1252::escribirLineas(r, {"a", "b"}));
    EXPECT_EQ(contenido(r), QByteArray("a\r\nb\r\n"));
    // A lone LF and a lone CR each end a line as CR LF does, and the last line counts without an
    // ending.
    grabar(r, "x\ny\rz");
    ASSERT_TRUE(texto1252::leerLineas(r, lineas));
    EXPECT_EQ(lineas, QStringList({"x", "y", "z"}));
    EXPECT_FALSE(texto1252::leerLineas(ruta("no-existe.txt"), lineas));
}

// An entry that cannot be written is reported, not lost unseen (a full disk
// takes the open but refuses the write).
TEST_F(Archivos, LineaQueNoSePuedeEscribirSeInforma) {
    // The device is Linux's; elsewhere the test is skipped, not failed.
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "sin /dev/full";
    EXPECT_FALSE(texto1252::agregarLinea("/dev/full", "linea"));
    // Here the open itself fails, because the folder is missing.
    EXPECT_FALSE(texto1252::agregarLinea(ruta("no-existe/log.txt"), "linea"));
}

TEST_F(Archivos, RegistrosDeLargoFijo) {
    // Widths 4 + 5 + 2 make 11 bytes: "AB" is padded with blanks to 4, the second value is cut to
    // its first 5 characters and the empty one becomes 2 blanks.
    const QByteArray reg = texto1252::registroFijo({{"AB", 4}, {QString::fromUtf8("ñandú largo"), 5}, {"", 2}});
    // The literal is split after \xF1 because the a that follows is a hex digit and would be taken
    // into the escape.
    EXPECT_EQ(reg, QByteArray("AB  \xF1" "and" "\xFA  "));
    // 11 + 11 + 2 bytes: the incomplete tail "xy" yields no record.
    const auto partes = texto1252::partirRegistros(reg + reg + "xy", 11);
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[1], reg);
}

TEST_F(Archivos, ItemsDeUnaLecturaSecuencial) {
    // Commas and line ends separate items, tabs do not. Leading blanks are dropped and trailing
    // ones kept. Quotes protect commas and line breaks, text between the closing quote and the
    // next separator is discarded, and an unclosed quote runs to the end. A final line end adds no
    // item, yet "a," followed by two CR LF gives two empty ones.
    const struct {
        const char* texto;
        QStringList items;
    } casos[] = {
        {"123\t05/03/2024\tCOMPLETO\r\n", {"123\t05/03/2024\tCOMPLETO"}},
        {"  7\tx  \r\n8", {"7\tx  ", "8"}},
        {"a,b\nc", {"a", "b", "c"}},
        {"a,\r\n\r\nb", {"a", "", "", "b"}},
        {"\"1,2\tZ\" resto,3", {"1,2\tZ", "3"}},
        {"\"dos\r\nlineas\"\r\nfin", {"dos\r\nlineas", "fin"}},
        {"\"sin cierre", {"sin cierre"}},
        {"solo\rcr", {"solo", "cr"}},
        {"", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(texto1252::itemsSecuenciales(c.texto), c.items) << c.texto;

    // Written as raw 1252 bytes, so this also covers the decoding that leerItems does before
    // splitting.
    grabar(ruta("im.txt"), "\xD1" "and" "\xFA" "\t1\r\n");
    QStringList items;
    ASSERT_TRUE(texto1252::leerItems(ruta("im.txt"), items));
    EXPECT_EQ(items, QStringList{QString::fromUtf8("Ñandú\t1")});
    EXPECT_FALSE(texto1252::leerItems(ruta("no-existe.txt"), items));
}

TEST_F(Archivos, LeerIniBuscaEnLaCarpetaDelProgramaSinDistinguirMayusculas) {
    // The same key stands in two sections with different values, so an answer of 9 would mean the
    // section was ignored. The key's case and the blanks around its value differ from what is
    // asked for and expected.
    grabar(ruta("TQ512HZ.INI"), "[OTRA]\r\nFlatToolbars=9\r\n[PC1|ANA]\r\n; comentario\r\nflattoolbars = 0 \r\nVacia=\r\n");
    ArchivoIni ini;
    EXPECT_EQ(ini.LeerIni("TQ512HZ.INI", "pc1|ana", "FlatToolbars", "1"), "0");
    // A key that is present but empty gives the empty text, not the default; the default is for a
    // missing key, section or file, as the next three checks show.
    EXPECT_EQ(ini.LeerIni("TQ512HZ.INI", "PC1|ANA", "Vacia", "x"), "");
    EXPECT_EQ(ini.LeerIni("TQ512HZ.INI", "PC1|ANA", "Falta", "1"), "1");
    EXPECT_EQ(ini.LeerIni("TQ512HZ.INI", "NADA", "FlatToolbars", "1"), "1");
    EXPECT_EQ(ini.LeerIni("NOESTA.INI", "PC1|ANA", "FlatToolbars", "1"), "1");
}

TEST_F(Archivos, LeerIniTambienEnLaCarpetaDeConfiguracion) {
    const QString conf = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // mkpath also succeeds when the folder already exists.
    ASSERT_TRUE(QDir().mkpath(conf));
    const QString archivo = QDir(conf).filePath("PRUEBA_INI.INI");
    grabar(archivo, "[S]\r\nK=usuario\r\n");
    EXPECT_EQ(ArchivoIni().LeerIni("PRUEBA_INI.INI", "S", "K", "d"), "usuario");
    QFile::remove(archivo);
}

TEST_F(Archivos, AjustesConSusValoresDeFabrica) {
    // Without the settings file, valor falls back on its built-in values; a file left by an
    // earlier run would hide them.
    QFile::remove(Ajustes::archivo());
    EXPECT_EQ(Ajustes::valor("UsuarioEstadisticas"), "VA_ZOZIDURUZAZO");
    EXPECT_EQ(Ajustes::valor("ClaveEstadisticas"), "VA_ZOZIDURUZAZO");
    EXPECT_EQ(Ajustes::valor("TokenLanzamiento"), "pino@");
    EXPECT_EQ(Ajustes::valor("ClaveImportacion"), "pino@");
    // An unknown name gives an empty text, not an error.
    EXPECT_EQ(Ajustes::valor("Desconocida"), "");
    Ajustes::fijar("ClaveEstadisticas", "otra");
    EXPECT_EQ(Ajustes::valor("ClaveEstadisticas"), "otra");
    QFile::remove(Ajustes::archivo());
}

TEST_F(Archivos, SistemaConSusDoblesDePrueba) {
    Sistema s;
    EXPECT_EQ(s.CarpetaPrograma(), carpeta.path());
    EXPECT_TRUE(s.CarpetaTemporal().startsWith(QDir::toNativeSeparators(carpeta.path())));
    // The closing separator lets a caller append a file name directly.
    EXPECT_TRUE(s.CarpetaTemporal().endsWith(QDir::separator()));
    EXPECT_FALSE(s.NombrePC().isEmpty());
    // A temporary folder that does not exist stays named (never the root folder).
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // The variable belongs to the whole process, so its old value is put back below. The check in
    // between is an EXPECT, which lets the restoring line run even when it fails.
    qputenv("TMPDIR", QDir(carpeta.path()).filePath("no/existe").toLocal8Bit());
    EXPECT_EQ(s.CarpetaTemporal(), QDir::toNativeSeparators(QDir(carpeta.path()).filePath("no/existe/")));
    qputenv("TMPDIR", tmpdir);
    // The clock and its double.
    EXPECT_LE(qAbs(s.Ahora().secsTo(QDateTime::currentDateTime())), 5);
    // Set on the class, yet seen by s, which was created earlier.
    Sistema::fijarReloj([] { return QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5)); });
    EXPECT_EQ(s.Ahora(), QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5)));

    QString abierto;
    Sistema::fijarAbridor([&](const QString& r) { abierto = r; return true; });
    EXPECT_TRUE(s.AbrirDocumento("/tmp/libro.xlsx"));
    EXPECT_EQ(abierto, "/tmp/libro.xlsx");

    QStringList visto;
    // Records program and arguments as one list, which shows that an argument with blanks and
    // semicolons stays a single item.
    Sistema::fijarLanzador([&](const QString& p, const QStringList& a) { visto = QStringList{p} + a; return 0; });
    EXPECT_EQ(s.IniciarProceso("modulo", {"@server=X; @dbname=Y;"}), 0);
    EXPECT_EQ(visto, QStringList({"modulo", "@server=X; @dbname=Y;"}));
}

TEST_F(Archivos, IniciarProcesoRealSinShell) {
    Sistema::restaurar();
    // A real start: the argument reaches the program as one piece, with no
    // shell to expand "$HOME" or split at blanks.
    const QString salida = ruta("salida.txt");
    Sistema s;
    // A positive result is the process id; 0 means the program could not be started, as the next
    // check shows.
    const qint64 pid = s.IniciarProceso("/bin/cp", {"/etc/hostname", salida});
    EXPECT_GT(pid, 0);
    EXPECT_EQ(s.IniciarProceso(ruta("no-existe"), {}), 0);
    // The copy runs on its own after IniciarProceso returns, so the file is awaited for up to 100
    // × 20 ms = 2 s.
    for (int i = 0; i < 100 && !QFile::exists(salida); ++i) QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(salida));
}

TEST_F(Archivos, EstadoDeUnProcesoRealHastaQueTermina) {
    Sistema::restaurar();
    Sistema s;
    // 0 is what a failed start returns, so it is answered as having nothing to query.
    EXPECT_EQ(s.EstadoDeProceso(0), Sistema::EstadoProceso::SinConsulta);
    // Long enough to be caught running, short enough to end well within the wait below.
    const qint64 pid = s.IniciarProceso("/bin/sleep", {"0.3"});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(s.EstadoDeProceso(pid), Sistema::EstadoProceso::Corriendo);
    Sistema::EstadoProceso estado = Sistema::EstadoProceso::Corriendo;
    // Stops at the first state other than Corriendo, or after 250 × 20 ms = 5 s, so a process that
    // never ends fails the test instead of hanging it.
    for (int i = 0; i < 250 && estado == Sistema::EstadoProceso::Corriendo; ++i) {
        QThread::msleep(20);
        estado = s.EstadoDeProceso(pid);
    }
    EXPECT_EQ(estado, Sistema::EstadoProceso::Terminado);
}
