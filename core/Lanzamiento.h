#pragma once
// The launch parameter string: the text the suite hands each module on its
// command line (" ; @server=S; @dbname=D; @usuario=U; @Password=P; …"). The
// reader takes what this program needs from it; the writer builds it for the
// modules this program starts. Both keep the suite's exact rules, quirks
// included, because the sibling modules read and write the same text.

#include <QString>

// The eight values the start-up reads from a launch string.
struct ParametrosLanzamiento {
    QString parametroAdicional;  // "@ParametroAdicional"
    QString menu;                // "@Menu"
    QString servidor;            // "@Server"
    QString base;                // "@DbName"
    QString usuario;             // "@Usuario"
    QString clave;               // "@Password"
    QString usuarioLogeado;      // "@UsuarioLogeado"
    QString caja;                // "@Caja"
};

// Reads one key: the text after its first occurrence (any letter case) up to
// the next ";", every "=" removed, blanks trimmed; `defecto` when the key is
// absent. Without a following ";" the extraction fails (returns false) and
// `valor` becomes `previo` with its "=" removed and trimmed; only
// "@ParametroAdicional" then takes the 19 characters after the key instead.
bool LeerClaveLanzamiento(const QString& cadena, const QString& clave, const QString& defecto,
                          const QString& previo, QString& valor);

// Reads the eight keys in their fixed order into `p`, whose fields hold the
// previous values on entry. False when some key failed (see above); the other
// keys are read all the same.
bool LeerParametrosLanzamiento(const QString& cadena, ParametrosLanzamiento& p);

// The server to connect to from a launch value: the text after the first "/",
// cut before the first ":" ("GRUPO/SRV01:1433" gives "SRV01").
QString ExtraerServidor(const QString& servidor);

// The values a launch string carries to a started module.
struct DatosLanzamiento {
    QString servidor, base, usuario, clave, parametro, token, usuarioLogeado, caja;
};

// The launch string as the suite writes it, each value unchanged:
// " ; @server=S; @dbname=D; @usuario=U; @Password=P; @ParametroAdicional=A; T ; @UsuarioLogeado = L; @Caja=C;"
QString ArmarCadenaLanzamiento(const DatosLanzamiento& d);
