#pragma once
// Dates written as text in the database. The engine stores them ISO
// ("yyyy-mm-dd hh:mm:ss"); the system's SQL text writes them day-first
// ("dd/mm/yyyy", "dd/mm/yy hh:mm", also with "-" or "." between the parts).
// Both forms read the same way here, fast enough to run inside a collation.

#include <QDateTime>
#include <QString>
#include <optional>
#include <string_view>

struct FechaSql {
    int anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, milis = 0;
};

// ISO "yyyy-mm-dd" (or "yyyy/mm/dd"), "yyyymmdd" or day-first "d/m/yyyy" (or
// "-" / "."), two-digit years 00-29 → 20xx and 30-99 → 19xx, each with an
// optional time " hh:mm[:ss[.fff]]" (or "T" before it); blanks around are
// allowed. Nothing when the text is not a date; `fueraDeRango` then tells a
// date-shaped text naming a day or time that does not exist ("2021-02-29",
// "2020-13-45", "01/01/2020 24:00").
std::optional<FechaSql> leerFechaSql(std::string_view texto, bool* fueraDeRango = nullptr);
std::optional<FechaSql> leerFechaSql(const QString& texto, bool* fueraDeRango = nullptr);

// Whether a stored date text is exactly "yyyy-mm-dd hh:mm:ss" naming a real
// moment: two such texts order as their bytes do.
bool esIsoCompleta(std::string_view texto);

// How the date columns compare any two texts (<0, 0 or >0), a total order:
// dates (every form leerFechaSql reads) in calendar order, equal when they name
// the same moment, then every other text in the text columns' order.
int compararFechas(std::string_view a, std::string_view b);

// A number that orders dates chronologically.
qint64 claveFecha(const FechaSql& f);

// "yyyy-mm-dd hh:mm:ss", the stored form, with ".fff" when there are milliseconds.
QString textoIso(const FechaSql& f);

QDateTime aQDateTime(const FechaSql& f);
FechaSql deQDateTime(const QDateTime& f);
