/*
 * Fills a new database with an agenda laid out around the date hoy: fixed events, one event of a
 * second unit and 40 drawn ones, then shared agendas, account alerts and a calendar reminder.
 * Events go through the caller's Insercion, the rest as SQL on the same base. One counter numbers
 * the fixed and the drawn events in turn, and the number of the event seven days ahead is kept for
 * the reminder, which is written last. Each draw advances the caller's Azar, so adding or removing
 * one changes the rows drawn after it.
 */
#include "db/Azar.h"
#include "db/BaseSqlite.h"
#include "db/DatosDemo.h"
#include "db/Filas.h"

#include <array>

namespace orvdb {

namespace {

struct EventoFijo {
    int dia;  // days from today
    int hora, minuto;
    const char* autor;
    const char* para;
    // Written as given, even beside an equipment code; the event with equipo 0 has no other source
    // for its account.
    int cuenta;
    int equipo;  // 0: no equipment
    // Need not be in the catalogue: one event uses task 5, which cargarCatalogos does not insert.
    int tarea;
    int estado;
    // 4 goes with status 9 and 1 to 3 with the others, here as in the drawn events.
    int prioridad;
    const char* detalle;
};

// Today's events cover every priority and every status; the logged-in demo user sees
// the ones DEMO wrote or received, and under "Todos" those of the users who share their
// agenda with DEMO (JUAN, LUIS, ANA), never MARTA's.
const EventoFijo kEventos[] = {
    {0, 8, 30, "DEMO", "JUAN", 10002, 245, 1, 1, 1,
     "Visita preventiva: revisar nivel de refrigerante y tensión de correas."},
    {0, 9, 45, "JUAN", "DEMO", 10001, 123, 2, 2, 2, "El cliente informa pérdida de aceite en el mástil."},
    {0, 11, 0, "DEMO", "", 10003, 17, 7, 1, 3,
     "Llamar al encargado de mantenimiento.\r\nConfirmar horario de ingreso a planta.\r\nLlevar sello mecánico de repuesto."},
    {0, 12, 0, "DEMO", "", 10007, 510, 5, 1, 3, "Tarea fuera del catálogo: revisar la hidrolavadora del club."},
    {0, 12, 30, "DEMO", "ANA", 10004, 311, 3, 3, 2, "Bomba hidráulica pedida al proveedor; demora estimada 10 días."},
    {0, 14, 0, "DEMO", "", 10004, 310, 1, 9, 4, "Service de 2do servicio realizado sin observaciones."},
    {0, 16, 15, "ANA", "DEMO", 10005, 402, 4, 1, 1, "Controlar horas: el grupo supera las 120.000 hs."},
    {0, 10, 0, "DEMO", "", 10001, 0, 2, 1, 2, "Consulta comercial sin equipo asociado."},
    {0, 17, 0, "MARTA", "", 10005, 403, 2, 2, 2, "Coordinar visita al molino."},
    {-1, 10, 0, "DEMO", "", 10004, 310, 1, 9, 4, "Visita de ayer, finalizada."},
    {3, 10, 0, "JUAN", "DEMO", 10005, 402, 1, 1, 1, "Volver a medir consumo del grupo."},
    {7, 9, 0, "DEMO", "", 10003, 17, 7, 1, 2, "Volver a medir horas de la bomba."},
};

const char* const kDetalles[] = {
    "Cambio de aceite y filtros.",
    "Revisión general y engrase.",
    "El cliente solicita presupuesto de repuestos.",
    "Control de horas de uso.",
    "Ajuste de frenos y revisión de neumáticos.",
    "Limpieza de radiador y control de nivel de refrigerante.",
    "Reclamo por ruido anormal en el motor.",
};

}  // namespace

// The equipment rows must already be in V_MA_MANTENIMIENTOS, since the drawn events take their
// accounts from there. The list equipos needs at least one code: with none, azar.entre(0, -1)
// would take a remainder by zero.
void cargarAgendaDemo(BaseSqlite& base, Insercion& insercion, Azar& azar, const QDate& hoy,
                      const QVector<int>& equipos) {
    // Raised before each use: the 12 fixed events get 1 to 12 and the drawn ones 13 to 52.
    int numeroUnidad1 = 0;
    QString numeroRecordatorio;
    for (const EventoFijo& f : kEventos) {
        Novedad n;
        n.fechaHora = diaHora(hoy.addDays(f.dia), QTime(f.hora, f.minuto));
        n.usuario = QString::fromUtf8(f.autor);
        n.para = QString::fromUtf8(f.para);
        n.cuenta = QString::number(f.cuenta);
        if (f.equipo) n.equipo = f.equipo;
        n.tarea = codigo4(f.tarea);
        n.estado = codigo4(f.estado);
        n.prioridad = f.prioridad;
        n.detalle = QString::fromUtf8(f.detalle);
        n.numero = ++numeroUnidad1;
        if (f.estado == 9) {
            // Built from the hour alone, so the 14:00 event runs from 14:00:00 to 15:10:00, in
            // step with the 01:10:00 below. A new event with status 9 should start on the hour and
            // before 23, or the end would read 24:10:00.
            n.inicio = QStringLiteral("%1:00:00").arg(f.hora, 2, 10, QLatin1Char('0'));
            n.fin = QStringLiteral("%1:10:00").arg(f.hora + 1, 2, 10, QLatin1Char('0'));
            n.tiempo = QStringLiteral("01:10:00");
        }
        insercion.novedad(n);
        // Relies on a single fixed event having dia 7; with several, the last would win.
        if (f.dia == 7) numeroRecordatorio = QString::number(n.numero);
    }

    // The second business unit numbers its own events.
    Novedad luis;
    luis.fechaHora = diaHora(hoy, QTime(11, 0));
    luis.usuario = QStringLiteral("LUIS");
    luis.cuenta = QStringLiteral("10005");
    luis.equipo = 402;
    luis.tarea = codigo4(1);
    luis.estado = codigo4(2);
    luis.prioridad = 1;
    luis.detalle = QStringLiteral("Relevamiento de equipos en planta Córdoba.");
    // The first unit also has an event 1, so a number identifies an event only together with its
    // unit.
    luis.numero = 1;
    luis.unidad = codigo4(2);
    insercion.novedad(luis);

    // A month of earlier and later events around today.
    const char* const autores[] = {"DEMO", "ANA", "JUAN"};
    const int estados[] = {1, 2, 3, 9};
    for (int i = 0; i < 40; ++i) {
        Novedad n;
        // Days run from 30 back to 14 ahead, and times from 08:00 to 17:45 in quarter hours.
        n.fechaHora = diaHora(hoy.addDays(azar.entre(-30, 14)), QTime(azar.entre(8, 17), 15 * azar.entre(0, 3)));
        n.usuario = QString::fromUtf8(azar.elegir(autores));
        // About 40 in 100 get a recipient, drawn from the same three names, so an event can be
        // addressed to its own author.
        n.para = azar.probabilidad(40) ? QString::fromUtf8(azar.elegir(autores)) : QString();
        n.equipo = equipos.at(azar.entre(0, int(equipos.size()) - 1));
        n.tarea = codigo4(azar.elegir(std::array{1, 2, 4, 7}));
        const int estado = azar.elegir(estados);
        n.estado = codigo4(estado);
        n.prioridad = estado == 9 ? 4 : azar.entre(1, 3);
        n.detalle = QString::fromUtf8(azar.elegir(kDetalles));
        n.numero = ++numeroUnidad1;
        insercion.novedad(n);
    }
    // Their accounts are those of their equipment.
    base.ejecutar(QStringLiteral("UPDATE MV_AGENDANOVEDADES SET CUENTA = (SELECT m.CUENTA FROM V_MA_MANTENIMIENTOS m "
                                 "WHERE m.CODIGO = MV_AGENDANOVEDADES.CodigoMant) WHERE CUENTA IS NULL OR CUENTA = ''"));

    // Account 10002 gets two active alerts and 10003 only an inactive one, so both cases occur in
    // the data.
    base.ejecutar(QStringLiteral(
        "INSERT INTO MV_AGENDASCOMPARTIDAS (USUARIO, USUARIOCOMPARTIDO) VALUES "
        "('JUAN', 'DEMO'), ('LUIS', 'DEMO'), ('ANA', 'DEMO'), ('DEMO', 'JUAN');"
        "INSERT INTO MV_ALERTA (CUENTA, ACTIVO, mensaje) VALUES "
        "('10002', 1, 'Saldo vencido: consultar con Administración antes de enviar un técnico.'), "
        "('10002', 1, 'Exige orden de compra firmada para trabajos mayores a $ 500.000.'), "
        "('10003', 0, 'Cambio de domicilio de facturación (resuelto).'), "
        "('10005', 1, 'Ingreso a planta sólo con elementos de protección personal y turno previo.');"));

    // The placeholders are subject, body, start, end, event number and equipment. Agenda DEMO,
    // account 10003, equipment 17 and the start at 9:00 on day 7 repeat the last entry of kEventos
    // and must change along with it.
    Sentencia recordatorio(
        base.handle(),
        QStringLiteral("INSERT INTO CalendarEvents (NombreAgenda, Subject, Body, StartDateTime, EndDateTime, IsReminder, "
                       "ReminderMinutesBeforeStart, RecurrenceState, BusyStatus, location, ImportanceLevel, LabelID, "
                       "ScheduleID, RecurrencePatternID, IsRecurrenceExceptionDeleted, IsAllDayEvent, IsMeeting, "
                       "IsPrivate, RemainderSoundFile, CustomPropertiesXMLData, CustomIconsIDs, tc, IdComprobante, "
                       "Mantenimiento, Cuenta) "
                       "VALUES ('DEMO', ?, ?, ?, ?, 1, 15, 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, '0', '', '', 'NVDD', ?, ?, "
                       "'10003')"));
    const QString asunto = QStringLiteral("Volver a medir horas de la bomba.");
    const QVariant inicio = fechaSql(diaHora(hoy.addDays(7), QTime(9, 0)));
    recordatorio.ejecutar({asunto, asunto, inicio, inicio, numeroRecordatorio, codigoEquipo(17)});
}

}  // namespace orvdb
