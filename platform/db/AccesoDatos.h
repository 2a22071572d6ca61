#pragma once
// The suite's data-access component: one connection, SQL Server text from the
// callers, and the engine behind it (the embedded SQLite engine, or SQL Server
// through ODBC) that runs that text. An instance serves one thread at a time.

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class MotorBD;  // engine behind the connection (platform/db/MotorBD.h)

// One error of the connection's collection.
struct ErrorAdo {
    long NativeError = 0;   // SQL Server's native number (2627, 515, 547, 207 …)
    QString Description;
    QString SQLState;
};

class Errores {
public:
    int Count() const { return int(lista_.size()); }
    const ErrorAdo& Item(int indice) const { return lista_.at(indice); }
    void Clear() { lista_.clear(); }
    void Agregar(const ErrorAdo& e) { lista_.append(e); }

private:
    QVector<ErrorAdo> lista_;
};

// The live connection as callers see it.
class Conexion {
public:
    Errores& Errors() { return errores_; }
    const Errores& Errors() const { return errores_; }
    // DefaultDatabase and IsolationLevel apply to the open connection at once;
    // a value the server refuses raises vb::ErrorVB (its errors in Errors())
    // and the old one stays. The embedded engine takes any value.
    QString DefaultDatabase() const { return baseDefecto_; }
    void setDefaultDatabase(const QString& base);
    int CommandTimeout() const { return tiempo_; }  // seconds a statement may run, 0 no limit
    void setCommandTimeout(int segundos);
    int IsolationLevel() const { return aislamiento_; }  // ADO's levels: 256 read uncommitted …
    void setIsolationLevel(int nivel);
    void Close();

private:
    friend class AccesoDatos;
    class AccesoDatos* dueno_ = nullptr;
    Errores errores_;
    QString baseDefecto_;
    int tiempo_ = 30;
    int aislamiento_ = 4096;  // read committed
};

// What the login prompt shows and gives back.
struct DatosLogin {
    QString servidor;
    QString base;
    QString usuario;
    QString clave;
};

class AccesoDatos {
public:
    // The login prompt: it edits the values and returns false when the user
    // cancels. The windowed program installs its dialog; without one, a
    // connection that asks for the login goes on with the values it has.
    using PedirLogin = std::function<bool(DatosLogin&)>;
    static void fijarPedirLogin(PedirLogin pedir);

    AccesoDatos();
    ~AccesoDatos();
    AccesoDatos(const AccesoDatos&) = delete;
    AccesoDatos& operator=(const AccesoDatos&) = delete;

    bool Conectado() const;
    Conexion& Conex();  // `Conexion` of the component (the name is taken by the class)

    QString Motor() const;               // engine name: "SQLITE", or the server's DBMS name
    void setMotor(const QString& motor); // fixes what Motor() reports ("" reports the engine again)
    QString MotorActual() const;         // engine of the open connection ("" when closed)
    // Whether `columna` is proven to tell every row of table or view `tabla`
    // from the others (by the schema or the server's catalogue); false when
    // closed or when it cannot tell.
    bool ClaveUnica(const QString& tabla, const QString& columna) const;

    QString NombreServidor() const;  void setNombreServidor(const QString& v);
    QString NombreBase() const;      void setNombreBase(const QString& v);
    QString NombreUsuario() const;   void setNombreUsuario(const QString& v);
    QString ClaveUsuario() const;    void setClaveUsuario(const QString& v);
    // The whole connection string, in the "@server=…;@dbname=…;@usuario=…;" form;
    // never holds the password.
    QString CadenaConexion() const;

    // Opens the connection from the name properties, or from `cadena` when it is
    // not empty (same "@key=value;" form, "@Password" also read). pedirLogin
    // shows the login prompt first. Server "sqlite" (any case) selects the
    // embedded engine, `NombreBase` then names the database file (relative
    // names resolve against the program folder's "data", ".db" added when the
    // name has no extension); "QV_ESTADISTICAS" is the file QV_ESTADISTICAS.db
    // beside the last main database opened. A missing file is an error, never
    // created here. Any other server is SQL Server, reached through ODBC with
    // the driver the "DriverOdbc" setting names, `NombreBase` the database on
    // it. The mode and the flags select nothing. Returns Conectado(); failures
    // leave their text in Conex().Errors(), never the password.
    bool Conectar(bool pedirLogin = false, int modo = 3, const QString& cadena = QString(), bool flag1 = true,
                  bool flag2 = true);

    // Opens `rs` on the query. Errors are cleared first; a failure fills the
    // error collection and raises vb::ErrorVB (Number = the first native error,
    // Description its text). cursor/bloqueo are ADO's values and do not change
    // what is read.
    void AbrirConsulta(const QString& sql, Recordset& rs, int cursor = 0, int bloqueo = 1);
    // The same with values bound to the "?" marks of the text, in order.
    void AbrirConsulta(const QString& sql, const QVector<QVariant>& parametros, Recordset& rs);
    void CerrarRecordset(Recordset& rs);

