/*
 * Dresses a window in two independent parts, icon and toolbars, then lets pending events run.
 */
#include "core/EstiloFormulario.h"

#include "core/Globales.h"
#include "platform/Bombeo.h"

#include <QDir>
#include <QIcon>
#include <QWidget>

void AplicarEstiloFormulario(QWidget& ventana) {
    if (ventana.windowIcon().isNull()) {
        const QIcon icono(QDir::current().filePath(QStringLiteral("quorvel.ico")));
        if (!icono.isNull()) ventana.setWindowIcon(icono);
    }
    // The MDI frame, known by its meta-object class name, leaves here and so skips the message
    // pass too.
    if (QString::fromLatin1(ventana.metaObject()->className()).compare(QStringLiteral("FRMMDI"), Qt::CaseInsensitive) ==
        0)
        return;
    for (const char* nombre : {"Barrautil1", "TBarRep1", "Util0011"}) {
        // The search is recursive, so toolbars nested inside other widgets are found as well.
        for (QWidget* barra : ventana.findChildren<QWidget*>()) {
            if (barra->objectName().compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
                barra->setProperty("StyleBar", gEstiloBarra);
        }
    }
    platform::bombearMensajes();
}
