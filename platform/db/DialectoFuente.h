#pragma once
// Statements written for the old drivers of address files, made runnable by
// SQLite: Jet's "&" joins texts ("||"); FoxPro's double-quoted strings are
// literals and a "+" beside a string literal joins texts. Brackets, lone CR
// line ends and derived tables already run as they are.

#include "platform/db/CadenaFuente.h"

#include <QString>

QString dialectoFuente(const QString& sql, TipoFuente tipo);
