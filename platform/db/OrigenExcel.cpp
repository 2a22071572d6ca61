// Excel 97-2003 workbooks (.xls) through freexl: each sheet is the table
// "<sheet>$", its first row holds the column names. A column that mixes
// numbers and texts reads as text; whole numbers have no ".0"; dates and
// times read as day-first text (dd/mm/yyyy hh:mm:ss).

#include "platform/db/OrigenFuente.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <freexl.h>

namespace {

// An open workbook, closed when it goes out of scope.
class Libro {
public:
    Libro(const QString& ruta, bool soloNombres) {
        const QByteArray r = QFile::encodeName(ruta);
        codigo_ = soloNombres ? freexl_open_info(r.constData(), &h_) : freexl_open(r.constData(), &h_);
    }
    ~Libro() {
        if (h_) freexl_close(h_);
    }
    Libro(const Libro&) = delete;
    Libro& operator=(const Libro&) = delete;
    bool abierto() const { return codigo_ == FREEXL_OK && h_; }
    int codigo() const { return codigo_; }
    const void* h() const { return h_; }

private:
    const void* h_ = nullptr;
    int codigo_ = FREEXL_OK;
};

// A cell as it will be stored: a number, or a text (dates included).
struct Celda {
    enum class Clase { Nula, Numero, Texto } clase = Clase::Nula;
    double numero = 0;
    QString texto;
};

QString fechaDiaPrimero(const char* iso) {
    const QString s = QString::fromLatin1(iso);
    if (s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-')
        return s.mid(8, 2) + u'/' + s.mid(5, 2) + u'/' + s.left(4) + s.mid(10);
    return s;
}

Celda leerCelda(const void* h, unsigned fila, unsigned short col) {
    FreeXL_CellValue v;
    Celda c;
    if (freexl_get_cell_value(h, fila, col, &v) != FREEXL_OK) return c;
    switch (v.type) {
        case FREEXL_CELL_INT: c = {Celda::Clase::Numero, double(v.value.int_value), {}}; break;
        case FREEXL_CELL_DOUBLE: c = {Celda::Clase::Numero, v.value.double_value, {}}; break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT: c = {Celda::Clase::Texto, 0, QString::fromUtf8(v.value.text_value)}; break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: c = {Celda::Clase::Texto, 0, fechaDiaPrimero(v.value.text_value)}; break;
        default: break;
    }
    return c;
}

bool entero(double d) { return std::floor(d) == d && std::fabs(d) < 9.0e15; }

QVariant valorNumero(double d) { return entero(d) ? QVariant(qlonglong(d)) : QVariant(d); }

QString textoNumero(double d) { return entero(d) ? QString::number(qlonglong(d)) : QString::number(d, 'g', 15); }

QString motivo(int codigo) {
    return QStringLiteral("no es un libro de Excel 97-2003 válido (código %1 de la biblioteca freexl)").arg(codigo);
}

class OrigenExcel : public OrigenFuente {
public:
    explicit OrigenExcel(const QString& archivo) : archivo_(archivo) {}

    bool abrir(Errores& errores) override {
        if (!QFileInfo(archivo_).isFile()) {
            errores.Agregar(errfuente::noEncontrado(archivo_));
            return false;
        }
        Libro libro(archivo_, true);
        unsigned hojas = 0;
        if (!libro.abierto() || freexl_get_info(libro.h(), FREEXL_BIFF_SHEET_COUNT, &hojas) != FREEXL_OK) {
            errores.Agregar(errfuente::ilegible(archivo_, motivo(libro.codigo())));
            return false;
        }
        for (unsigned i = 0; i < hojas; ++i) {
            const char* nombre = nullptr;
            if (freexl_get_worksheet_name(libro.h(), static_cast<unsigned short>(i), &nombre) == FREEXL_OK && nombre)
                tablas_.append({QString::fromUtf8(nombre) + u'$', QString()});
        }
        return true;
    }

    bool cargar(const QString& tabla, DestinoTabla& destino, Errores& errores) override {
        Libro libro(archivo_, false);
        if (!libro.abierto()) {
            errores.Agregar(QFileInfo(archivo_).isFile() ? errfuente::ilegible(archivo_, motivo(libro.codigo()))
                                                         : errfuente::noEncontrado(archivo_));
            return false;
        }
        int hoja = -1;
        for (int i = 0; i < tablas_.size(); ++i)
            if (tablas_.at(i).nombre.compare(tabla, Qt::CaseInsensitive) == 0) hoja = i;
        unsigned filas = 0;
        unsigned short cols = 0;
        if (hoja < 0 || freexl_select_active_worksheet(libro.h(), static_cast<unsigned short>(hoja)) != FREEXL_OK ||
            freexl_worksheet_dimensions(libro.h(), &filas, &cols) != FREEXL_OK) {
            errores.Agregar(errfuente::ilegible(archivo_, QStringLiteral("no se puede leer la hoja '%1'").arg(tabla)));
            return false;
        }
        QStringList nombres;
        for (unsigned short c = 0; c < cols; ++c) {
            const Celda t = filas ? leerCelda(libro.h(), 0, c) : Celda{};
            nombres << (t.clase == Celda::Clase::Numero ? textoNumero(t.numero) : t.texto.trimmed());
        }
        destino.columnas(nombres);
        // A column that holds any text reads all its numbers as text: a first
        // pass finds those columns, the second hands the rows over.
        QVector<bool> conTexto(cols, false);
        FreeXL_CellValue v;
        for (unsigned f = 1; f < filas; ++f)
            for (unsigned short c = 0; c < cols; ++c)
                if (!conTexto.at(c) && freexl_get_cell_value(libro.h(), f, c, &v) == FREEXL_OK &&
                    v.type != FREEXL_CELL_NULL && v.type != FREEXL_CELL_INT && v.type != FREEXL_CELL_DOUBLE)
                    conTexto[c] = true;
        QVector<QVariant> valores(cols);
        for (unsigned f = 1; f < filas; ++f) {
            for (unsigned short c = 0; c < cols; ++c) {
                if (freexl_get_cell_value(libro.h(), f, c, &v) != FREEXL_OK) v.type = FREEXL_CELL_NULL;
                switch (v.type) {
                    case FREEXL_CELL_INT:
                        valores[c] = conTexto.at(c) ? QVariant(QString::number(v.value.int_value)) : QVariant(qlonglong(v.value.int_value));
                        break;
                    case FREEXL_CELL_DOUBLE:
                        valores[c] = conTexto.at(c) ? QVariant(textoNumero(v.value.double_value)) : valorNumero(v.value.double_value);
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT: valores[c] = QByteArray::fromRawData(v.value.text_value, qstrlen(v.value.text_value)); break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME: valores[c] = fechaDiaPrimero(v.value.text_value); break;
                    default: valores[c] = QVariant(); break;
                }
            }
            destino.fila(valores);
        }
        return true;
    }

private:
    QString archivo_;
};

}  // namespace

std::unique_ptr<OrigenFuente> crearOrigenExcel(const QString& archivo) {
    return std::make_unique<OrigenExcel>(archivo);
}
