#include "platform/db/FechaSql.h"

#include "platform/db/TextoSql.h"

#include <cstring>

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

bool cifra(char c) { return unsigned(c - '0') <= 9u; }
int dos(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// The date a "YYYY-MM-DD HH:MM:SS" text names, read by position; none for any
// other text or a day that does not exist. The form every stored date has,
// read for every row a date condition looks at: no loop, no branch per digit.
std::optional<FechaSql> fechaIso(std::string_view t) {
    if (t.size() != 19) return std::nullopt;
    const char* p = t.data();
    if (p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' || p[16] != ':') return std::nullopt;
    const bool cifras = cifra(p[0]) & cifra(p[1]) & cifra(p[2]) & cifra(p[3]) & cifra(p[5]) & cifra(p[6]) &
                        cifra(p[8]) & cifra(p[9]) & cifra(p[11]) & cifra(p[12]) & cifra(p[14]) & cifra(p[15]) &
                        cifra(p[17]) & cifra(p[18]);
    if (!cifras) return std::nullopt;
    const FechaSql f{dos(p) * 100 + dos(p + 2), dos(p + 5), dos(p + 8), dos(p + 11), dos(p + 14), dos(p + 17), 0};
    if (!existe(f)) return std::nullopt;
    return f;
}

}  // namespace

std::optional<FechaSql> leerFechaSql(std::string_view texto, bool* fueraDeRango) {
    if (fueraDeRango) *fueraDeRango = false;
    // The stored form, read by position: every date read from a table is in it.
    if (const auto iso = fechaIso(texto)) return iso;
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

// A range condition compares every row's date with the same written bounds,
// one after the other ("01/01/2026", then "31/12/2026 23:59:59"): the texts
// last read on this thread are kept by their bytes with their keys, a few at
// a time so that both bounds of a range stay, and a bound is read once per
// scan, not once per row. Longer texts are read each time.
constexpr size_t kLargoRecordado = 32;
constexpr size_t kRecordadas = 8;

struct Recordada {
    size_t largo = kLargoRecordado + 1;  // none yet
    char bytes[kLargoRecordado];
    std::optional<qint64> clave;
};

std::optional<qint64> claveLeida(std::string_view t) {
    const auto f = leerFechaSql(t);
    return f ? std::optional<qint64>(claveFecha(*f)) : std::nullopt;
}

std::optional<qint64> claveRecordada(std::string_view t) {
    if (t.empty() || t.size() > kLargoRecordado) return claveLeida(t);
    thread_local Recordada recordadas[kRecordadas];
    const auto primero = static_cast<unsigned char>(t.front()), ultimo = static_cast<unsigned char>(t.back());
    Recordada& r = recordadas[(t.size() + primero + 7u * ultimo) % kRecordadas];
    if (r.largo != t.size() || std::memcmp(r.bytes, t.data(), t.size()) != 0) {
        r.clave = claveLeida(t);
        r.largo = t.size();
        std::memcpy(r.bytes, t.data(), t.size());
    }
    return r.clave;
}

// Where a text stands among dates: its date's claveFecha, none when it names no date.
std::optional<qint64> claveDeTexto(std::string_view t) {
    if (const auto iso = fechaIso(t)) return claveFecha(*iso);
    return claveRecordada(t);
}

}  // namespace

bool esIsoCompleta(std::string_view t) { return fechaIso(t).has_value(); }

// Both sides become a number without allocating: the stored form read by
// position, any other form read once per distinct text (claveRecordada). A
// text of the stored shape naming a day that does not exist is not a date,
// or the order would not be transitive.
int compararFechas(std::string_view a, std::string_view b) {
    const auto ka = claveDeTexto(a);
    const auto kb = claveDeTexto(b);
    if (ka && kb) return *ka < *kb ? -1 : (*ka > *kb ? 1 : 0);
    if (ka) return -1;
    if (kb) return 1;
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
