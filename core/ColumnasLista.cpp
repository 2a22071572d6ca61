#include "core/ColumnasLista.h"

#include "core/Globales.h"
#include "core/Recorte.h"
#include "platform/db/AccesoDatos.h"
#include "platform/ui/Conversor.h"
#include "platform/vb.h"

#include <QTreeWidget>

namespace {
constexpr int kTwipsPorPixel = 15;

// The control's type as the settings table names it.
QString tipoControl(const QWidget& control) {
    if (qobject_cast<const QTreeWidget*>(&control)) return QStringLiteral("ListView");
    return QString::fromLatin1(control.metaObject()->className());
}

QString nombreVentana(const QWidget& ventana) {
    return ventana.objectName().isEmpty() ? QString::fromLatin1(ventana.metaObject()->className())
                                          : ventana.objectName();
}

// The saved whole number of the first control named `control` that has a row;
// false when none has one or the row does not hold a whole number.
bool leerAjuste(const QWidget& ventana, const QString& control, const QString& campo, const QString& propiedad,
                long& valor, const QWidget*& hallado) {
    for (const QWidget* c : ventana.findChildren<const QWidget*>()) {
        if (c->objectName().compare(control, Qt::CaseInsensitive) != 0) continue;
        try {
            AccesoDatos& acceso = gAccesoDatos();
            Conversor& conv = gConversor();
            const auto literal = [&](const QString& v) { return acceso.ValorSQL(conv.Recortar(v, 50), "'"); };
            const QString sql = QStringLiteral("SELECT * FROM TA_CONFIG_FORM with(nolock) WHERE FORMULARIO = ") +
                                literal(nombreVentana(ventana)) + QStringLiteral(" AND USUARIO = ") +
                                literal(gUsuarioLogeado) + QStringLiteral(" AND TIPOOBJETO = ") +
                                literal(tipoControl(*c)) + QStringLiteral(" AND NOMBRE = ") +
                                literal(c->objectName()) + QStringLiteral(" AND DATAFIELD = ") + literal(campo) +
                                QStringLiteral(" AND PROPIEDAD = ") + literal(propiedad) +
                                QStringLiteral(" ORDER BY id");
            Recordset rs;
            acceso.AbrirConsulta(sql, rs, 0, 1);
            const bool hay = !rs.EOF();
            const QString texto = hay ? SinBlancos(conv.SinNulo(rs.valor(QStringLiteral("Valor")))) : QString();
            acceso.CerrarRecordset(rs);
            if (!hay) continue;
            bool esNumero = false;
            const double numero = texto.toDouble(&esNumero);
            if (!esNumero) return false;
            valor = vb::CLng(numero);
            hallado = c;
            return true;
        } catch (const vb::ErrorVB&) {
            continue;
        }
    }
    return false;
}
}  // namespace

int IndiceColumna(const QString& titulo, const QTreeWidget& lista) {
    const QString buscado = SinBlancos(titulo);
    const int columnas = lista.columnCount();
    for (int i = 0; i < columnas; ++i) {
        if (SinBlancos(lista.headerItem()->text(i)).compare(buscado, Qt::CaseInsensitive) == 0) return i + 1;
    }
    return columnas + 1;
}

long LeerAnchoColumna(const QWidget& ventana, const QString& control, const QString& campo, long defecto) {
    long ancho = 0;
    const QWidget* hallado = nullptr;
    if (!leerAjuste(ventana, control, campo, QStringLiteral("ColWidth"), ancho, hallado)) return defecto;
    // A width that does not fit the control would hide the others.
    const long propio = long(hallado->width()) * kTwipsPorPixel;
    if (ancho > propio) {
        ancho = vb::CLng(propio / 3.0);
        if (ancho < 1) ancho = 10;
    }
    return ancho;
}

long LeerPosicionColumna(const QWidget& ventana, const QString& control, const QString& campo, long defecto) {
    long posicion = 0;
    const QWidget* hallado = nullptr;
    return leerAjuste(ventana, control, campo, QStringLiteral("ColPosition"), posicion, hallado) ? posicion : defecto;
}
