/*
 * Converts numbers, dates and text by Visual Basic's rules. CInt, CLng, Round and Format share
 * redondearDecimal, which rounds the written decimal digits and not the binary value. IsDate and
 * CDate share LeerFecha, whose invalid result becomes false in one and an error in the other. The
 * separators sit in one process-wide value, which the two-argument Format reads on each call.
 */
#include "platform/vb.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <limits>

namespace vb {

// what() carries the same description in UTF-8, for handlers that only know std::exception.
ErrorVB::ErrorVB(long numero, const QString& descripcion, const QString& origen)
    : std::runtime_error(descripcion.toStdString()), Number(numero), Description(descripcion), Source(origen) {}

namespace {

// Qt gives each separator as text and Regional holds one character, so the first is taken.
Regional regionalDelSistema() {
    const QLocale loc = QLocale::system();
    Regional r;
    r.decimal = loc.decimalPoint().isEmpty() ? QChar('.') : loc.decimalPoint().at(0);
    r.miles = loc.groupSeparator().isEmpty() ? QChar(',') : loc.groupSeparator().at(0);
    r.decimalesMoneda = 2;
    return r;
}

// The system is asked once, on first use; a later change of its settings is not noticed.
// fijarRegional writes through this reference.
Regional& regionalActual() {
    static Regional r = regionalDelSistema();
    return r;
}

// Rounds to `decimales` places as the value reads in decimal, that is its
// shortest text that reads back as the same double: a value exactly half way
// there goes to the even neighbour, any other to the nearest. The binary error
// of a stored value (2.675 is held as 2.67499999999999982…) is no reason to go
// down, and the size of the value no reason to call it a half.
double redondearDecimal(double valor, int decimales) {
    if (!std::isfinite(valor)) return valor;
    // Room for any finite double in fixed notation: the longest are tiny values, and 1e-300
    // already takes 302 characters.
    char texto[400];
    const auto escrito = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
    const std::string_view todo(texto, escrito.ptr);
    const std::size_t punto = todo.find('.');
    // Nothing to drop: 2.5 to two places comes back untouched. Past this line the digit at punto +
    // 1 + decimales is sure to exist.
    if (punto == std::string_view::npos || todo.size() - punto - 1 <= std::size_t(decimales)) return valor;

    // The digits kept, sign and point aside, and the first one dropped.
    const bool negativo = todo.front() == '-';
    std::string cifras(todo.substr(negativo ? 1 : 0, punto - (negativo ? 1 : 0)));
    cifras.append(todo.substr(punto + 1, decimales));
    const char siguiente = todo[punto + 1 + decimales];
    const bool masDespues = todo.size() > punto + 2 + decimales;  // shortest text: no trailing zeros
    const bool impar = (cifras.back() - '0') % 2 == 1;
    // 2.675 to two places keeps 267 and drops a lone 5; 7 is odd, so it goes up to 2.68. 2.665
    // keeps 266, which is even, and stays at 2.66. Any digit after the 5 puts the value above the
    // half, so it goes up regardless.
    if (siguiente > '5' || (siguiente == '5' && (masDespues || impar))) {
        std::size_t i = cifras.size();
        while (i > 0 && cifras[i - 1] == '9') cifras[--i] = '0';
        // The carry ran through every digit: 9.995 to two places turns 999 into 000, and the new 1
        // makes 1000, read below as 10.00.
        if (i == 0) cifras.insert(cifras.begin(), '1');
        else ++cifras[i - 1];
    }
    std::string resultado = negativo ? "-" : "";
    // The point is placed counting from the right, so a digit added by the carry falls in the
    // integer part. A negative value that rounds to nothing gives -0.0, which still compares equal
    // to 0.
    resultado += cifras.substr(0, cifras.size() - decimales);
    if (decimales > 0) resultado += "." + cifras.substr(cifras.size() - decimales);
    double r = 0;
    std::from_chars(resultado.data(), resultado.data() + resultado.size(), r);
    return r;
}

}  // namespace

Regional regional() { return regionalActual(); }
void fijarRegional(const Regional& r) { regionalActual() = r; }

double Val(const QString& texto) {
    QString t;
    t.reserve(texto.size());
    for (QChar c : texto) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t.append(c);
    }
    if (t.startsWith("&H", Qt::CaseInsensitive) || t.startsWith("&O", Qt::CaseInsensitive)) {
        const int base = t.at(1).toUpper() == 'H' ? 16 : 8;
        qint64 v = 0;
        // Reading stops at the first character that is no digit of the base: "&H1FZ" gives 1 * 16
        // + 15 = 31, and "&H" alone gives 0.
        for (int i = 2; i < t.size(); ++i) {
            bool ok = false;
            const int d = QString(t.at(i)).toInt(&ok, base);
            if (!ok) break;
            v = v * base + d;
        }
        return static_cast<double>(v);
    }
    int i = 0;
    const int n = t.size();
    QString num;
    if (i < n && (t[i] == '+' || t[i] == '-')) num.append(t[i++]);
    bool digitos = false;
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps only 0 to 9.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) { num.append(t[i++]); digitos = true; }
    if (i < n && t[i] == '.') {
        num.append(t[i++]);
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) { num.append(t[i++]); digitos = true; }
    }
    if (!digitos) return 0.0;
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        int j = i + 1;
        QString exp = "e";
        if (j < n && (t[j] == '+' || t[j] == '-')) exp.append(t[j++]);
        bool expDig = false;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) { exp.append(t[j++]); expDig = true; }
        if (expDig) num.append(exp);
    }
    return num.toDouble();
}

