/*
 * Asks for server, database, user and password in a modal dialog and hands them back as a
 * DatosLogin. PedirIngreso runs the whole exchange: it builds the dialog from the given data,
 * shows it, and copies the fields back only when it was accepted.
 */
#include "core/DialogoIngreso.h"

#include "platform/db/AccesoDatos.h"
#include "platform/ui/Mensajes.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The parent owns the edit, so nobody deletes it by hand.
QLineEdit* caja(QWidget* padre, const char* nombre, const QString& texto) {
    auto* c = new QLineEdit(texto, padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}
}  // namespace

DialogoIngreso::DialogoIngreso(const DatosLogin& datos, QWidget* padre) : QDialog(padre) {
    setObjectName("FrmIngreso");
    setWindowTitle(QStringLiteral("Conectar a la base de datos"));
    // Trimming serves only the test for blank: "  " is replaced by the default, but a server given
    // with blanks around it is shown unchanged.
    txtServidor_ = caja(this, "txtServidor", datos.servidor.trimmed().isEmpty() ? QStringLiteral("sqlite") : datos.servidor);
    txtBase_ = caja(this, "txtBase", datos.base.trimmed().isEmpty() ? QStringLiteral("demo.db") : datos.base);
    txtUsuario_ = caja(this, "txtUsuario", datos.usuario);
    txtClave_ = caja(this, "txtClave", datos.clave);
    txtClave_->setEchoMode(QLineEdit::Password);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    botones->button(QDialogButtonBox::Ok)->setObjectName("cmdAceptar");
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    botones->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancelar");
    // The button box only emits signals; without these two connections neither button would close
    // the dialog.
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* forma = new QFormLayout(this);
    forma->addRow(QStringLiteral("Servidor:"), txtServidor_);
    forma->addRow(QStringLiteral("Base de datos:"), txtBase_);
    forma->addRow(QStringLiteral("Usuario:"), txtUsuario_);
    forma->addRow(QStringLiteral("Contraseña:"), txtClave_);
    forma->addRow(botones);
    setMinimumWidth(360);
    (datos.usuario.trimmed().isEmpty() ? txtUsuario_ : txtServidor_)->setFocus();
}

DatosLogin DialogoIngreso::datos() const {
    // The values are positional, so their order must match the members of DatosLogin. Texts are
    // returned as typed, untrimmed.
    return {txtServidor_->text(), txtBase_->text(), txtUsuario_->text(), txtClave_->text()};
}

bool PedirIngreso(DatosLogin& datos) {
    DialogoIngreso dialogo(datos);
    // On any other outcome `datos` stays as it was, without even the defaults shown in the fields.
    if (Mensajes::MostrarModal(&dialogo) != QDialog::Accepted) return false;
    datos = dialogo.datos();
    return true;
}
