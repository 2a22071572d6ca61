#pragma once
// A recordset as the system reads it: a materialised snapshot of a query's rows
// with ADO-like cursor flags, fields by name (any letter case) or index, and for
// each field its name, ADO type code, defined size, value and Null flag.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

// The recordset's EOF flag keeps its ADO name; the C library's macro of the
// same name (already included above, so it is not defined again) gives way.
#undef EOF

// ADO data type codes, as the system's callers compare them.
namespace TipoAdo {
constexpr int adEmpty = 0, adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6,
              adDate = 7, adBoolean = 11, adDecimal = 14, adTinyInt = 16, adUnsignedTinyInt = 17, adBigInt = 20,
              adChar = 129,
              adWChar = 130, adNumeric = 131, adDBTimeStamp = 135, adVarChar = 200, adLongVarChar = 201,
              adVarWChar = 202, adLongVarWChar = 203, adVarBinary = 204, adLongVarBinary = 205;
}

// Description of one column of a result.
struct Columna {
    QString nombre;
    int tipo = TipoAdo::adVarWChar;  // ADO type code
    int tamano = 0;                  // defined size (characters for text), 0 when unknown
};

// Rows and columns of a result, shared between copies of a recordset.
struct DatosResultado {
    QVector<Columna> columnas;
    QVector<QVector<QVariant>> filas;  // a null QVariant is a Null value
};

class Recordset;

// Rows read one at a time from an open statement: the source of a
// forward-only recordset, which never holds more than its current row.
class FlujoFilas {
public:
    virtual ~FlujoFilas() = default;
    virtual const QVector<Columna>& columnas() const = 0;
    // Moves to the next row (the first at the first call); false at the end,
    // or when reading failed (its native error number and description then
    // in `numero` and `error`).
    virtual bool avanzar(int& numero, QString& error) = 0;
    // A column of the current row, made when asked: a caller that reads some
    // of the columns pays for those alone.
    virtual QVariant valor(int indice) = 0;
    // The number of rows when the source already holds them all.
    virtual std::optional<long> filasConocidas() const { return std::nullopt; }
    // A column of the current row as the source holds it, when it holds it
    // as text (UTF-8; valid until the cursor moves), else none: the same
    // bytes in a column always make the same value, so a caller that keeps
    // what it made of a value can find it again without the value being made.
    // A column of a text type (adChar to adLongVarWChar) has that text as its value.
    virtual std::optional<QByteArrayView> textoFuente(int indice) {
        Q_UNUSED(indice);
        return std::nullopt;
    }
};

// One field of the current row.
class Campo {
public:
    Campo(const Recordset* rs, int indice) : rs_(rs), indice_(indice) {}
    QString Name() const;
    int Type() const;
    int DefinedSize() const;
    QVariant Value() const;  // null QVariant for Null or when there is no current row
    bool EsNulo() const;

private:
    const Recordset* rs_;
    int indice_;
};

class Recordset {
public:
    Recordset() = default;

    bool Abierto() const { return datos_ != nullptr || flujo_ != nullptr; }
    void Abrir(std::shared_ptr<const DatosResultado> datos);
    // Forward only: the rows come from `flujo` as the cursor moves on.
    // RecordCount is asked of `contar` the first time it is wanted while rows
    // remain (it must give the number of rows the whole read gives, raising
    // its error when it cannot); a read that never asks counts nothing.
    // Moving back or jumping raises vb::ErrorVB(3219); a row that cannot be
    // read raises its error at MoveNext.
    void AbrirFlujo(std::unique_ptr<FlujoFilas> flujo, std::function<long()> contar);
    void Close();

    // Cursor: BOF and EOF are both true for an empty result.
    bool BOF() const;
    bool EOF() const;
    long RecordCount() const;          // exact; -1 when closed
    long AbsolutePosition() const;     // 1-based; 0 outside the rows
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long filas);
    void IrA(long posicion);           // 1-based absolute position

    int FieldCount() const;
    Campo Fields(int indice) const;
    // A field by name in any letter case; raises vb::ErrorVB(3265) when the
    // name is not a column of the result.
    Campo Fields(const QString& nombre) const;
    int IndiceCampo(const QString& nombre) const;  // -1 when absent

    // The value of a column of the current row (Null as a null QVariant).
    QVariant valor(int indice) const;
    QVariant valor(const QString& nombre) const;
    // A column of the current row as a forward-only source holds it, when it
    // gives it (FlujoFilas::textoFuente); none otherwise.
    std::optional<QByteArrayView> textoFuente(int indice) const;

    const QVector<Columna>& columnas() const;
    // Direct access for callers that walk every row (grid binding); null for
    // a forward-only recordset.
    const DatosResultado* datos() const { return datos_.get(); }

private:
    struct Flujo;
    void soloAdelante() const;

    std::shared_ptr<const DatosResultado> datos_;
    std::shared_ptr<Flujo> flujo_;  // shared by copies, as one cursor
    long pos_ = 0;  // 0-based index of the current row; -1 before the first, size after the last
};
