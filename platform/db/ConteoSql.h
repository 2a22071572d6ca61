#pragma once
// The statement that counts the rows of a SELECT without reading them:
// SELECT COUNT(*) over it, its final ORDER BY dropped (an order means nothing
// to a count, and SQL Server refuses it in a derived table without TOP).

#include <QString>

QString sentenciaDeConteo(const QString& select);
