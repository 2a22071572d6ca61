#include "core/Secretos.h"

#include "core/Globales.h"
#include "platform/Ajustes.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/CadenaOdbc.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

QStringList clavesConocidas() {
    QStringList claves{gAccesoDatos().ClaveUsuario(), gAccesoEstadisticas().ClaveUsuario(),
                       Ajustes::valor(QStringLiteral("ClaveEstadisticas"))};
    claves.removeAll(QString());
    claves.removeDuplicates();
    // The longest first, so a password that holds another is hidden whole.
    std::sort(claves.begin(), claves.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return claves;
}
}  // namespace

QString SinClaves(const QString& texto) {
    QString r = ocultarClave(texto);
    for (const QString& clave : clavesConocidas()) {
        // Standalone only: a password never hides the same characters inside a longer word or number.
        const QRegularExpression suelta(QStringLiteral("(?<![\\w])") + QRegularExpression::escape(clave) +
                                        QStringLiteral("(?![\\w])"));
        r.replace(suelta, kClaveOculta);
    }
    return r;
}
