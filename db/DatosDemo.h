#pragma once
// The demo data set: customers, equipment, work orders and agenda in Spanish with
// an Argentine setting, dated relative to `hoy`, so that every window shows real
// rows on any day. Deterministic: the same day gives the same rows.

#include <QDate>
#include <QVector>

namespace orvdb {

class Azar;
class BaseSqlite;
class Insercion;

// Fills a database that holds the main schema and nothing else.
void cargarDemo(BaseSqlite& base, const QDate& hoy);

// The agenda part: events of every priority and status today, shares, customer
// alerts and a calendar reminder. `equipos` are equipment numbers to spread
// further events over.
void cargarAgendaDemo(BaseSqlite& base, Insercion& insercion, Azar& azar, const QDate& hoy,
                      const QVector<int>& equipos);

}  // namespace orvdb
