// The print preview of the extended grid: the page, and QvDbGridM's
// VistaPreviaGrid, PreviaFinal, getCabeceraHTML and ColorARGB.

#include "gridext/VistaPreviaGrid.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "gridext/QvDbGridM.h"
#include "platform/Bombeo.h"
#include "platform/Sistema.h"
#include "platform/Texto1252.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ModeloFlexGrid.h"
#include "platform/ui/WebBrowser.h"
#include "platform/vb.h"

#include <QHash>

namespace {
const QString kProducto = QStringLiteral("Orvalis");
constexpr int kVistaPrevia = 7;

// The opening text of a cell: the two system colours the colour text cannot
// turn into a real colour get theirs.
QString aperturaCelda(const QString& color) {
    if (color == QLatin1String("#050000")) return QStringLiteral("<TD bgcolor='white' > ");
    if (color == QLatin1String("#0F0000")) return QStringLiteral("<TD bgcolor='#F2F3F1' > ");
    return QStringLiteral("<TD bgcolor='") + color + QStringLiteral("' > ");
}

}  // namespace

QString NombreArchivoPrevia(const QDateTime& m) {
    const QDate d = m.date();
    const QTime t = m.time();
    QString nombre = QStringLiteral("C");
    for (int n : {d.day(), d.month(), d.year(), t.hour(), t.minute(), t.second()}) nombre += QString::number(n);
    return nombre + QStringLiteral(".htm");
}

QString CabeceraHTML(const QString& titulo, bool conMarcos, const QString& producto, const QDate& hoy) {
    const QString q2 = QStringLiteral("\"\"");
    QString h = QStringLiteral("<HTML>") + QStringLiteral("<HEAD>");
    h += QStringLiteral("<META NAME=") + q2 + QStringLiteral("; GENERATOR; ") + q2 + QStringLiteral("; CONTENT = ") + q2 +
         producto + q2 + QStringLiteral(" > ");
    h += QStringLiteral("<META HTTP-EQUIV=") + q2 + QStringLiteral("Content-Type") + q2 + QStringLiteral("; CONTENT = ") +
         q2 + QStringLiteral("; Text / html; Charset = iso - 8859 - 1; ") + q2 + QStringLiteral(" > ");
    h += QStringLiteral("<!-- Generado por Tessaro - ") + hoy.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("-->");
    h += QStringLiteral("<TITLE> ") + titulo + QStringLiteral("</TITLE>");
    h += QStringLiteral("<LINK REL ='stylesheet' TYPE='text/css' HREF='Style_Tessaro.css' TITLE='Style'>");
    h += QStringLiteral("</HEAD>");
    if (!conMarcos) h += QStringLiteral("<BODY>");
    return h;
}

QString ColorHTML(const QString& color) {
    bool ok = false;
    const qlonglong n = color.trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > UINT32_MAX)
        throw vb::ErrorVB(vb::ErrTiposIncompatibles, QStringLiteral("No coinciden los tipos"));
    const QString h = (QStringLiteral("00000") + QString::number(quint32(n), 16).toUpper()).right(6);
    return QLatin1Char('#') + h.mid(4, 2) + h.mid(2, 2) + h.mid(0, 2);
}

QStringList LineasPrevia(const ModeloFlexGrid& grilla, const QString& cabecera) {
    QStringList lineas = {cabecera, QStringLiteral("<TABLE Border=0.5>")};
    lineas.reserve(2 + grilla.Rows() * qMax(2, grilla.Cols()) + 3);
    // A grid has few colours: each opening text is worked out once.
    QHash<long, QString> aperturas;
    const QString cierre = QStringLiteral(" </TD>");
    for (int i = 0; i < grilla.Rows(); ++i) {
        lineas << QStringLiteral("<TR>");
        for (int j = 1; j <= grilla.Cols() - 2; ++j) {
            const long color = grilla.CellBackColorEn(i, j);
            auto apertura = aperturas.constFind(color);
            if (apertura == aperturas.constEnd())
                apertura = aperturas.insert(color, aperturaCelda(ColorHTML(QString::number(color))));
            lineas << *apertura + texto1252::html(grilla.TextMatrix(i, j)) + cierre;
        }
        lineas << QStringLiteral("</TR>");
    }
    lineas << QStringLiteral("</TABLE>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return lineas;
}

QString QvDbGridM::getCabeceraHTML(const QString& Titulo, bool blnWithFrames) const {
    return CabeceraHTML(Titulo, blnWithFrames, kProducto, gSistema().Ahora().date());
}

QString QvDbGridM::ColorARGB(const QString& Color) const { return ColorHTML(Color); }

void QvDbGridM::VistaPreviaGrid(FlexGrid& Grid) {
    QString ruta;
    QStringList lineas;
    // Each step under the shared error box, without a routine name: 4 runs it
    // again, 5 goes on with the next, anything else ends the preview.
    const auto paso = [](const std::function<void()>& accion) {
        return PasoVigilado(QString(), accion) != FinPaso::Salir;
    };
    if (!paso([&] { ruta = gConversor().ConBarra(gSistema().CarpetaTemporal()) + NombreArchivoPrevia(gSistema().Ahora()); }))
        return;
    if (!paso([&] { WebBrowser1->Navigate(QStringLiteral("about:blank")); })) return;
    // The colours are read by row and column: walking the current cell through
    // the grid would raise its cell events once per cell, and leave the grid
    // scrolled to its last cell with the user's place lost.
    if (!paso([&] { lineas = LineasPrevia(*Grid.modelo(), getCabeceraHTML(QStringLiteral("Detalle"), false)); })) return;
    if (!paso([&] {
            if (!texto1252::escribirLineas(ruta, lineas, true))
                throw vb::ErrorVB(75, QStringLiteral("No se pudo escribir la vista previa «%1».").arg(ruta));
        }))
        return;
    if (!paso([&] {
            WebBrowser1->Navigate(ruta);
            WebBrowser1->setVisible(true);
        }))
        return;
    paso([&] { PreviaFinal(); });
}

void QvDbGridM::PreviaFinal() {
    platform::bombearMensajes();
    try {
        WebBrowser1->ExecWB(kVistaPrevia, 0);
    } catch (const vb::ErrorVB&) {
        platform::bombearMensajes();
        platform::bombearMensajes();
        WebBrowser1->ExecWB(kVistaPrevia, 0);
    }
}
