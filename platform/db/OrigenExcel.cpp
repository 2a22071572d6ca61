// Excel 97-2003 workbooks (.xls) through freexl, read by a process of its own
// (LibroAislado): each sheet is the table "<sheet>$", its first row holds the
// column names. A column that mixes numbers and texts reads as text; whole
// numbers have no ".0"; dates and times read as day-first text
// (dd/mm/yyyy hh:mm:ss).

#include "platform/db/LibroAislado.h"
#include "platform/db/OrigenFuente.h"

#include <QFileInfo>
#include <cmath>
#include <sqlite3.h>

namespace {

using namespace formatolibro;

// freexl writes dates as yyyy-mm-dd[ hh:mm:ss]; they read day first.
QByteArray fechaDiaPrimero(const QByteArray& s) {
    if (s.size() >= 10 && s.at(4) == '-' && s.at(7) == '-')
        return s.mid(8, 2) + '/' + s.mid(5, 2) + '/' + s.left(4) + s.mid(10);
    return s;
}

bool entero(double d) { return std::floor(d) == d && std::fabs(d) < 9.0e15; }

QByteArray textoNumero(double d) {
    return entero(d) ? QByteArray::number(qlonglong(d)) : QString::number(d, 'g', 15).toUtf8();
}

QByteArray crudo(const CeldaLibro& c) { return QByteArray::fromRawData(c.texto, c.largo); }

// A heading cell as a column name.
QString nombreColumna(const CeldaLibro& c) {
    switch (c.tipo) {
        case Entero: return QString::number(c.entero);
        case Real: return QString::fromLatin1(textoNumero(c.real));
        case Texto: return QString::fromUtf8(c.texto, c.largo).trimmed();
        case Fecha: return QString::fromUtf8(fechaDiaPrimero(crudo(c))).trimmed();
        default: return QString();
    }
}

QString motivo(const LibroLeido& libro) {
    switch (libro.resultado) {
        case LibroLeido::Rechazado:
            return QStringLiteral("el libro está dañado o no es un libro de Excel 97-2003 (código %1 de la biblioteca freexl)")
                .arg(libro.codigo);
        case LibroLeido::SinLector:
            return QStringLiteral("no se pudo iniciar el lector de libros de Excel (%1)").arg(programaLectorLibro());
        case LibroLeido::Leido:
            if (libro.hojas.isEmpty()) return QStringLiteral("el libro está dañado: no tiene ninguna hoja legible");
            break;
        case LibroLeido::Danado: break;
    }
    return QStringLiteral("el libro está dañado y no se pudo leer");
}

// One sheet read in place from the reader's output: row 0 holds the names,
// the rows after it the values; the row read last is kept decoded.
class HojaEnMemoria : public TablaEnMemoria {
public:
    HojaEnMemoria(std::shared_ptr<const LibroLeido> libro, int hoja)
        : libro_(std::move(libro)), hoja_(libro_->hojas.at(hoja)) {}

    QStringList nombres() const override {
        QStringList r;
        if (hoja_.filas == 0) {
            for (int c = 0; c < hoja_.columnas; ++c) r << QString();
            return r;
        }
        QVector<CeldaLibro> cabecera;
        libro_->fila(hoja_, 0, cabecera);
        for (const CeldaLibro& c : cabecera) r << nombreColumna(c);
        return r;
    }

    qint64 filas() const override { return hoja_.filas > 0 ? qint64(hoja_.filas) - 1 : 0; }

    // Texts are given from the reader's output without a copy.
    void valor(qint64 fila, int columna, sqlite3_context* ctx) const override {
        if (columna < 0 || columna >= hoja_.columnas || fila < 0 || fila >= filas()) return;
        if (fila != leida_) {
            libro_->fila(hoja_, quint32(fila + 1), celdas_);
            leida_ = fila;
        }
        const CeldaLibro& v = celdas_.at(columna);
        auto texto = [&](const QByteArray& t) { sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT); };
        const bool comoTexto = hoja_.conTexto.at(columna);
        switch (v.tipo) {
            case Entero:
                if (comoTexto) texto(QByteArray::number(v.entero));
                else sqlite3_result_int64(ctx, v.entero);
                break;
            case Real:
                if (comoTexto) texto(textoNumero(v.real));
                else if (entero(v.real)) sqlite3_result_int64(ctx, sqlite3_int64(v.real));
                else sqlite3_result_double(ctx, v.real);
                break;
            case Texto: sqlite3_result_text(ctx, v.texto, int(v.largo), SQLITE_STATIC); break;
            case Fecha: texto(fechaDiaPrimero(crudo(v))); break;
            case Nulo: break;
        }
    }

private:
    std::shared_ptr<const LibroLeido> libro_;
    const HojaLibro& hoja_;
    mutable qint64 leida_ = -1;
    mutable QVector<CeldaLibro> celdas_;
};

class OrigenExcel : public OrigenFuente {
public:
    explicit OrigenExcel(const QString& archivo) : archivo_(archivo) {}

    // The whole workbook is read here, once, and kept for the statements:
    // they read it as it was at Open. A sheet freexl cannot read is not
    // listed, with a warning; a workbook with none it can read is an error.
    bool abrir(Errores& errores) override {
        if (!QFileInfo(archivo_).isFile()) {
            errores.Agregar(errfuente::noEncontrado(archivo_));
            return false;
        }
        auto libro = std::make_shared<LibroLeido>(leerLibroAislado(programaLectorLibro(), archivo_, limitesLectorLibro()));
        if (libro->resultado != LibroLeido::Leido || libro->hojas.isEmpty()) {
            errores.Agregar(errfuente::ilegible(archivo_, motivo(*libro)));
            return false;
        }
        for (const HojaLibro& h : std::as_const(libro->hojas)) tablas_.append({h.nombre + u'$', QString()});
        if (libro->omitidas)
            errores.Agregar(errfuente::aviso(QStringLiteral("El libro '%1' tiene hojas dañadas que no se pueden leer (%2); "
                                                            "no se listan.")
                                                 .arg(QFileInfo(archivo_).fileName())
                                                 .arg(libro->omitidas)));
        libro_ = std::move(libro);
        return true;
    }

    bool cargar(const QString& tabla, DestinoTabla& destino, Errores& errores) override {
        int hoja = -1;
        for (int i = 0; i < tablas_.size(); ++i)
            if (tablas_.at(i).nombre.compare(tabla, Qt::CaseInsensitive) == 0) hoja = i;
        if (!libro_ || hoja < 0) {
            errores.Agregar(errfuente::ilegible(archivo_, QStringLiteral("no se puede leer la hoja '%1'").arg(tabla)));
            return false;
        }
        destino.enMemoria(std::make_unique<HojaEnMemoria>(libro_, hoja));
        return true;
    }

private:
    QString archivo_;
    std::shared_ptr<const LibroLeido> libro_;  // read whole, kept for every sheet a statement reads
};

}  // namespace

std::unique_ptr<OrigenFuente> crearOrigenExcel(const QString& archivo) {
    return std::make_unique<OrigenExcel>(archivo);
}
