#pragma once
// An address box of the map window: a text box that reports when it has
// received the focus, after its own handling of it (so a selection made by the
// receiver is the one that stays).

#include "platform/ui/CajaTexto.h"

class CajaDireccion : public CajaTexto {
    Q_OBJECT
public:
    using CajaTexto::CajaTexto;

signals:
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* evento) override {
        CajaTexto::focusInEvent(evento);
        emit GotFocus();
    }
};
