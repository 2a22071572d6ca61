// Text and CSV files: the source is a folder and each .txt or .csv file in it
// is a table. The first line holds the column names; the separator is
// whichever of ",", ";" or tab that line uses most outside quotes; a quoted
// field doubles its quotes and may span lines. Text is Windows-1252, or UTF-8
// after a byte-order mark. Every value is text; an empty unquoted field is Null.
// A quote never closed ends the table before its record.

#include "platform/db/OrigenFuente.h"
#include "platform/Texto1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

// One field of a record, as a range of the file's bytes.
struct Trozo {
    qsizetype inicio = 0;
    qsizetype largo = 0;
    bool comillas = false;  // was quoted: doubled quotes inside to undo
};

char separador(const QByteArray& b, qsizetype desde) {
    int comas = 0, puntoycoma = 0, tabs = 0;
    bool dentro = false;
    for (qsizetype i = desde; i < b.size(); ++i) {
        const char c = b.at(i);
        if (c == '"') dentro = !dentro;
        else if (dentro) continue;
        else if (c == '\r' || c == '\n') break;
        else if (c == ',') ++comas;
        else if (c == ';') ++puntoycoma;
        else if (c == '\t') ++tabs;
    }
    if (puntoycoma > comas && puntoycoma >= tabs) return ';';
    if (tabs > comas && tabs > puntoycoma) return '\t';
    return ',';
}

// Reads the record that starts at `i` into `campos`; where the next one starts.
// A quote that is never closed leaves `sinCierre` at the quote's position.
qsizetype leerRegistro(const char* p, qsizetype n, qsizetype i, char sep, QVector<Trozo>& campos, qsizetype& sinCierre) {
    campos.clear();
    for (;;) {
        Trozo t;
        if (i < n && p[i] == '"') {
            t.comillas = true;
            t.inicio = ++i;
            while (i < n && !(p[i] == '"' && (i + 1 >= n || p[i + 1] != '"'))) i += p[i] == '"' ? 2 : 1;
            t.largo = i - t.inicio;
            if (i >= n) sinCierre = t.inicio - 1;
            if (i < n) ++i;  // closing quote
            while (i < n && p[i] != sep && p[i] != '\r' && p[i] != '\n') ++i;  // text after it is dropped
        } else {
            t.inicio = i;
            while (i < n && p[i] != sep && p[i] != '\r' && p[i] != '\n') ++i;
            t.largo = i - t.inicio;
        }
        campos.append(t);
        if (i < n && p[i] == sep) {
            ++i;
            continue;
        }
        if (i < n && p[i] == '\r') ++i;
        if (i < n && p[i] == '\n') ++i;
        return i;
    }
}

// Calls `alRegistro(const QVector<Trozo>& campos, qsizetype inicio)` for every
// record from `desde`; blank lines are skipped. A record whose quote never
// closes would swallow the rest of the file: it and all after it are left out,
// and the quote's position is returned (-1 when every quote closes).
template <typename F>
qsizetype recorrer(const QByteArray& b, qsizetype desde, char sep, F&& alRegistro) {
    QVector<Trozo> campos;
    qsizetype sinCierre = -1;
    for (qsizetype i = desde; i < b.size();) {
        const qsizetype inicio = i;
        i = leerRegistro(b.constData(), b.size(), i, sep, campos, sinCierre);
        if (sinCierre >= 0) return sinCierre;
        const bool vacio = campos.size() == 1 && !campos.at(0).comillas && campos.at(0).largo == 0;
        if (!vacio) alRegistro(campos, inicio);
    }
    return -1;
}

bool soloAscii(const char* p, qsizetype n) {
    // Eight bytes at a time: a whole file is looked at once per load.
    quint64 alto = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        alto |= w;
    }
    for (; i < n; ++i) alto |= static_cast<unsigned char>(p[i]);
    return (alto & 0x8080808080808080ULL) == 0;
}

// A text file's table read in place: a copy of its bytes (the file itself is
// closed at once), where each record starts, and the record read last. The
// first record holds the names.
class TablaTexto : public TablaEnMemoria {
public:
    explicit TablaTexto(QByteArray bytes) : b_(std::move(bytes)) {
        utf8_ = b_.startsWith("\xEF\xBB\xBF");
        const qsizetype desde = utf8_ ? 3 : 0;
        sep_ = separador(b_, desde);
        // Most fields are plain ASCII (or already UTF-8) without doubled
        // quotes: their bytes go as they are. A file without any byte above
        // 127 needs no look at each field for them.
        todoAscii_ = utf8_ || soloAscii(b_.constData(), b_.size());
        bool primero = true;
        recorrer(b_, desde, sep_, [&](const QVector<Trozo>& campos, qsizetype inicio) {
            if (!primero) {
                inicios_ << inicio;
                return;
            }
            for (const Trozo& t : campos) nombres_ << texto(t).trimmed();
            primero = false;
        });
    }

