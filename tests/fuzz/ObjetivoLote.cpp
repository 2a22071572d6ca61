// The batch splitter and the SQL Server → SQLite rewrite on any text: nothing
// may crash, the tokens joined give the text back, and splitting a batch loses
// no token but the ";" that separate its statements.

#include "platform/db/FechaSql.h"
#include "platform/db/LexicoSql.h"
#include "platform/db/LoteSql.h"
#include "platform/db/ReescrituraTsql.h"

#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fallar(const char* motivo, const QString& texto) {
    std::fprintf(stderr, "%s\n%s\n", motivo, texto.toUtf8().constData());
    std::abort();
}

// Tables with a date column and a decimal one, so the rules that look a table up run too.
QVector<ColumnaTabla> esquema(const QString& tabla) {
    if (tabla.compare(u"T", Qt::CaseInsensitive) == 0 || tabla.compare(u"EVENTOS", Qt::CaseInsensitive) == 0)
        return {{QStringLiteral("ID")},
                {QStringLiteral("F"), true},
                {QStringLiteral("H"), false, 12, 2},
                {QStringLiteral("FECHAHORA"), true}};
    return {};
}

// The significant tokens, ";" left out.
QStringList significativas(const sqlts::Fichas& f) {
    QStringList r;
    for (const sqlts::Ficha& t : f)
        if (t.significativa() && !t.esSimbolo(';')) r << t.texto;
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(largo));
    const sqlts::Fichas fichas = sqlts::dividir(texto);
    if (sqlts::unir(fichas) != texto) fallar("Las fichas unidas no devuelven el texto.", texto);

    QStringList enSentencias;
    for (const sqlts::Fichas& sentencia : sentenciasDeLote(texto)) {
        enSentencias += significativas(sentencia);
        // Every key of T counts as unique, so that the grid's page rewrite runs too.
        reescribirTsql(sentencia, esquema,
                       [](const QString& t, const QString&) { return t.compare(u"T", Qt::CaseInsensitive) == 0; });
    }
    if (enSentencias != significativas(fichas)) fallar("El lote perdió fichas al dividirse.", texto);

    leerFechaSql(texto);
    return 0;
}