qint16 CInt(double valor) {
    const double r = redondearDecimal(valor, 0);
    // The range is checked after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768
    // and raises. NaN needs its own test because every comparison with it is false.
    if (std::isnan(r) || r < -32768.0 || r > 32767.0) throw ErrorVB(ErrDesbordamiento, "Desbordamiento");
    return static_cast<qint16>(r);
}

qint32 CLng(double valor) {
    const double r = redondearDecimal(valor, 0);
    if (std::isnan(r) || r < -2147483648.0 || r > 2147483647.0) throw ErrorVB(ErrDesbordamiento, "Desbordamiento");
    return static_cast<qint32>(r);
}

double Round(double valor, int decimales) {
    // redondearDecimal turns the places into an unsigned size, so a negative count must become 0
    // first.
    return redondearDecimal(valor, std::max(decimales, 0));
}

QString Format(double valor, const QString& patron) {
    const Regional r = regional();
    return Format(valor, patron, r.decimal, r.miles);
}

// Works on the magnitude and adds the sign last. With "#,##0.00", a comma for decimals and a point
// for thousands, -1234.5 becomes "1234.50", then "1.234" and "50", and finally "-1.234,50".
QString Format(double valor, const QString& patron, QChar decimal, QChar miles) {
    const int punto = patron.indexOf('.');
    const QString entera = punto < 0 ? patron : patron.left(punto);
    const QString fraccion = punto < 0 ? QString() : patron.mid(punto + 1);
    const bool agrupar = entera.contains(',');
    int minEntera = 0;
    for (QChar c : entera) if (c == '0') ++minEntera;
    int maxDec = 0, minDec = 0;
    for (QChar c : fraccion) {
        // A zero makes the places before it compulsory too: "#0" always writes two decimals, "0#"
        // one or two.
        if (c == '0') { ++maxDec; minDec = maxDec; }
        else if (c == '#') ++maxDec;
    }
    // Rounded here first, so that QString::number does not decide halves by the binary value.
    const double redondeado = Round(std::fabs(valor), maxDec);
    QString digitos = QString::number(redondeado, 'f', maxDec);
    QString parteEntera = digitos, parteDec;
    const int p = digitos.indexOf('.');
    if (p >= 0) { parteEntera = digitos.left(p); parteDec = digitos.mid(p + 1); }
    while (parteDec.size() > minDec && parteDec.endsWith('0')) parteDec.chop(1);
    // Without a "0" before the point, 0.5 under "#.0" gives no integer digit, and 0 under "#"
    // gives an empty text.
    if (parteEntera == "0" && minEntera == 0) parteEntera.clear();
    while (parteEntera.size() < minEntera) parteEntera.prepend('0');
    if (agrupar && parteEntera.size() > 3) {
        QString g;
        const int len = parteEntera.size();
        for (int i = 0; i < len; ++i) {
            // A separator goes in where a multiple of three digits remains: in 1234567, before the
            // 2 and the 5.
            if (i > 0 && (len - i) % 3 == 0) g.append(miles);
            g.append(parteEntera[i]);
        }
        parteEntera = g;
    }
    QString res = parteEntera;
    if (punto >= 0 && (maxDec > 0 || fraccion.isEmpty())) {
        // As the runtime does, a pattern ending in "." keeps the separator.
        if (!parteDec.isEmpty()) res += decimal + parteDec;
        else if (fraccion.isEmpty()) res += decimal;
    }
    // Judged on the rounded value, so -0.001 under "0.00" is written without a sign.
    const bool cero = redondeado == 0.0;
    if (valor < 0 && !cero) res.prepend('-');
    return res;
}

