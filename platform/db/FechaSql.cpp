#include "platform/db/FechaSql.h"

#include "platform/db/TextoSql.h"

#include <string>

namespace {

struct Lector {
    std::string_view t;
    size_t i = 0;
    bool fin() const { return i >= t.size(); }
    char actual() const { return fin() ? '\0' : t[i]; }
    void saltarBlancos() {
        while (!fin() && t[i] == ' ') ++i;
    }
    // Up to `maximo` digits; the count read goes to `cifras`.
    int numero(int maximo, int& cifras) {
        int v = 0;
        cifras = 0;
        while (!fin() && cifras < maximo && t[i] >= '0' && t[i] <= '9') {
            v = v * 10 + (t[i] - '0');
            ++i;
            ++cifras;
        }
        return v;
    }
};

bool esBisiesto(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

int diasDelMes(int a, int m) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && esBisiesto(a) ? 29 : dias[m - 1];
}

// The time's shape; whether its values exist is checked with the date's.
bool leerHora(Lector& l, FechaSql& f) {
    int c = 0;
    f.hora = l.numero(2, c);
    if (c == 0 || l.actual() != ':') return false;
    ++l.i;
    f.minuto = l.numero(2, c);
    if (c != 2) return false;
    if (l.actual() == ':') {
        ++l.i;
        f.segundo = l.numero(2, c);
        if (c != 2) return false;
        if (l.actual() == '.') {
            ++l.i;
            int fraccion = l.numero(3, c);
            if (c == 0) return false;
            while (c++ < 3) fraccion *= 10;
            f.milis = fraccion;
            while (!l.fin() && l.t[l.i] >= '0' && l.t[l.i] <= '9') ++l.i;  // beyond milliseconds
        }
    }
    return true;
}

bool existe(const FechaSql& f) {
    return f.anio >= 1 && f.mes >= 1 && f.mes <= 12 && f.dia >= 1 && f.dia <= diasDelMes(f.anio, f.mes) &&
           f.hora < 24 && f.minuto < 60 && f.segundo < 60;
}

}  // namespace

std::optional<FechaSql> leerFechaSql(std::string_view texto, bool* fueraDeRango) {
    if (fueraDeRango) *fueraDeRango = false;
    Lector l{texto};
    l.saltarBlancos();
    FechaSql f;
    int c1 = 0, c2 = 0, c3 = 0;
    const int primero = l.numero(8, c1);
    if (c1 == 8) {
        // "yyyymmdd", the form every server language reads the same way.
        f.anio = primero / 10000;
        f.mes = primero / 100 % 100;
        f.dia = primero % 100;
    } else {
        const char sep = l.actual();
        if (c1 == 0 || c1 > 4 || (sep != '/' && sep != '-' && sep != '.')) return std::nullopt;
        ++l.i;
        const int segundo = l.numero(2, c2);
        if (c2 == 0 || l.actual() != sep) return std::nullopt;
        ++l.i;
        const int tercero = l.numero(4, c3);
        if (c1 == 4) {
            if (sep == '.' || c3 == 0 || c3 > 2) return std::nullopt;
            f.anio = primero;
            f.mes = segundo;
            f.dia = tercero;
        } else {
            if (c1 > 2 || (c3 != 2 && c3 != 4)) return std::nullopt;
            f.dia = primero;
            f.mes = segundo;
            f.anio = c3 == 2 ? (tercero < 30 ? 2000 + tercero : 1900 + tercero) : tercero;
        }
    }
    if (l.actual() == ' ' || l.actual() == 'T') {
        const bool conT = l.actual() == 'T';
        l.saltarBlancos();
        if (conT) ++l.i;
        if (!l.fin() && !leerHora(l, f)) return std::nullopt;
    }
    l.saltarBlancos();
    if (!l.fin()) return std::nullopt;
    if (!existe(f)) {
        if (fueraDeRango) *fueraDeRango = true;
        return std::nullopt;
    }
    return f;
}

std::optional<FechaSql> leerFechaSql(const QString& texto, bool* fueraDeRango) {
    const QByteArray utf8 = texto.toUtf8();
    return leerFechaSql(std::string_view(utf8.constData(), size_t(utf8.size())), fueraDeRango);
}

