#pragma once
// The current row of one of the agenda's list queries, read as the texts of
// its cells. A refresh reads thousands of rows, mostly the ones already
// shown: a cell's text is made in one buffer, reused from cell to cell, for
// the row to compare with the text it shows and copy only when it differs.

#include <QString>
#include <QStringDecoder>
#include <QVariant>
#include <QVector>
#include <initializer_list>
#include <optional>

class Recordset;

class FilaConsulta {
public:
    // The fields by their place among `campos`, looked up once (at the first
    // row: a missing one raises there, as reading it by name would).
    FilaConsulta(const Recordset& rs, std::initializer_list<const char*> campos);

    QVariant valor(int campo) const;
    // The field as the source holds it, when it holds it as text
    // (Recordset::textoFuente): the same bytes always make the same value.
    std::optional<QByteArrayView> bytes(int campo) const;

    // The texts below are the fields' as the lists show them
    // (Conversor::SinNulo); each lasts until the next one is asked for.
    QStringView texto(int campo);
    // Two fields' texts with one blank between them, the first one trimmed when asked.
    QStringView unidos(int antes, int despues, bool recortarAntes);
    // The field's text with each line break ("\r\n") as one blank.
    QStringView enUnaLinea(int campo);

private:
    // The field's text put at the end of the buffer: a text column's value
    // from the bytes the source holds, a whole number's digits, with no text
    // or value of its own made for it.
    void agregar(int campo);

    const Recordset& rs_;
    QVector<int> indices_;
    QVector<bool> deTexto_;
    QStringDecoder utf8_;
    QString celda_;
};
