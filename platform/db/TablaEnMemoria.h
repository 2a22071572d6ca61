#pragma once
// A table a reader keeps in memory whole, which the source connection's
// statements read in place through an SQLite virtual table: loading it costs
// no copy of its rows, and a statement that reads a few rows reads only those.

#include <QStringList>
#include <memory>

struct sqlite3;
struct sqlite3_context;

class TablaEnMemoria {
public:
    virtual ~TablaEnMemoria() = default;
    // The column names as the file gives them (made unique by the connection).
    virtual QStringList nombres() const = 0;
    virtual qint64 filas() const = 0;
    // Sets the value of one cell as the statement's result: nothing for a Null.
    virtual void valor(qint64 fila, int columna, sqlite3_context* contexto) const = 0;
};

// The virtual-table module of one in-memory database: registered once, then
// each table is created with crear.
class ModuloEnMemoria {
public:
    explicit ModuloEnMemoria(sqlite3* db);
    // Creates table `nombre` over `tabla` with the given SQL column list
    // (names already quoted and made unique); false when SQLite refuses it.
    bool crear(const QString& nombre, const QString& columnas, std::unique_ptr<TablaEnMemoria> tabla);

private:
    sqlite3* db_;
    std::unique_ptr<TablaEnMemoria> siguiente_;  // handed to the table being created
    QString columnas_;

    friend struct VirtualEnMemoria;
};
