#pragma once
// The configuration store: the key/value table "TA_CONFIGURACION" of the main
// database (Cfg, GrabaDfg) and of the statistics database (CfgQV, GrabaCfgQV).
// Keys match in any letter case; a key is treated as unique. No cache: every
// call is one statement.

#include <QString>
#include <QVariant>

// The key's `Valor`; `valorAux` receives its `ValorAux` (Null reads as "").
// A key with no row gives " " (one blank) and empties `valorAux`. With the
// main connection closed: "" at once, no statement, `valorAux` untouched.
// A failing step shows the central error box with the routine "Cfg": Retry runs
// it again, Ignore goes on with the next step, any other answer ends the read
// with "". A failed read never gives the blank of a missing key.
QString Cfg(const QString& clave, QString& valorAux);
// The same on the statistics connection (routine "CfgQV"), without the test of
// the connection.
QString CfgQV(const QString& clave, QString& valorAux);

// Inserts or updates the key's row (in the table gTablaConfiguracion, which,
// like the readers, it first sets to "TA_CONFIGURACION" when blank): `Grupo` = grupo, `Clave` = the key trimmed
// in upper case, `Valor` = valor (Null as ""; trimmed with `recortar`),
// `PoliticaNegocio` = politicaNegocio, and `ValorAux` = valorAux (trimmed with
// `recortar`) only when valorAux is not "" — an empty one leaves the stored
// `ValorAux` as it was. Shows nothing; returns whether the row was written.
bool GrabaDfg(const QString& clave, const QVariant& valor, const QString& valorAux, bool politicaNegocio,
              const QString& grupo, bool recortar);
// The same on the statistics connection; a non-empty `valorAux` is always stored trimmed.
bool GrabaCfgQV(const QString& clave, const QVariant& valor, const QString& valorAux, bool politicaNegocio,
                const QString& grupo, bool recortar);