    // Runs an action statement or a batch of statements separated by line breaks,
    // as SQL Server runs a batch: each failing statement adds its error to the
    // collection and the batch goes on; a statement ended by a key, Null or
    // foreign-key violation adds after its own error, as SQL Server does, 3621
    // "Se terminó la instrucción.". Transactions begun here stay open across
    // calls until a later COMMIT or ROLLBACK TRANSACTION; a statement after
    // which the engine itself ended the open transaction stops the batch with
    // error 3609. Raises nothing.
    // Returns true when no error was collected; `filas` receives the rows
    // affected.
    bool EjecutarComando(const QString& sql, long* filas = nullptr);
    // The same with values bound to the "?" marks of the text, in order (dates
    // as QDateTime, so that every engine stores them as dates).
    bool EjecutarComando(const QString& sql, const QVector<QVariant>& parametros, long* filas = nullptr);

    // Opens a SELECT forward-only, read-only, for a caller that walks it once
    // from the first row to the last (the Excel export, the lists): the rows
    // are read as the cursor moves on, so memory does not grow with them, and
    // each value is made when it is read. RecordCount is exact: the rows are
    // counted the first time it is asked while rows remain, within the same
    // read (a read that never asks counts nothing); AbsolutePosition follows
    // the cursor; moving back raises 3219. Raises vb::ErrorVB like
    // AbrirConsulta, and RecordCount raises the count's error.
    void AbrirConsultaAdelante(const QString& sql, Recordset& rs);
    // The same with values bound to the "?" marks of the text, in order.
    void AbrirConsultaAdelante(const QString& sql, const QVector<QVariant>& parametros, Recordset& rs);

    // Exact row count of a SELECT without materialising it (a COUNT(*) over
    // the statement). Raises vb::ErrorVB like AbrirConsulta.
    long ContarFilas(const QString& sql);
    // Stops the statement this connection is running, from another thread
    // than the one running it (a count given up): that statement fails.
    // Nothing happens when none runs.
    void Interrumpir();

    // Keyed reads. `tabla`, `campo` and `campoClave` must be names: plain or
    // bracketed identifiers, optionally "schema." qualified; anything else
    // finds nothing and leaves error 50000 in the collection. The key is bound,
    // never spliced, and matches as given; when no row matches and the key is
    // shorter than the key column's declared text width, the key trimmed and
    // right-aligned to that width is tried once more ("7" finds "   7", "123"
    // never finds "00123"). An empty key with an extra condition leaves the
    // whole condition to that condition (a leading WHERE or AND is dropped).
    // `tipo` is the key's ADO type (8: text). Both raise nothing: a failure
    // leaves its error in the collection.

    // The field of the first row found, "" when none. A date reads as
    // "dd/mm/yyyy[ hh:mm:ss]".
    QString ObtenerCampo(const QString& tabla, const QString& valorClave, const QString& campo,
                         const QString& campoClave, int tipo = 8, const QString& condicion = QString(),
                         bool f1 = true, bool f2 = true, bool* encontrado = nullptr);
    // Whether such a row exists; when `rs` is given the row is left open in it.
    bool ExisteRegistro(const QString& tabla, const QString& valorClave, const QString& campoClave,
                        Recordset* rs = nullptr, int tipo = 8, const QString& condicion = QString());

    // SQL literal of a value: marker "'" → quoted text with quotes doubled
    // (a date value → 'yyyy-mm-ddThh:mm:ss', read alike by every server language); "@" → a bare number, raising
    // vb::ErrorVB(13) for anything that is not a number (blank text → NULL).
    // Null → NULL. Any other marker raises vb::ErrorVB(5).
    QString ValorSQL(const QVariant& valor, const QString& marcador) const;

private:
    // The open engine, or null with "no connection" added to `errores`.
    MotorBD* motorOError(Errores& errores);
    // The rows of a query, or the first error raised as vb::ErrorVB.
    std::shared_ptr<DatosResultado> consultarOLevantar(const QString& sql, const QVector<QVariant>& parametros);
    // The count of a forward read, asked while it is open: it leaves the
    // error collection as it was unless it fails.
    long contarAdelante(const QString& sql, const QVector<QVariant>& parametros);
    // SELECT `campo` (every column when `todas`) FROM `tabla` WHERE `campoClave` =
    // the bound key [AND condition] into `rs`, by the matching rule of the keyed reads.
    bool buscarPorClave(bool todas, const QString& campo, const QString& tabla, const QString& valorClave,
                        const QString& campoClave, int tipo, const QString& condicion, Recordset& rs);

    struct Estado;
    std::unique_ptr<Estado> d_;
    Conexion conexion_;
    friend class Conexion;
};
