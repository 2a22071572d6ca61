#pragma once
// The date dialog: a month calendar on today's date. Enter or a double click
// on a day chooses it, Esc closes without a choice.

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;

class DialogoFecha : public QDialog {
    Q_OBJECT
public:
    explicit DialogoFecha(QWidget* padre = nullptr);

    QCalendarWidget* calendario() const { return calendario_; }
    // The chosen day as "dd/mm/yyyy"; "" unless the dialog was accepted.
    QString fechaElegida() const;

private:
    QCalendarWidget* calendario_;
    QPushButton* aceptar_;
    QPushButton* cancelar_;
};
