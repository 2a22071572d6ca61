// Excel 97-2003 workbooks (.xls) through freexl: each sheet is the table
// "<sheet>$", its first row holds the column names. A column that mixes
// numbers and texts reads as text; whole numbers have no ".0"; dates and
// times read as day-first text (dd/mm/yyyy hh:mm:ss).

#include "platform/db/OrigenFuente.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <freexl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace {

// An open workbook, closed when it goes out of scope.
class Libro {
public:
    Libro(const QByteArray& ruta, bool soloNombres) {
        codigo_ = soloNombres ? freexl_open_info(ruta.constData(), &h_) : freexl_open(ruta.constData(), &h_);
    }
    ~Libro() {
        if (h_) freexl_close(h_);
    }
    Libro(const Libro&) = delete;
    Libro& operator=(const Libro&) = delete;
    bool abierto() const { return codigo_ == FREEXL_OK && h_; }
    int codigo() const { return codigo_; }
    const void* h() const { return h_; }
    // freexl reads the cells of one sheet at a time, the active one.
    bool activar(unsigned short hoja) {
        if (hoja == activa_) return true;
        if (freexl_select_active_worksheet(h_, hoja) != FREEXL_OK) return false;
        activa_ = hoja;
        return true;
    }

private:
    const void* h_ = nullptr;
    int codigo_ = FREEXL_OK;
    int activa_ = -1;
};

// freexl reads only from a path, and keeps that file open until the workbook
// is closed. To parse the workbook once, at Open, and still not keep the
// user's file open while the connection is, freexl is given a copy of the
// file held in memory; the copy lives as long as freexl's own handle on it.
// ruta() is empty when no copy could be made.
class CopiaEnMemoria {
public:
    explicit CopiaEnMemoria(const QString& archivo) {
        QFile f(archivo);
        if (!f.open(QIODevice::ReadOnly)) return;
        fd_ = memfd_create("libro-xls", MFD_CLOEXEC);
        if (fd_ < 0) return;
        off_t desde = 0;
        const qint64 largo = f.size();
        while (desde < largo)
            if (sendfile(fd_, f.handle(), &desde, size_t(largo - desde)) <= 0) return;
        ruta_ = "/proc/self/fd/" + QByteArray::number(fd_);
    }
    ~CopiaEnMemoria() {
        if (fd_ >= 0) ::close(fd_);
    }
    CopiaEnMemoria(const CopiaEnMemoria&) = delete;
    CopiaEnMemoria& operator=(const CopiaEnMemoria&) = delete;
    const QByteArray& ruta() const { return ruta_; }

private:
    int fd_ = -1;
    QByteArray ruta_;
};

// The whole workbook parsed from its copy in memory (from the file itself
// only where the system offers no memory files).
std::shared_ptr<Libro> abrirLibro(const QString& archivo) {
    const CopiaEnMemoria copia(archivo);
    return std::make_shared<Libro>(copia.ruta().isEmpty() ? QFile::encodeName(archivo) : copia.ruta(), false);
}

// freexl writes dates as yyyy-mm-dd[ hh:mm:ss]; they read day first.
QByteArray fechaDiaPrimero(const char* iso) {
    QByteArray s(iso);
    if (s.size() >= 10 && s.at(4) == '-' && s.at(7) == '-')
        return s.mid(8, 2) + '/' + s.mid(5, 2) + '/' + s.left(4) + s.mid(10);
    return s;
}

bool entero(double d) { return std::floor(d) == d && std::fabs(d) < 9.0e15; }

QByteArray textoNumero(double d) {
    return entero(d) ? QByteArray::number(qlonglong(d)) : QString::number(d, 'g', 15).toUtf8();
}

// A heading cell as a column name.
QString nombreColumna(const void* h, unsigned short col) {
    FreeXL_CellValue v;
    if (freexl_get_cell_value(h, 0, col, &v) != FREEXL_OK) return QString();
    switch (v.type) {
        case FREEXL_CELL_INT: return QString::number(v.value.int_value);
        case FREEXL_CELL_DOUBLE: return QString::fromLatin1(textoNumero(v.value.double_value));
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(v.value.text_value).trimmed();
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: return QString::fromLatin1(fechaDiaPrimero(v.value.text_value)).trimmed();
        default: return QString();
    }
}

QString motivo(int codigo) {
    return QStringLiteral("no es un libro de Excel 97-2003 válido (código %1 de la biblioteca freexl)").arg(codigo);
}

