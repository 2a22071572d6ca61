#pragma once
// The ODBC connection string of a connection, and keeping its password out of
// any text the program keeps or shows.

#include <QString>

// What an ODBC connection is opened with.
struct DatosConexionOdbc {
    QString driver;    // the driver's registered name ("FreeTDS", "SQL Server" …)
    QString servidor;  // host, host\instance or host,port, as the driver takes it
    QString base;
    QString usuario;
    QString clave;
};

// An attribute value as written in a connection string: as it is when it is
// plain, else between braces with each "}" doubled, so that no value can end
// its attribute early and add others (";DRIVER=…", "PWD=…").
QString valorOdbc(const QString& valor);

// "DRIVER={driver};SERVER=…;DATABASE=…;UID=…;PWD=…;" with each value written
// by valorOdbc (the driver's name always between braces).
QString cadenaConexionOdbc(const DatosConexionOdbc& datos);

// What a hidden password shows.
inline const QString kClaveOculta = QStringLiteral("****");

// `texto` with the value of every password item of a connection string in it
// ("PWD=…;", "Password=…;", "@Password=…;", a value between braces whole)
// replaced by "****". Only there: the same characters elsewhere in the text
// are not the password (a password "x" leaves "exist" alone).
QString ocultarClave(const QString& texto);
