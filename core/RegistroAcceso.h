#pragma once
// The access log "Control_Acceso": one entry row per start-up naming the
// machine, the user, the program and the user's menu task, and the exit time
// written into the run's row at the end of the run.

#include <QString>
#include <QVector>

// How the log treats a program of the suite that is registered differently.
struct AliasAcceso {
    enum class Tipo {
        Renombrar,    // the suite's menu knows the program under `nombreMenu`
        SinConsulta,  // the row is written with an empty task
        SinFila,      // no row is written
    };
    QString programa;
    Tipo tipo;
    QString nombreMenu;
};

// The suite's programs that the log treats differently (names in any letter case).
const QVector<AliasAcceso>& AliasAccesoSuite();

// Writes the entry row for `proceso` ("" for this program) and keeps its id in
// gIdAcceso; every failing step is passed over, and a failed insert (reported
// by the batch runner) leaves gIdAcceso as it was.
void RegistrarAcceso(const QString& proceso, const QVector<AliasAcceso>& alias = AliasAccesoSuite());

// Writes the exit time into the row gIdAcceso when it has none yet; a failure
// is shown with the error's description.
void RegistrarEgreso();
