#pragma once
// The connection to an external address file (text and CSV, SQLite, Excel
// .xls, dBase, Access) as the map windows use it: ADO's Open/Close/State, its
// error collection (native number 0 is a warning) and its table schema, and a
// forward-only, read-only recordset that fetches rows on demand.
// Each file is read by its own reader into an in-memory SQLite database, one
// table the first time a statement names it; a SQLite file is attached
// read-only. Statements are in the old drivers' SQL and are adapted before
// they run; only one reading SELECT runs, never anything that writes or
// reaches another file.

#include "platform/db/AccesoDatos.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class RecordsetFuente;

class ConexionFuente {
public:
    ConexionFuente();
    ~ConexionFuente();
    ConexionFuente(const ConexionFuente&) = delete;
    ConexionFuente& operator=(const ConexionFuente&) = delete;

    // Opens the source the connection string names (user and password are
    // not used). Raises vb::ErrorVB(3705) when already open. A source that
    // cannot be read leaves the connection closed with the reason in Errors();
    // warnings (native 0) leave it open.
    void Open(const QString& cadena, const QString& usuario = QString(), const QString& clave = QString());
    // Raises vb::ErrorVB(3704) when already closed; closes its open recordsets.
    void Close();
    int State() const;  // 1 open, 0 closed
    Errores& Errors();
    QString ConnectionString() const;

    // ADO's schema rows; only 20 (tables) is known: one row per table with
    // "TABLE_NAME" and "TABLE_TYPE". Raises vb::ErrorVB(3709) when closed.
    RecordsetFuente OpenSchema(int esquema);

    struct Estado;

private:
    friend class RecordsetFuente;
    std::shared_ptr<Estado> d_;
};

// One field of the current record.
class CampoFuente {
public:
    CampoFuente(const RecordsetFuente* rs, int indice) : rs_(rs), indice_(indice) {}
    QString Name() const;
    // The value (a null QVariant for Null); raises vb::ErrorVB(3021) when
    // there is no current record.
    QVariant Value() const;

private:
    const RecordsetFuente* rs_;
    int indice_;
};

class RecordsetFuente {
public:
    RecordsetFuente();
    ~RecordsetFuente();

    // Runs the statement on the open connection. Raises vb::ErrorVB: 3705 when
    // this recordset is open, 3709 when the connection is closed, else the
    // first error of the connection's collection (its native number and
    // Spanish description).
    void Open(const QString& sql, ConexionFuente& conexion);
    void Close();  // raises vb::ErrorVB(3704) when closed
    int State() const;

    bool BOF() const;
    bool EOF() const;
    void MoveFirst();  // runs the statement again when past its first record
    void MoveNext();

    int FieldCount() const;
    CampoFuente Fields(int indice) const;
    // A field by name in any letter case; raises vb::ErrorVB(3265) when absent.
    CampoFuente Fields(const QString& nombre) const;

    struct Cursor;

private:
    friend class ConexionFuente;
    friend class CampoFuente;
    std::shared_ptr<Cursor> c_;
};
