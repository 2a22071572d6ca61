#pragma once
// Date-range control: a list of named periods and two date boxes, from and to.
// Picking a period fills both boxes; the user may also type the dates. The host
// reads the range from Fh_Desde and Fh_Hasta, always "dd/mm/yyyy" text.

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

class FhOcx : public QWidget {
    Q_OBJECT
public:
    // Starts with "Fecha" shown and both boxes and both range texts empty.
    explicit FhOcx(QWidget* parent = nullptr);

    QString Fh_Desde;             // from-date as text
    QString Fh_Hasta;             // to-date as text
    QString PeriodoSeleccionado;  // trimmed name of the last period computed

    // Shows the named period in the list (matched ignoring case and outer
    // blanks; an unknown name leaves the list as it is) without computing it.
    void ComboText(const QString& Periodo);
    // Copies Fh_Desde and Fh_Hasta into the boxes.
    void MostrarFechas();
    // "" when fecha is not a date, else its weekday, Sunday "1" to Saturday "7".
    static QString fDiaSem(const QString& fecha);
    // The last day of month Mes of year Anio; raises vb::ErrorVB when they make no date.
    static qint16 fUltimoDiaDelMes(const QString& Mes, const QString& Anio);
    // Shows the period (unless "") and each given date that is valid in its box,
    // then hands both boxes to Fh_Desde and Fh_Hasta.
    void CargarPeriodo(const QString& Periodo, const QString& FechaD, const QString& FechaH);
    // Paints the background; 0 stands for the button-face system colour and is
    // handed back as &H8000000F. Other values are OLE colours (&H00BBGGRR, or a
    // system colour with the high bit set).
    void DefineColorFondo(quint32& Color);
    // Copies both boxes into Fh_Desde and Fh_Hasta, without checking them.
    void txtFechas_LostFocus(int Index);

    QComboBox* CmbComboFH() const;
    QLineEdit* txtFechas(int Index) const;  // 0 from-box, 1 to-box
    QLabel* Label2() const;
    QWidget* PicFondo() const;

    // Where "today" comes from; an empty clock means the workstation's date.
    using Reloj = std::function<QDate()>;
    static void fijarReloj(Reloj reloj);

public slots:
    // Computes the listed period into Fh_Desde and Fh_Hasta and shows it; run
    // whenever the user picks a period, the same one again included.
    void CmbComboFH_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void UserControl_Initialize();
    void txtFechas_GotFocus(int Index);
    void txtFechas_KeyDown(int Index);
    void txtFechas_KeyPress(int Index, int& KeyAscii);
    void FiltrarTecla(int& KeyAscii) const;
    void NavegarCampos();
    void aviso(int Index, const QString& texto);
    void periodoMes(const QDate& dia);
    void copiarCajas();
    static QDate hoy();

    QWidget* fondo_;
    QComboBox* periodos_;
    QLineEdit* fechas_[2];
    QLabel* hasta_;
};
