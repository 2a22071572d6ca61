// dBase and FoxPro tables through shapelib's DBF API: the source is a folder
// and "[name]" finds name.dbf in it (any case). Deleted records are skipped;
// text is in the file's code page (UTF-8 when its .cpg says so, else
// Windows-1252) without its padding blanks; numbers without decimals read as
// whole numbers; dates as dd/mm/yyyy. Memo fields live in a separate file
// that shapelib does not read: they read as empty texts.

#include "platform/db/OrigenFuente.h"
#include "platform/Texto1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <shapefil.h>

namespace {

class OrigenDbase : public OrigenFuente {
public:
    explicit OrigenDbase(const QString& carpeta) : carpeta_(carpeta) {}

    bool abrir(Errores& errores) override {
        if (!carpetaExiste(carpeta_, errores)) return false;
        QDir dir(carpeta_);
        for (const QString& a : dir.entryList({QStringLiteral("*.dbf")}, QDir::Files | QDir::Readable, QDir::Name))
            tablas_.append({a.left(a.size() - 4), QString()});
        return true;
    }

    bool cargar(const QString& tabla, DestinoTabla& destino, Errores& errores) override {
        const QString ruta = QDir(carpeta_).filePath(tabla + QStringLiteral(".dbf"));
        QString real = ruta;
        for (const QString& a : QDir(carpeta_).entryList({QStringLiteral("*.dbf")}, QDir::Files))
            if (a.compare(tabla + QStringLiteral(".dbf"), Qt::CaseInsensitive) == 0) real = QDir(carpeta_).filePath(a);
        if (!QFileInfo(real).isFile()) {
            errores.Agregar(errfuente::noEncontrado(ruta));
            return false;
        }
        DBFHandle h = DBFOpen(QFile::encodeName(real).constData(), "rb");
        if (!h) {
            errores.Agregar(errfuente::ilegible(real, QStringLiteral("no es una tabla dBase válida")));
            return false;
        }
        const char* pagina = DBFGetCodePage(h);
        const QString cp = pagina ? QString::fromLatin1(pagina).trimmed().toUpper() : QString();
        const bool utf8 = cp == u"UTF-8" || cp == u"UTF8" || cp == u"65001";
        const int nCampos = DBFGetFieldCount(h);
        QStringList nombres;
        QVector<char> tipos;
        QVector<int> decimales;
        for (int i = 0; i < nCampos; ++i) {
            char nombre[XBASE_FLDNAME_LEN_READ + 1] = {};
            int ancho = 0, dec = 0;
            DBFGetFieldInfo(h, i, nombre, &ancho, &dec);
            nombres << (utf8 ? QString::fromUtf8(nombre) : texto1252::decodificar(QByteArray(nombre)));
            tipos << DBFGetNativeFieldType(h, i);
            decimales << dec;
        }
        destino.columnas(nombres);
        QVector<QVariant> valores(nCampos);
        // A damaged header may claim more records than the file holds: only
        // those the file's size can hold are read.
        const qint64 espacio = QFileInfo(real).size() - h->nHeaderLength;
        const int nRegistros = h->nRecordLength > 0 && espacio > 0
                                   ? int(qMin<qint64>(DBFGetRecordCount(h), espacio / h->nRecordLength))
                                   : 0;
        for (int r = 0; r < nRegistros; ++r) {
            if (DBFIsRecordDeleted(h, r)) continue;
            for (int i = 0; i < nCampos; ++i) {
                const char t = tipos.at(i);
                if (t == 'M') {
                    valores[i] = QString();
                    continue;
                }
                if (DBFIsAttributeNULL(h, r, i)) {
                    valores[i] = QVariant();
                    continue;
                }
                const QByteArray crudo = QByteArray(DBFReadStringAttribute(h, r, i));
                const QString texto = (utf8 ? QString::fromUtf8(crudo) : texto1252::decodificar(crudo));
                if ((t == 'N' || t == 'F') && decimales.at(i) == 0) valores[i] = texto.trimmed().toLongLong();
                else if (t == 'N' || t == 'F') valores[i] = texto.trimmed().toDouble();
                else if (t == 'D' && texto.size() == 8)
                    valores[i] = texto.mid(6, 2) + u'/' + texto.mid(4, 2) + u'/' + texto.left(4);
                else {
                    qsizetype fin = texto.size();
                    while (fin > 0 && texto.at(fin - 1) == u' ') --fin;
                    valores[i] = texto.left(fin);
                }
            }
            destino.fila(valores);
        }
        DBFClose(h);
        return true;
    }

private:
    QString carpeta_;
};

}  // namespace

std::unique_ptr<OrigenFuente> crearOrigenDbase(const QString& carpeta) {
    return std::make_unique<OrigenDbase>(carpeta);
}
