#pragma once
// The Visual Basic runtime rules the system's routines were written against,
// gathered in one place so every caller converts numbers and dates the same way.
// Dates as text are always day-first ("dd/mm/yyyy", with " hh:mm:ss" when a time
// is present), whatever the workstation's locale.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace vb {

// A raised runtime or component error, as `Err` carried it: number, text, source.
struct ErrorVB : std::runtime_error {
    long Number;
    QString Description;
    QString Source;
    ErrorVB(long numero, const QString& descripcion, const QString& origen = QString());
};

constexpr long ErrLlamadaInvalida = 5;  // invalid procedure call or argument
constexpr long ErrDesbordamiento = 6;   // overflow
constexpr long ErrTiposIncompatibles = 13;

// Regional number settings used by Format; the workstation's by default.
struct Regional {
    QChar decimal;
    QChar miles;
    int decimalesMoneda;
};
Regional regional();
void fijarRegional(const Regional& r);  // tests pin the settings they need

// Val: leading number of the text; blanks, tabs and line feeds anywhere are skipped,
// "&H"/"&O" prefixes read hex/octal, "." is the only decimal point. 0 when none.
double Val(const QString& texto);

// CInt/CLng: nearest whole number, exact halves to the even neighbour;
// out of range raises ErrorVB(6).
qint16 CInt(double valor);
qint32 CLng(double valor);

// Round: halves (as written in decimal) to the even neighbour.
double Round(double valor, int decimales = 0);

// Format of a number with a pattern of "#", "0", "," and "." placeholders, written
// with the given (default: regional) separators. Only number patterns are handled.
QString Format(double valor, const QString& patron);
QString Format(double valor, const QString& patron, QChar decimal, QChar miles);

// IsDate/CDate on day-first text: d/m/yyyy, d-m-yyyy, d.m.yyyy (two-digit years
// 00-29 → 20xx, 30-99 → 19xx), ISO yyyy-mm-dd, each with an optional
// " hh:mm[:ss]" time. CDate raises ErrorVB(13) on text that is not a date.
bool IsDate(const QString& texto);
QDateTime CDate(const QString& texto);
// Parses without raising; an invalid QDateTime when the text is not a date.
QDateTime LeerFecha(const QString& texto);

// Text of a date as the system writes it: "dd/mm/yyyy", plus " hh:mm:ss" when
// the value carries a time other than midnight.
QString TextoFecha(const QDateTime& fecha);

// Weekday with vbSunday = 1 … vbSaturday = 7 (first day of week Sunday).
int Weekday(const QDate& fecha);

// DateAdd for the intervals "yyyy", "q", "m", "d", "y", "w", "ww", "h", "n", "s";
// month and year arithmetic clamps to the last day of the target month.
QDateTime DateAdd(const QString& intervalo, double numero, const QDateTime& fecha);

// DateDiff for the intervals "yyyy", "m", "d", "h", "n", "s": the interval's
// boundaries crossed from `desde` to `hasta` (negative when `desde` is later),
// whatever lies between ("m" from 31/01 to 01/02 is 1; "h" from 10:59 to
// 11:00 is 1). Another interval raises ErrorVB(5).
qint64 DateDiff(const QString& intervalo, const QDateTime& desde, const QDateTime& hasta);

}  // namespace vb
