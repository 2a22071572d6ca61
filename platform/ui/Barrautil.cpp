/*
 * Builds a row of tool buttons from one table and turns a click or a key into an action name. The
 * same table drives the constructor, the lookup, the style and the key search. Clicks and keys
 * both end in informar, which emits Accion only while the button is enabled. No pointers to the
 * buttons are kept: boton finds them again by object name.
 */
#include "platform/ui/Barrautil.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {
struct Boton {
    const char* accion;
    const char* texto;
    QStyle::StandardPixmap icono;
    int tecla;  // the suite's key code, 0 for none
};

// In the order they stand on the bar.
constexpr Boton kBotones[] = {
    {"NUEVO", "Nuevo", QStyle::SP_FileIcon, 114},
    {"GRABAR", "Grabar", QStyle::SP_DialogSaveButton, 113},
    {"BORRAR", "Borrar", QStyle::SP_TrashIcon, 115},
    {"CANCELAR", "Cancelar", QStyle::SP_DialogCancelButton, 0},
    {"CONSULTAR", "Consultar", QStyle::SP_FileDialogContentsView, 116},
    {"PLANILLA", "Planilla", QStyle::SP_FileDialogDetailedView, 117},
    {"REPORTE", "Reporte", QStyle::SP_FileDialogInfoView, 118},
    {"CERRAR", "Cerrar", QStyle::SP_DialogCloseButton, 0},
};

constexpr int kEsc = 27;

// "NUEVO" gives "cmdNuevo". The constructor names the buttons with this and boton searches by it,
// so a button renamed later is no longer found.
QString nombreBoton(const char* accion) {
    const QString a = QString::fromLatin1(accion);
    return QStringLiteral("cmd") + a.left(1) + a.mid(1).toLower();
}
}  // namespace

Barrautil::Barrautil(QWidget* padre) : QWidget(padre) {
    setObjectName("Barrautil1");
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    capa->setSpacing(2);
    for (const Boton& b : kBotones) {
        auto* boton = new QToolButton(this);
        boton->setObjectName(nombreBoton(b.accion));
        QString texto = QString::fromUtf8(b.texto);
        // Function key codes run on from 112 for F1, so 114 - 111 gives "Nuevo F3".
        if (b.tecla) texto += QStringLiteral(" F%1").arg(b.tecla - 111);
        else if (QByteArray(b.accion) == "CANCELAR") texto += QStringLiteral(" Esc");
        boton->setText(texto);
        boton->setIcon(style()->standardIcon(b.icono));
        boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // A click leaves the focus in the box being edited.
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setEnabled(false);
        const QString accion = QString::fromLatin1(b.accion);
        connect(boton, &QToolButton::clicked, this, [this, accion] { informar(accion); });
        capa->addWidget(boton);
    }
    capa->addStretch(1);
    // Comes after the loop because setStyleBar looks up all the buttons, which must exist by then.
    setStyleBar(estilo_);
}

QToolButton* Barrautil::boton(const QString& accion) const {
    for (const Boton& b : kBotones) {
        if (accion.compare(QLatin1String(b.accion), Qt::CaseInsensitive) == 0)
            return findChild<QToolButton*>(nombreBoton(b.accion), Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

bool Barrautil::habilitado(const char* accion) const { return boton(QString::fromLatin1(accion))->isEnabled(); }

void Barrautil::habilitar(const char* accion, bool v) { boton(QString::fromLatin1(accion))->setEnabled(v); }

void Barrautil::setStyleBar(int estilo) {
    estilo_ = estilo;
    for (const Boton& b : kBotones) boton(QString::fromLatin1(b.accion))->setAutoRaise(estilo != 0);
}

// The action must be one of the table's, since boton gives nullptr for any other text.
void Barrautil::informar(const QString& accion) {
    if (boton(accion)->isEnabled()) emit Accion(accion);
}

void Barrautil::ProcesarTecla(int KeyCode) {
    if (KeyCode == kEsc) {
        informar(cancelarenabled() ? QStringLiteral("CANCELAR") : QStringLiteral("CERRAR"));
        return;
    }
    for (const Boton& b : kBotones) {
        // Code 0 stands for no key, so a KeyCode of 0 must not match CANCELAR or CERRAR.
        if (b.tecla && b.tecla == KeyCode) return informar(QString::fromLatin1(b.accion));
    }
}