namespace {

// The date a "YYYY-MM-DD HH:MM:SS" text names, read by position; none for any
// other text or a day that does not exist.
std::optional<FechaSql> fechaIso(std::string_view t) {
    if (t.size() != 19) return std::nullopt;
    for (size_t i = 0; i < 19; ++i) {
        const char c = t[i];
        switch (i) {
        case 4: case 7: if (c != '-') return std::nullopt; break;
        case 10: if (c != ' ') return std::nullopt; break;
        case 13: case 16: if (c != ':') return std::nullopt; break;
        default: if (c < '0' || c > '9') return std::nullopt;
        }
    }
    auto n = [&](size_t desde, size_t cifras) {
        int v = 0;
        for (size_t i = desde; i < desde + cifras; ++i) v = v * 10 + (t[i] - '0');
        return v;
    };
    const FechaSql f{n(0, 4), n(5, 2), n(8, 2), n(11, 2), n(14, 2), n(17, 2), 0};
    if (!existe(f)) return std::nullopt;
    return f;
}

// A range condition compares every row's date with the same written bound
// ("31/12/2220 23:59:59"): the last text read on this thread is kept with its
// date, so the bound is read once per scan instead of once per row.
std::optional<FechaSql> fechaRecordada(std::string_view t) {
    thread_local std::string texto;
    thread_local std::optional<FechaSql> fecha;
    thread_local bool leida = false;
    if (!leida || t != texto) {
        fecha = leerFechaSql(t);
        texto.assign(t);
        leida = true;
    }
    return fecha;
}

}  // namespace

bool esIsoCompleta(std::string_view t) { return fechaIso(t).has_value(); }

// Stored dates are "YYYY-MM-DD HH:MM:SS": two of them order as their bytes,
// which spares parsing both sides of every comparison on large tables. A text
// of that shape naming a day that does not exist is not a date and takes the
// slow path, or the order would not be transitive.
int compararFechas(std::string_view a, std::string_view b) {
    const auto isoA = fechaIso(a);
    const auto isoB = fechaIso(b);
    if (isoA && isoB) {
        const int c = a.compare(b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const auto fa = isoA ? isoA : fechaRecordada(a);
    const auto fb = isoB ? isoB : fechaRecordada(b);
    if (fa && fb) {
        const qint64 ka = claveFecha(*fa), kb = claveFecha(*fb);
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    }
    if (fa) return -1;
    if (fb) return 1;
    return textosql::comparar(a, b);
}

qint64 claveFecha(const FechaSql& f) {
    qint64 k = f.anio;
    k = k * 100 + f.mes;
    k = k * 100 + f.dia;
    k = k * 100 + f.hora;
    k = k * 100 + f.minuto;
    k = k * 100 + f.segundo;
    return k * 1000 + f.milis;
}

QString textoIso(const FechaSql& f) {
    // Written digit by digit: every stored date and bound date passes here,
    // and formatting through printf cost more than reading the date.
    const auto dentro = [](int v, int tope) { return v >= 0 && v <= tope; };
    if (!dentro(f.anio, 9999) || !dentro(f.mes, 99) || !dentro(f.dia, 99) || !dentro(f.hora, 99) ||
        !dentro(f.minuto, 99) || !dentro(f.segundo, 99) || !dentro(f.milis, 999)) {
        const QString segundos =
            QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", f.anio, f.mes, f.dia, f.hora, f.minuto, f.segundo);
        return f.milis ? segundos + QString::asprintf(".%03d", f.milis) : segundos;
    }
    char16_t texto[23];
    int n = 0;
    const auto cifras = [&](int v, int cuantas) {
        for (int i = cuantas - 1; i >= 0; --i, v /= 10) texto[n + i] = char16_t(u'0' + v % 10);
        n += cuantas;
    };
    const auto signo = [&](char16_t c) { texto[n++] = c; };
    cifras(f.anio, 4);
    signo(u'-');
    cifras(f.mes, 2);
    signo(u'-');
    cifras(f.dia, 2);
    signo(u' ');
    cifras(f.hora, 2);
    signo(u':');
    cifras(f.minuto, 2);
    signo(u':');
    cifras(f.segundo, 2);
    if (f.milis) {
        signo(u'.');
        cifras(f.milis, 3);
    }
    return QString(reinterpret_cast<const QChar*>(texto), n);
}

namespace {

// With TZ unset, the C library looks at the zone file again (a stat of
// /etc/localtime) for every local time it converts, and a result holds many
// dates. ":/etc/localtime" names the same zone, read once; a TZ the user set
// is kept.
bool zonaLeidaUnaVez() {
    if (qEnvironmentVariableIsSet("TZ")) return false;
    qputenv("TZ", ":/etc/localtime");
    return true;
}

}  // namespace

QDateTime aQDateTime(const FechaSql& f) {
    static const bool zona = zonaLeidaUnaVez();
    Q_UNUSED(zona);
    return QDateTime(QDate(f.anio, f.mes, f.dia), QTime(f.hora, f.minuto, f.segundo, f.milis));
}

FechaSql deQDateTime(const QDateTime& d) {
    const QDate fe = d.date();
    const QTime h = d.time();
    return FechaSql{fe.year(), fe.month(), fe.day(), h.hour(), h.minute(), h.second(), h.msec()};
}
