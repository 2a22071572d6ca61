// The batch splitter and the SQL Server → SQLite rewrite on any text: nothing
// may crash, the tokens joined give the text back, and splitting a batch loses
// no token but the ";" that separate its statements. The grid's word finder on
// the same text: what it finds is the word, and replacing words never touches
// a literal, a quoted name or a comment.

#include "platform/db/FechaSql.h"
#include "platform/db/LexicoSql.h"
#include "platform/db/LoteSql.h"
#include "platform/db/PalabrasSql.h"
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

// Keys the grid's page rule may scan in order.
bool claveUnica(const QString&, const QString& columna) {
    return columna.compare(u"CODIGO", Qt::CaseInsensitive) == 0 || columna.compare(u"ID", Qt::CaseInsensitive) == 0;
}

// The significant tokens, ";" left out.
QStringList significativas(const sqlts::Fichas& f) {
    QStringList r;
    for (const sqlts::Ficha& t : f)
        if (t.significativa() && !t.esSimbolo(';')) r << t.texto;
    return r;
}

// The literals, quoted names and comments, in order.
QStringList cerradas(const QString& texto) {
    QStringList r;
    for (const sqlts::Ficha& t : sqlts::dividir(texto))
        if (t.clase == sqlts::Clase::Cadena || t.clase == sqlts::Clase::Nombre || t.clase == sqlts::Clase::Comentario)
            r << t.texto;
    return r;
}

void comprobarBuscador(const QString& texto) {
    const QStringList propias = cerradas(texto);
    for (const char* w : {"order by", "where", "select", " as ", "from "}) {
        const QString palabra = QString::fromLatin1(w);
        const qsizetype p = textoSql::posicion(texto, palabra);
        if (p >= 0 && QStringView(texto).mid(p, palabra.size()).compare(palabra, Qt::CaseInsensitive) != 0)
            fallar("El buscador dio una posición sin la palabra.", texto);
        // Blanks around the new word: glued to its neighbour it could make
        // that neighbour another token (n' after a blank opens a literal N'…,
        // after a letter it does not). The grid's replacements write a blank,
        // nothing, or a text that begins and ends as the word it replaces.
        if (cerradas(textoSql::reemplazado(texto, palabra, QStringLiteral(" Q "))) != propias)
            fallar("Reemplazar una palabra cambió un literal, un nombre o un comentario.", texto);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(largo));
    const sqlts::Fichas fichas = sqlts::dividir(texto);
    if (sqlts::unir(fichas) != texto) fallar("Las fichas unidas no devuelven el texto.", texto);

    QStringList enSentencias;
    for (const sqlts::Fichas& sentencia : sentenciasDeLote(texto)) {
        enSentencias += significativas(sentencia);
        reescribirTsql(sentencia, esquema, claveUnica);
    }
    if (enSentencias != significativas(fichas)) fallar("El lote perdió fichas al dividirse.", texto);

    leerFechaSql(texto);
    comprobarBuscador(texto);
    return 0;
}
