#pragma once
// The statements of a batch as SQL Server reads one: they may be separated by
// ";" or simply by a line break (the system joins them with CR or CR LF). A
// line break ends a statement only when the next word starts a new one, and
// never inside a string literal, a name or parentheses, so a multi-line
// statement or a memo text holding line breaks stays whole.

#include "platform/db/LexicoSql.h"

// The tokens of each statement, the separating ";" and line breaks left out.
QVector<sqlts::Fichas> sentenciasDeLote(const QString& lote);
