/*
 * A month calendar in a dialog: activating a day or pressing Aceptar accepts, Cancelar rejects,
 * and fechaElegida turns the selected day into text once the dialog has closed.
 */
#include "platform/ui/DialogoFecha.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DialogoFecha::DialogoFecha(QWidget* padre) : QDialog(padre) {
    setObjectName("FrmFecha");
    setWindowTitle(QStringLiteral("Elegir fecha"));

    calendario_ = new QCalendarWidget(this);
    calendario_->setObjectName("calFecha");
    calendario_->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    // Comes after the locale, since a change of locale brings that locale's own first day of the
    // week.
    calendario_->setFirstDayOfWeek(Qt::Sunday);
    calendario_->setGridVisible(true);
    calendario_->setSelectedDate(QDate::currentDate());

    aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar_->setObjectName("cmdAceptar");
    // Keeps Enter for the calendar, whose activation accepts the day, instead of having it press a
    // button.
    aceptar_->setAutoDefault(false);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName("cmdCancelar");
    cancelar_->setAutoDefault(false);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(calendario_);
    todo->addLayout(botones);

    // The calendar reports Enter and a double click on a day as its activation.
    connect(calendario_, &QCalendarWidget::activated, this, &QDialog::accept);
    connect(aceptar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
    calendario_->setFocus();
}

// The calendar always starts with today selected, so the result has to be checked; otherwise a
// cancel would return today's date.
QString DialogoFecha::fechaElegida() const {
    return result() == QDialog::Accepted ? calendario_->selectedDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
