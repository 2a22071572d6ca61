#pragma once
// Settings that stand in for values the original program had built in (the
// statistics login, the launch token, the import password, keys of outside
// services) and the ODBC driver that reaches SQL Server. They live in an INI file in the user's
// configuration folder, never in the database; a setting that was never
// written reads as its shipped default.

#include <QString>

class Ajustes {
public:
    // The stored value, or the shipped default of a known key ("" for others).
    static QString valor(const QString& clave);
    static void fijar(const QString& clave, const QString& valor);
    static QString defecto(const QString& clave);
    // Path of the settings file.
    static QString archivo();
};
