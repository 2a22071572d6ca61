/*
 * Freezes a widget's updates for the object's lifetime and thaws them only if it froze them
 * itself.
 */
#include "platform/ui/PinturaEspaciada.h"

PinturaEspaciada::PinturaEspaciada(QWidget* widget, int cadaMs) : cadaMs_(cadaMs) {
    reloj_.start();
    if (!widget || !widget->updatesEnabled()) return;
    widget_ = widget;
    widget_->setUpdatesEnabled(false);
}

PinturaEspaciada::~PinturaEspaciada() {
    if (widget_) widget_->setUpdatesEnabled(true);
}