    QStringList nombres() const override { return nombres_; }
    qint64 filas() const override { return inicios_.size(); }

    // Text as UTF-8: the file's own bytes where they already are; an empty
    // unquoted field is Null, fields the record lacks too.
    void valor(qint64 fila, int columna, sqlite3_context* ctx) const override {
        if (fila != leida_) {
            qsizetype sinCierre = -1;
            leerRegistro(b_.constData(), b_.size(), inicios_.at(fila), sep_, campos_, sinCierre);
            leida_ = fila;
        }
        if (columna < 0 || columna >= campos_.size()) return;
        const Trozo& t = campos_.at(columna);
        if (t.largo == 0 && !t.comillas) return;
        const char* p = b_.constData() + t.inicio;
        const bool directo = !(t.comillas && memchr(p, '"', size_t(t.largo))) && (todoAscii_ || soloAscii(p, t.largo));
        if (directo) {
            sqlite3_result_text(ctx, p, int(t.largo), SQLITE_STATIC);
            return;
        }
        const QByteArray u = texto(t).toUtf8();
        sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }

private:
    QString texto(const Trozo& t) const {
        const QByteArray crudo = QByteArray::fromRawData(b_.constData() + t.inicio, t.largo);
        const QString s = utf8_ ? QString::fromUtf8(crudo) : texto1252::decodificar(crudo);
        return t.comillas ? QString(s).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : s;
    }

    QByteArray b_;
    bool utf8_ = false;
    char sep_ = ',';
    bool todoAscii_ = false;
    QStringList nombres_;
    QVector<qsizetype> inicios_;
    mutable qint64 leida_ = -1;
    mutable QVector<Trozo> campos_;
};

class OrigenTexto : public OrigenFuente {
public:
    explicit OrigenTexto(const QString& carpeta) : carpeta_(carpeta) {}

    bool abrir(Errores& errores) override {
        if (!carpetaExiste(carpeta_, errores)) return false;
        QDir dir(carpeta_);
        const QStringList archivos = dir.entryList({QStringLiteral("*.txt"), QStringLiteral("*.csv")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& a : archivos) {
            tablas_.append({a, a.section(u'.', 0, 0)});
            avisarRegistrosDanados(dir.filePath(a), errores);
        }
        return true;
    }

    bool cargar(const QString& tabla, DestinoTabla& destino, Errores& errores) override {
        QByteArray b;
        if (!leer(QDir(carpeta_).filePath(tabla), b, errores)) return false;
        destino.enMemoria(std::make_unique<TablaTexto>(std::move(b)));
        return true;
    }

private:
    // The file's bytes, read into memory and the file closed at once: a copy
    // of its own, which another program truncating or rewriting the file
    // meanwhile cannot take away (a mapping of it could). False, with the
    // reason, when it cannot be read.
    static bool leer(const QString& ruta, QByteArray& bytes, Errores& errores) {
        QFile f(ruta);
        if (!f.exists()) {
            errores.Agregar(errfuente::noEncontrado(ruta));
            return false;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            errores.Agregar(errfuente::ilegible(ruta, f.errorString()));
            return false;
        }
        bytes = f.readAll();
        if (f.error() != QFileDevice::NoError) {
            errores.Agregar(errfuente::ilegible(ruta, f.errorString()));
            return false;
        }
        return true;
    }

    // One warning per file whose records do not all have the header's number
    // of fields, and one per file whose records end at a quote never closed.
    static void avisarRegistrosDanados(const QString& ruta, Errores& errores) {
        Errores ignorados;
        QByteArray b;
        if (!leer(ruta, b, ignorados)) return;
        const qsizetype desde = b.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        qsizetype esperados = -1;
        long desparejas = 0;
        const qsizetype sinCierre = recorrer(b, desde, separador(b, desde), [&](const QVector<Trozo>& campos, qsizetype) {
            if (esperados < 0) esperados = campos.size();
            else if (campos.size() != esperados) ++desparejas;
        });
        const QString nombre = QFileInfo(ruta).fileName();
        if (desparejas)
            errores.Agregar(errfuente::aviso(
                QStringLiteral("El archivo '%1' tiene %2 filas con un número de campos distinto del encabezado; "
                               "se completaron con valores nulos o se recortaron.")
                    .arg(nombre)
                    .arg(desparejas)));
        if (sinCierre >= 0)
            errores.Agregar(errfuente::aviso(
                QStringLiteral("El archivo '%1' tiene unas comillas sin cerrar en la línea %2: se leen solo las filas "
                               "anteriores a ella.")
                    .arg(nombre)
                    .arg(std::count(b.cbegin(), b.cbegin() + sinCierre, '\n') + 1)));
    }

    QString carpeta_;
};

}  // namespace

std::unique_ptr<OrigenFuente> crearOrigenTexto(const QString& carpeta) {
    return std::make_unique<OrigenTexto>(carpeta);
}
