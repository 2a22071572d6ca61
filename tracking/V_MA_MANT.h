#pragma once
// The next planned service of one equipment: its date and type, from the hours
// of use per day and the last service, stored in "V_MA_MANTENIMIENTOS" and in
// its mirror, with every statement and its outcome appended to the
// maintenance log (inside a caller's batch, once the batch has committed: see
// LoteCalculo). The routine shows its own message boxes and traps nothing:
// a raised error (a last-service date that is no date, a database read that
// fails, a log that cannot be written) reaches the caller.

#include <QString>
#include <QDateTime>
#include <QVariant>
#include <functional>

// The pending UPDATE of "V_MA_MANTENIMIENTOS": the statement up to the end of
// its SET list, and its WHERE clause. Each calculation starts them afresh.
extern QString SqlUpdatePendiente;
extern QString SqlWherePendiente;

// The number a text starts with, as hours of use are read: leading blanks
// skipped, an optional sign, digits with at most one "."; the first other
// character ends it ("8,5" is 8, "1 2" is 1, "1e1" is 1); 0 when none.
double LeerHorasDeUso(const QString& texto);

// What the rule table gives for hours of use a day (as text), a last-service
// date (as text, "" when none) and a last type. `ahora` is asked only for a
// "PEM" without a date. A recognised type with a base that is no date raises
// vb::ErrorVB(13); an unrecognised type gives an empty date and type.
struct ProximoServicio {
    enum Estado { Calculado, HorasCero, FueraDeBanda } estado = Calculado;
    QString fecha;  // "dd/mm/yyyy[ hh:mm:ss]", "" when none
    QString tipo;
};
ProximoServicio ProximoSegunReglas(double horas, const QString& base, const QString& tipo,
                                   const std::function<QDateTime()>& ahora);

// Adds one column to the pending statement. With Reiniciar the statement
// restarts for the equipment `Codigo` (fitted to 25 characters). A blank
// column name adds nothing. The value's literal is ValorSQL's with the quote
// mark `Comilla` (a Null value gives NULL). The separator before the column is
// "" right after "SET" or a ",", else ", ".
void AgregarCampoUpdate(const QString& NombreCampo, const QVariant& ValorCampo, const QString& Comilla,
                        bool Reiniciar, const QString& Codigo);

// "MantenimientosLog.log" in the program folder.
QString RutaLogMantenimiento();
// Appends one entry (the text and CR LF, Windows-1252), opening and closing the
// file for it. Raises vb::ErrorVB(75) when the log cannot be written.
void GrabarLogMantenimiento(const QString& texto);

// A caller that holds the calculation's writes in a transaction of its own.
class LoteCalculo {
public:
    virtual ~LoteCalculo() = default;
    // Before each message box the calculation shows: the transaction ends
    // there, so that none waits on a user reading a box.
    virtual void antesDeAviso() = 0;
    // A log entry of the calculation, to be written once the transaction
    // that holds its writes has committed.
    virtual void registrar(const QString& entrada) = 0;
    // Asked after a write failed: whether the engine ended the transaction on
    // its own, undoing it. The calculation then stops there, logging and
    // showing nothing: the caller runs the equipment again.
    virtual bool perdido() = 0;
};
// The batch the calculations run in from now on (none when null).
void FijarLoteCalculo(LoteCalculo* lote);

// Recomputes and stores the next service of the equipment `Codigo` (trimmed)
// whose last service type is `Tipo` (trimmed). Every caller passes
// SoloRecalcular True and Fecha, Extra and Horas empty; Horas, when it reads as
// a number other than 0, stands in for the row's HsDiario.
void CalcularProximoMantenimiento(const QString& Codigo, const QString& Tipo, bool SoloRecalcular,
                                  const QString& Fecha, const QString& Extra, const QString& Horas);
