#pragma once
// The key of the per-user column row (TA_CONFIG_FORM): which run it belongs to.

#include <QString>

// FORMULARIO: the program's file name followed by its launch parameter string,
// with the "@Password" item taken out so that no password is stored in a
// table; cut to 100 characters.
QString FormularioDeLaFila(const QString& programa, const QString& lineaDeComandos);
