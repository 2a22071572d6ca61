#pragma once
// The login prompt that a connection shows when it lacks its server or user:
// server, database, user and password, the embedded engine and the demo
// database offered when none is given.

#include <QDialog>

struct DatosLogin;
class QLineEdit;

class DialogoIngreso : public QDialog {
    Q_OBJECT
public:
    explicit DialogoIngreso(const DatosLogin& datos, QWidget* padre = nullptr);
    // The values as the user left them.
    DatosLogin datos() const;

private:
    QLineEdit* txtServidor_;
    QLineEdit* txtBase_;
    QLineEdit* txtUsuario_;
    QLineEdit* txtClave_;
};

// Shows the prompt modally over `datos`; false when the user cancels.
bool PedirIngreso(DatosLogin& datos);
