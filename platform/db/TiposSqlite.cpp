/*
 * Works out ADO types, sizes and decimal scales from the type text a column was declared with.
 * partir splits that text into name and numbers for both columnaDeclarada and escalaDeclarada.
 * Where there is only a value to go by, tipoPorValor maps its SQLite storage class.
 */
#include "platform/db/TiposSqlite.h"

#include <sqlite3.h>

namespace {

struct Declarado {
    QString nombre;  // upper case, blanks collapsed
    int largo = 0;   // first number between parentheses, 0 when none
    int escala = 0;  // second number, 0 when none
};

// "decimal(10, 2)" gives DECIMAL, 10 and 2. Something that is not a number, as in "VARCHAR(MAX)",
// reads as 0, the same as no length.
Declarado partir(const char* texto) {
    const QString t = QString::fromUtf8(texto).trimmed().toUpper();
    const qsizetype paren = t.indexOf(u'(');
    Declarado d;
    d.nombre = (paren < 0 ? t : t.left(paren)).simplified();
    if (paren >= 0) {
        const QString dentro = t.mid(paren + 1).section(u')', 0, 0);
        d.largo = dentro.section(u',', 0, 0).trimmed().toInt();
        d.escala = dentro.section(u',', 1, 1).trimmed().toInt();
    }
    return d;
}

}  // namespace

Columna columnaDeclarada(const QString& nombre, const char* declarado) {
    using namespace TipoAdo;
    Columna c;
    c.nombre = nombre;
    // SQLite reports no declared type for an expression; the column then keeps the defaults of
    // Columna.
    if (!declarado || !*declarado) return c;
    const Declarado d = partir(declarado);
    const QString& n = d.nombre;
    struct Fijo {
        const char* nombre;
        int tipo;
        int tamano;
    };
    static constexpr Fijo fijos[] = {
        {"INT", adInteger, 4},        {"INTEGER", adInteger, 4},   {"SMALLINT", adSmallInt, 2},
        {"TINYINT", adUnsignedTinyInt, 1}, {"BIGINT", adBigInt, 8}, {"BIT", adBoolean, 2},
        {"MONEY", adCurrency, 8},     {"SMALLMONEY", adCurrency, 8}, {"FLOAT", adDouble, 8},
        {"REAL", adSingle, 4},        {"DATETIME", adDBTimeStamp, 16}, {"SMALLDATETIME", adDBTimeStamp, 16},
        {"DATE", adDBTimeStamp, 16},  {"DATETIME2", adDBTimeStamp, 16}, {"IMAGE", adLongVarBinary, 0},
        {"VARBINARY", adLongVarBinary, 0}, {"NTEXT", adLongVarWChar, 0},
    };
    // These sizes do not depend on the parentheses: "FLOAT(24)" is still 8.
    for (const Fijo& f : fijos) {
        if (n == QLatin1String(f.nombre)) {
            c.tipo = f.tipo;
            c.tamano = f.tamano;
            return c;
        }
    }
    // From here the declared length is the size. It also decides for TEXT: "TEXT(50)" is bounded
    // text, plain "TEXT" a long one. Names not listed read as adVarWChar.
    c.tamano = d.largo;
    if (n == u"VARCHAR") c.tipo = adVarChar;
    else if (n == u"NVARCHAR") c.tipo = adVarWChar;
    else if (n == u"CHAR") c.tipo = adChar;
    else if (n == u"NCHAR") c.tipo = adWChar;
    else if (n == u"TEXT") c.tipo = d.largo > 0 ? adVarWChar : adLongVarChar;
    else if (n == u"DECIMAL" || n == u"NUMERIC") {
        c.tipo = adNumeric;
        // Without a precision, DECIMAL and NUMERIC take 18.
        if (c.tamano == 0) c.tamano = 18;
    } else c.tipo = adVarWChar;
    return c;
}

int tipoPorValor(int claseSqlite) {
    switch (claseSqlite) {
        case SQLITE_INTEGER: return TipoAdo::adInteger;
        case SQLITE_FLOAT: return TipoAdo::adDouble;
        case SQLITE_BLOB: return TipoAdo::adLongVarBinary;
        // Covers text and also NULL, which says nothing about the type.
        default: return TipoAdo::adVarWChar;
    }
}

// Empty for types that are not exact decimals; the money types have a fixed precision and scale.
std::optional<EscalaDecimal> escalaDeclarada(const char* declarado) {
    if (!declarado || !*declarado) return std::nullopt;
    const Declarado d = partir(declarado);
    if (d.nombre == u"MONEY") return EscalaDecimal{19, 4};
    if (d.nombre == u"SMALLMONEY") return EscalaDecimal{10, 4};
    if (d.nombre != u"DECIMAL" && d.nombre != u"NUMERIC") return std::nullopt;
    if (d.largo <= 0) return EscalaDecimal{};
    // The scale is held between 0 and the precision: "DECIMAL(5,9)" gives 5 and 5.
    return EscalaDecimal{d.largo, qBound(0, d.escala, d.largo)};
}
