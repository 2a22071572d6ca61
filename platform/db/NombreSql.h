#pragma once
// Table, view and column names that reach SQL text as they are written.

#include <QString>

// A plain identifier (letters, digits, "_", "@", "#", "$", not starting with a
// digit or "$") or a bracketed one ("]]" for a "]" inside, no line break),
// optionally with one qualifier of either form before a "." ("dbo.T", "[dbo].[T]").
bool esNombreSql(const QString& nombre);

// The name a result reports for a name as written: without its qualifier and
// brackets ("[dbo].[Mi Tabla]" → "Mi Tabla"); "" when it is no name.
QString nombreDesnudo(const QString& nombre);