QDateTime LeerFecha(const QString& texto) {
    static const QRegularExpression reDiaPrimero(
        R"(^\s*(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{2}|\d{4})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?\s*$)");
    static const QRegularExpression reIso(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?\s*$)");
    int d = 0, m = 0, y = 0, hh = 0, mm = 0, ss = 0;
    // No text fits both patterns, as the first number has four digits in one and at most two in
    // the other. Both number the time groups 4 to 6, so the time is read once for either.
    QRegularExpressionMatch mt = reIso.match(texto);
    if (mt.hasMatch()) {
        y = mt.captured(1).toInt(); m = mt.captured(2).toInt(); d = mt.captured(3).toInt();
    } else {
        mt = reDiaPrimero.match(texto);
        if (!mt.hasMatch()) return QDateTime();
        d = mt.captured(1).toInt(); m = mt.captured(2).toInt();
        const QString anio = mt.captured(3);
        y = anio.toInt();
        // The length of the text decides, not the value: "29" is 2029 and "30" is 1930, but "0029"
        // stays year 29.
        if (anio.size() == 2) y += y < 30 ? 2000 : 1900;
    }
    if (!mt.captured(4).isEmpty()) {
        hh = mt.captured(4).toInt(); mm = mt.captured(5).toInt();
        ss = mt.captured(6).isEmpty() ? 0 : mt.captured(6).toInt();
    }
    const QDate fecha(y, m, d);
    const QTime hora(hh, mm, ss);
    // The patterns check only the shape, so 31/02/2024 or 25:00 gets this far. The time is tested
    // apart because QDateTime would replace an invalid one with midnight.
    if (!fecha.isValid() || !hora.isValid()) return QDateTime();
    return QDateTime(fecha, hora);
}

bool IsDate(const QString& texto) { return LeerFecha(texto).isValid(); }

QDateTime CDate(const QString& texto) {
    const QDateTime f = LeerFecha(texto);
    if (!f.isValid()) throw ErrorVB(ErrTiposIncompatibles, "No coinciden los tipos");
    return f;
}

