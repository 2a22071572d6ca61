#pragma once
// Trim as the suite's runtime does it: only blanks (spaces) go; tabs and line
// breaks at either end stay part of the text.

#include <QString>

QString SinBlancos(const QString& texto);