// One sheet read in place from the parsed workbook: row 0 holds the names,
// the rows after it the values. A column that holds any text reads all its
// numbers as text, so the columns are looked at once, when the sheet is
// first read.
class HojaEnMemoria : public TablaEnMemoria {
public:
    HojaEnMemoria(std::shared_ptr<Libro> libro, unsigned short hoja, unsigned filas, unsigned short cols)
        : libro_(std::move(libro)), hoja_(hoja), filas_(filas), cols_(cols), conTexto_(cols, false) {
        libro_->activar(hoja_);
        FreeXL_CellValue v;
        for (unsigned f = 1; f < filas_; ++f)
            for (unsigned short c = 0; c < cols_; ++c)
                if (!conTexto_.at(c) && freexl_get_cell_value(libro_->h(), f, c, &v) == FREEXL_OK &&
                    v.type != FREEXL_CELL_NULL && v.type != FREEXL_CELL_INT && v.type != FREEXL_CELL_DOUBLE)
                    conTexto_[c] = true;
    }

    QStringList nombres() const override {
        QStringList r;
        libro_->activar(hoja_);
        for (unsigned short c = 0; c < cols_; ++c) r << (filas_ ? nombreColumna(libro_->h(), c) : QString());
        return r;
    }

    qint64 filas() const override { return filas_ > 0 ? qint64(filas_) - 1 : 0; }

    // freexl's own texts live as long as the workbook: they are given without a copy.
    void valor(qint64 fila, int columna, sqlite3_context* ctx) const override {
        FreeXL_CellValue v;
        if (columna < 0 || columna >= cols_ || !libro_->activar(hoja_) ||
            freexl_get_cell_value(libro_->h(), unsigned(fila + 1), static_cast<unsigned short>(columna), &v) != FREEXL_OK)
            return;
        auto texto = [&](const QByteArray& t) { sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT); };
        const bool comoTexto = conTexto_.at(columna);
        switch (v.type) {
            case FREEXL_CELL_INT:
                if (comoTexto) texto(QByteArray::number(v.value.int_value));
                else sqlite3_result_int64(ctx, v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                if (comoTexto) texto(textoNumero(v.value.double_value));
                else if (entero(v.value.double_value)) sqlite3_result_int64(ctx, sqlite3_int64(v.value.double_value));
                else sqlite3_result_double(ctx, v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: sqlite3_result_text(ctx, v.value.text_value, -1, SQLITE_STATIC); break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: texto(fechaDiaPrimero(v.value.text_value)); break;
            default: break;
        }
    }

private:
    std::shared_ptr<Libro> libro_;
    unsigned short hoja_;
    unsigned filas_;
    unsigned short cols_;
    QVector<bool> conTexto_;
};

class OrigenExcel : public OrigenFuente {
public:
    explicit OrigenExcel(const QString& archivo) : archivo_(archivo) {}

    // The whole workbook is parsed here, once, and kept for the statements:
    // they read it as it was at Open. One that freexl cannot parse whole is
    // still listed when its names can be read; a statement reading it fails.
    bool abrir(Errores& errores) override {
        if (!QFileInfo(archivo_).isFile()) {
            errores.Agregar(errfuente::noEncontrado(archivo_));
            return false;
        }
        libro_ = abrirLibro(archivo_);
        std::unique_ptr<Libro> soloNombres;
        if (!libro_->abierto()) {
            libro_.reset();
            soloNombres = std::make_unique<Libro>(QFile::encodeName(archivo_), true);
        }
        const Libro& libro = libro_ ? *libro_ : *soloNombres;
        unsigned hojas = 0;
        if (!libro.abierto() || freexl_get_info(libro.h(), FREEXL_BIFF_SHEET_COUNT, &hojas) != FREEXL_OK) {
            errores.Agregar(errfuente::ilegible(archivo_, motivo(libro.codigo())));
            libro_.reset();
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
        if (!libro_) {
            auto libro = abrirLibro(archivo_);
            if (!libro->abierto()) {
                errores.Agregar(QFileInfo(archivo_).isFile() ? errfuente::ilegible(archivo_, motivo(libro->codigo()))
                                                             : errfuente::noEncontrado(archivo_));
                return false;
            }
            libro_ = std::move(libro);
        }
        int hoja = -1;
        for (int i = 0; i < tablas_.size(); ++i)
            if (tablas_.at(i).nombre.compare(tabla, Qt::CaseInsensitive) == 0) hoja = i;
        unsigned filas = 0;
        unsigned short cols = 0;
        if (hoja < 0 || !libro_->activar(static_cast<unsigned short>(hoja)) ||
            freexl_worksheet_dimensions(libro_->h(), &filas, &cols) != FREEXL_OK) {
            errores.Agregar(errfuente::ilegible(archivo_, QStringLiteral("no se puede leer la hoja '%1'").arg(tabla)));
            return false;
        }
        destino.enMemoria(std::make_unique<HojaEnMemoria>(libro_, static_cast<unsigned short>(hoja), filas, cols));
        return true;
    }

private:
    QString archivo_;
    std::shared_ptr<Libro> libro_;  // parsed whole, kept for every sheet a statement reads
};

}  // namespace

std::unique_ptr<OrigenFuente> crearOrigenExcel(const QString& archivo) {
    return std::make_unique<OrigenExcel>(archivo);
}
