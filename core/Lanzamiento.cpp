/*
 * Translates between launch strings and their separate values, in both directions.
 * LeerParametrosLanzamiento walks a table of keys and lets LeerClaveLanzamiento cut each value out
 * of the text, while ArmarCadenaLanzamiento writes the text for another module. Reading does not
 * depend on the order of the items except where one key is the beginning of another. The functions
 * keep no state between calls.
 */
#include "core/Lanzamiento.h"

#include "core/Recorte.h"

namespace {
// Takes its own copy, because remove changes the string in place and callers pass values they
// still need.
QString limpiar(QString valor) { return SinBlancos(valor.remove('=')); }

const QString kParametroAdicional = QStringLiteral("@ParametroAdicional");
}  // namespace

bool LeerClaveLanzamiento(const QString& cadena, const QString& clave, const QString& defecto,
                          const QString& previo, QString& valor) {
    const qsizetype p = cadena.indexOf(clave, 0, Qt::CaseInsensitive);
    if (p < 0) {
        // The default serves only an absent key. An item that is present but empty, such as
        // "@Caja=;", gives an empty value and not "1".
        valor = defecto;
        return true;
    }
    const qsizetype desde = p + clave.size();
    const qsizetype e = cadena.indexOf(';', p);
    qsizetype n = e < 0 ? -1 : e - desde;
    if (n < 0) {
        if (clave.compare(kParametroAdicional, Qt::CaseInsensitive) != 0) {
            valor = limpiar(previo);
            return false;
        }
        // Nothing ends the item, so as many characters as the key has are taken, or fewer when the
        // string ends sooner.
        n = clave.size();
    }
    // For "@Caja = 7;" the cut text is " = 7", which loses its "=" and then its blanks, leaving
    // "7".
    valor = limpiar(cadena.mid(desde, n));
    return true;
}

bool LeerParametrosLanzamiento(const QString& cadena, ParametrosLanzamiento& p) {
    struct Clave {
        const char* nombre;
        // A pointer to member lets one loop fill every field of the structure.
        QString ParametrosLanzamiento::*campo;
        const char* defecto;
    };
    // "@Usuario" also matches the start of "@UsuarioLogeado": the order of the
    // items in the string, not of this table, decides which one it reads.
    static const Clave claves[] = {
        {"@ParametroAdicional", &ParametrosLanzamiento::parametroAdicional, ""},
        {"@Menu", &ParametrosLanzamiento::menu, ""},
        {"@Server", &ParametrosLanzamiento::servidor, ""},
        {"@DbName", &ParametrosLanzamiento::base, ""},
        {"@Usuario", &ParametrosLanzamiento::usuario, ""},
        {"@Password", &ParametrosLanzamiento::clave, ""},
        {"@UsuarioLogeado", &ParametrosLanzamiento::usuarioLogeado, ""},
        {"@Caja", &ParametrosLanzamiento::caja, "1"},
    };
    bool todas = true;
    for (const Clave& c : claves) {
        QString& destino = p.*(c.campo);
        QString leido;
        // The compound assignment evaluates its right side even after a failure, so later keys are
        // still read; "&&" would stop at the first one.
        todas &= LeerClaveLanzamiento(cadena, QLatin1String(c.nombre), QLatin1String(c.defecto), destino, leido);
        destino = leido;
    }
    return todas;
}

QString ExtraerServidor(const QString& servidor) {
    const qsizetype barra = servidor.indexOf('/');
    QString s = barra < 0 ? servidor : servidor.mid(barra + 1);
    // The port is looked for after the slash has been handled, so a ":" in the part before the
    // slash does not cut the server name.
    const qsizetype puerto = s.indexOf(':');
    if (puerto >= 0) s.truncate(puerto);
    return s;
}

QString ArmarCadenaLanzamiento(const DatosLanzamiento& d) {
    // "@usuario" must stay ahead of "@UsuarioLogeado": the reader takes the first match, and the
    // longer key would otherwise answer for the shorter one. "@Menu" is not written, so a module
    // reading this text gets its default for it.
    return QStringLiteral(" ; @server=") + d.servidor + QStringLiteral("; @dbname=") + d.base +
           QStringLiteral("; @usuario=") + d.usuario + QStringLiteral("; @Password=") + d.clave +
           QStringLiteral("; @ParametroAdicional=") + d.parametro + QStringLiteral("; ") + d.token +
           QStringLiteral(" ; @UsuarioLogeado = ") + d.usuarioLogeado + QStringLiteral("; @Caja=") + d.caja +
           QStringLiteral(";");
}
