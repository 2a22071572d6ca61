#pragma once
// The two queries of the agenda tab, built from its filters with every value
// bound: the events tied to an equipment, and the equipment whose next
// service falls due in the same range.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

struct FiltrosAgenda {
    QString desde, hasta;   // day/month/year as typed; blank stands for today (to-date of the
                            // due services: 31/12/2050); a text that is no date bounds nothing
    QString cuenta;         // compared as typed
    QString tarea;          // fitted to 4
    QString equipo;         // fitted to 25
    QStringList personas;   // the events whose PARA or USUARIO is one of them
    QList<int> prioridades; // none: every priority
};

struct ConsultaAgenda {
    QString sql;
    QVector<QVariant> parametros;
};

// The events: the agenda's columns, the equipment's Descripcion and the names
// of the account, task and status (NombreCuenta, NombreTarea, NombreEstado;
// Null when none), ordered by FECHAHORA.
ConsultaAgenda ConsultaNovedades(const FiltrosAgenda& f, const QDate& hoy);
// The equipment due for a service in the range (each bound covering its whole
// day), not suspended, of the account when given, with the account's name
// (NombreCuenta); ordered by the next service.
ConsultaAgenda ConsultaVencimientos(const FiltrosAgenda& f, const QDate& hoy);