QString TextoFecha(const QDateTime& fecha) {
    if (!fecha.isValid()) return QString();
    const QDate dia = fecha.date();
    const QTime hora = fecha.time();
    // Milliseconds count: half a second past midnight is written with " 00:00:00".
    const bool medianoche = hora == QTime(0, 0);
    // Lists write this for every date of many rows: the digits are put in
    // place by hand, the locale's formatter kept for years it pads otherwise.
    if (dia.year() < 1 || dia.year() > 9999) {
        return medianoche ? dia.toString("dd/MM/yyyy") : fecha.toString("dd/MM/yyyy hh:mm:ss");
    }
    char16_t t[19] = {u'0', u'0', u'/', u'0', u'0', u'/', u'0', u'0', u'0', u'0',
                      u' ', u'0', u'0', u':', u'0', u'0', u':', u'0', u'0'};
    // Fills the places from the right, so a short value keeps leading zeros: year 987 becomes
    // "0987".
    const auto poner = [&](int desde, int cifras, int valor) {
        for (int i = desde + cifras - 1; i >= desde; --i, valor /= 10) t[i] = char16_t(u'0' + valor % 10);
    };
    poner(0, 2, dia.day());
    poner(3, 2, dia.month());
    poner(6, 4, dia.year());
    // The first ten characters are the date alone. QString copies them, so the local buffer may
    // go.
    if (medianoche) return QString(reinterpret_cast<const QChar*>(t), 10);
    poner(11, 2, hora.hour());
    poner(14, 2, hora.minute());
    poner(17, 2, hora.second());
    return QString(reinterpret_cast<const QChar*>(t), 19);
}

// Qt counts Monday as 1 and Sunday as 7: Sunday becomes 0 + 1 = 1 and Saturday 6 + 1 = 7.
int Weekday(const QDate& fecha) { return fecha.dayOfWeek() % 7 + 1; }

QDateTime DateAdd(const QString& intervalo, double numero, const QDateTime& fecha) {
    const QString i = intervalo.toLower();
    // Fractions are cut towards zero: 1.9 adds 1 and -1.9 takes away 1.
    const qint64 n = static_cast<qint64>(numero < 0 ? std::ceil(numero) : std::floor(numero));
    // QDate::addMonths/addYears already clamp to the last day of the target month.
    if (i == "yyyy") return QDateTime(fecha.date().addYears(static_cast<int>(n)), fecha.time());
    // Three months, clamped in the same way: 30/11/2023 plus one quarter is 29/02/2024.
    if (i == "q") return QDateTime(fecha.date().addMonths(static_cast<int>(n * 3)), fecha.time());
    if (i == "m") return QDateTime(fecha.date().addMonths(static_cast<int>(n)), fecha.time());
    // All three add single days; whole weeks are "ww".
    if (i == "d" || i == "y" || i == "w") return fecha.addDays(n);
    if (i == "ww") return fecha.addDays(n * 7);
    if (i == "h") return fecha.addSecs(n * 3600);
    if (i == "n") return fecha.addSecs(n * 60);
    if (i == "s") return fecha.addSecs(n);
    throw ErrorVB(ErrLlamadaInvalida, "Llamada a procedimiento o argumento no válido");
}

qint64 DateDiff(const QString& intervalo, const QDateTime& desde, const QDateTime& hasta) {
    const QString i = intervalo.toLower();
    const QDate a = desde.date(), b = hasta.date();
    // Only the year numbers count, so 31/12 to 01/01 of the next year is 1.
    if (i == "yyyy") return b.year() - a.year();
    if (i == "m") return (b.year() - a.year()) * 12 + (b.month() - a.month());
    if (i == "d") return a.daysTo(b);
    // Seconds from the start of `desde`'s day; a boundary is a multiple of the unit.
    const auto segundos = [&](const QDateTime& f) { return a.daysTo(f.date()) * 86400 + f.time().msecsSinceStartOfDay() / 1000; };
    // 10:59 is 39540 seconds, hour 10, and 11:00 is 39600, hour 11: one crossing. Times on days
    // before `desde` are negative and need floor: 23:30 of the day before is -1800, hour -1, where
    // integer division would give 0.
    const auto cruces = [&](qint64 unidad) {
        return qint64(std::floor(double(segundos(hasta)) / unidad)) - qint64(std::floor(double(segundos(desde)) / unidad));
    };
    if (i == "h") return cruces(3600);
    if (i == "n") return cruces(60);
    if (i == "s") return cruces(1);
    throw ErrorVB(ErrLlamadaInvalida, "Llamada a procedimiento o argumento no válido");
}

}  // namespace vb
