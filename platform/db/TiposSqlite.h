#pragma once
// ADO type codes of result columns on the embedded engine: from the column's
// declared type when it has one, else from the first value it holds.

#include "platform/db/Recordset.h"

#include <optional>

// Declared type text (as SQLite reports it, e.g. "NVARCHAR(50)") → ADO type and
// defined size. VARCHAR(n) 200, NVARCHAR(n) and TEXT(n) 202, CHAR(n) 129,
// NCHAR(n) 130, TEXT 201, NTEXT 203, INT/INTEGER 3, SMALLINT 2, TINYINT 17,
// BIGINT 20, BIT 11, DECIMAL/NUMERIC 131, MONEY 6, FLOAT 5, REAL 4,
// DATETIME/SMALLDATETIME/DATE 135, IMAGE/VARBINARY 205, anything else 202.
Columna columnaDeclarada(const QString& nombre, const char* declarado);

// ADO type of a value without a declared type, by SQLite's storage class:
// integer 3, real 5, text 202, blob 205.
int tipoPorValor(int claseSqlite);

// Digits and decimals a column keeps: DECIMAL(p,s) and NUMERIC(p,s) (p 18, s 0
// when not given), MONEY (19,4), SMALLMONEY (10,4); nothing for other types.
struct EscalaDecimal {
    int precision = 18;
    int escala = 0;
};
std::optional<EscalaDecimal> escalaDeclarada(const char* declarado);
