#pragma once
// Alerts of a customer account (table MV_ALERTA), shown when the account is
// entered or picked.

#include <QString>

// Shows the account's active alerts in one box, each on a line of its own;
// nothing when it has none. A query that cannot run raises vb::ErrorVB.
void MostrarAlertasCliente(const QString& cuenta);
