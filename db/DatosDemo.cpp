/*
 * Fills a database with the demo rows: catalogues and settings first, then accounts, hand-made
 * equipment, rows for each service type, bulk equipment, work orders and the agenda. The steps of
 * Demo share two collections, customer codes and address texts, which the accounts step fills and
 * the equipment steps read. Equipment rows start from the volume generator, and the hand-made ones
 * get their dates from the maintenance rules. Rows go out through the prepared inserts of
 * Insercion, with dates counted from one day, `hoy`.
 */
#include "db/DatosDemo.h"

#include "db/BaseSqlite.h"
#include "db/Catalogos.h"
#include "db/Filas.h"
#include "db/ReglasMantenimiento.h"
#include "db/Volumen.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace orvdb {

namespace {

// Fixed, so that the generator starts from the same random state on each run.
constexpr std::uint64_t kSemilla = 20240517;

struct CuentaFija {
    int codigo;
    const char* descripcion;
    const char* tipo;
    const char* opcional;
    const char* calle;  // null: no address row
    const char* numero; // null: NULL
    const char* codPostal;
    const char* localidad;
    const char* provincia;
    const char* contacto;
    const char* telefono;
};

// Customers the demo's cases are built on, then two suppliers and an internal account.
const CuentaFija kCuentas[] = {
    {10001, "TRANSPORTES DEL SUR SA", "CL", "TDS", "Av. Mitre", "1234", "1870", "Avellaneda", "B",
     "Carlos González", "011 4201-3344"},
    {10002, "CONSTRUCTORA LOS ALAMOS SRL", "CL", nullptr, "Av. Rivadavia", "5400", "1424", "Capital Federal", "C",
     "Laura Fernández", "011 4902-1188"},
    {10003, "FRIGORIFICO SAN JORGE SA", "CL", nullptr, "Av. Rivadavia", "350", "2804", "Campana", "B",
     "Jorge Sosa", "03489 42-7710"},
    {10004, "LOGISTICA PAMPA SA", "CL", nullptr, "Av. San Martín", "800", "2000", "Rosario", "S",
     "Gabriela Torres", "0341 421-5566"},
    {10005, "MOLINOS DEL OESTE SA", "CL", nullptr, "Av. Colón", "2200", "5000", "Córdoba", "X", "Martín Díaz",
     "0351 468-2020"},
    {10006, "AGRO SERVICIOS NORTE", "CL", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {10007, "CLUB ATLETICO RIBERA", "CL", nullptr, "Av. Pedro de Mendoza", nullptr, "1160", "Capital Federal", "C",
     "Sergio Romero", "011 4301-9090"},
    {10008, "PAPELERA DEL PLATA SA", "CL", nullptr, "Av. del Libertador", "7000", "1429", "Capital Federal", "C",
     "Andrea López", "011 4788-6600"},
    {20001, "REPUESTOS INDUSTRIALES SA", "PR", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {20002, "LUBRICANTES CENTRO SRL", "PR", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {30001, "CUENTA INTERNA", "OT", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Generated customers are numbered from 10009, right after the fixed ones, and have to stay below
// the suppliers at 20001 to keep the codes distinct.
constexpr int kClientesGenerados = 37;
// With 270 the bulk numbers run from 1101 to 1370. cargar() uses this count both to create the
// equipment and to list it for the agenda.
constexpr int kEquiposGenerados = 270;

// A null pointer becomes a null QString, which also counts as empty, so optional columns such as
// Numero are written as NULL.
QString u(const char* texto) { return texto ? QString::fromUtf8(texto) : QString(); }

// A small picture of a machine for the schedule window's equipment picture.
QByteArray imagenEquipo(const QColor& color) {
    QImage imagen(96, 64, QImage::Format_RGB32);
    imagen.fill(QColor(235, 240, 245));
    {
        // The painter has a block of its own so that it has finished with the image before save()
        // reads it.
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(color);
        p.setPen(Qt::black);
        p.drawRect(14, 18, 52, 26);
        p.drawRect(66, 28, 16, 16);
        p.setBrush(Qt::darkGray);
        p.drawEllipse(QPoint(28, 48), 8, 8);
        p.drawEllipse(QPoint(68, 48), 8, 8);
    }
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return datos;
}

class Demo {
public:
    // Members are built in the order of their declaration: generador_ is given insercion_ and
    // reglas_, so it must stay declared after them. reglas_ reads its table at once, so the rules
    // have to be in the database before a Demo is built.
    Demo(BaseSqlite& base, const QDate& hoy)
        : base_(base), hoy_(hoy), t_(diaHora(hoy)), reglas_(base), insercion_(base),
          generador_(insercion_, reglas_, hoy, kSemilla) {}

    void cargar() {
        // Must run first: equiposPorTipo() takes a remainder by the size of clientes_, which would
        // divide by zero on an empty list, and especial() would find no addresses.
        cuentas();
        equiposEspeciales();
        equiposPorTipo();
        generador_.agregarEquipos(1101, kEquiposGenerados, clientes_);
        ordenes();
        QVector<int> numeros;
        for (int i = 1101; i < 1101 + kEquiposGenerados; ++i) numeros.append(i);
        // The agenda gets the generator's own Azar, not a fresh one, so its draws continue from
        // whatever the earlier steps used. Reordering those steps can change its rows.
        cargarAgendaDemo(base_, insercion_, generador_.azar(), hoy_, numeros);
    }

private:
    void cuentas() {
        for (const CuentaFija& f : kCuentas) {
            Cuenta c;
            c.codigo = QString::number(f.codigo);
            c.descripcion = u(f.descripcion);
            c.tipoVista = u(f.tipo);
            c.codigoOpcional = u(f.opcional);
            // Spreads the dates by account code, with no random draw: 10001 % 97 is 10, so that
            // account dates from 410 days before `hoy`.
            c.fechaAlta = t_.addDays(-400 - f.codigo % 97);
            insercion_.cuenta(c);
            if (qstrcmp(f.tipo, "CL") == 0) clientes_.append(c.codigo);
            // An account without a street gets no address row and no entry in ubicaciones_, so
            // looking up 10006 later gives an empty text.
            if (!f.calle) continue;
            Direccion d;
            d.calle = u(f.calle);
            d.numero = u(f.numero);
            d.codPostal = u(f.codPostal);
            d.localidad = u(f.localidad);
            d.provincia = u(f.provincia);
            d.contacto = u(f.contacto);
            d.telefono = u(f.telefono);
            d.zona = QStringLiteral("CENTRO");
            insercion_.direccion(c.codigo, d);
            ubicaciones_.insert(c.codigo, textoDireccion(d));
        }
        // A second branch of 10004: two map rows for one account.
        Direccion laPlata;
        // The main address keeps the default branch "0", so this one needs another value. It is
        // not put in ubicaciones_, so the equipment that especial() builds for 10004 stays at the
        // Rosario address.
        laPlata.sucursal = QStringLiteral("1");
        laPlata.calle = QStringLiteral("Calle 7");
        laPlata.numero = QStringLiteral("1350");
        laPlata.codPostal = QStringLiteral("1900");
        laPlata.localidad = QStringLiteral("La Plata");
        laPlata.provincia = QStringLiteral("B");
        laPlata.contacto = QStringLiteral("Pablo Ruiz");
        laPlata.telefono = QStringLiteral("0221 482-1133");
        laPlata.observaciones = QStringLiteral("Depósito: recibir de 8 a 16 hs");
        laPlata.zona = QStringLiteral("SUR");
        insercion_.direccion(QStringLiteral("10004"), laPlata);
        clientes_ += generador_.agregarCuentas(10009, kClientesGenerados);
    }

    // An equipment of the demo's cases; its next service follows from the last one
    // by the rules, or stays empty when the rules give none.
    Equipo especial(int numero, const char* descripcion, int cuenta, double hsDiario, double hsActuales,
                    const QString& tipoUltimo, const QDateTime& ultimo) {
        // The generator supplies the whole row and the fields that matter to the case are then
        // overwritten. The `hoy_` given as next service does not last, because proyectar() clears
        // that date.
        Equipo e = generador_.equipo(numero, QString::number(cuenta), tipoUltimo, hoy_, u(descripcion));
        e.ubicacion = ubicaciones_.value(e.cuenta);
        e.hsDiario = hsDiario;
        e.hsActuales = hsActuales;
        e.ultimo = ultimo;
        e.reparacion = 0;
        // Turns hours into calendar days at six working days a week: 10 hours a day average 60/7,
        // about 8.57, so 1000 hours take 117 days. With no daily use there is nothing to divide by
        // and the date stays empty.
        e.proximoEsp = hsDiario > 0 ? e.ultimoEsp.addDays(qRound(e.hsMantenimientoEsp / (hsDiario * 6 / 7)))
                                    : QDateTime();
        // Has to follow the lines that set hsDiario and ultimo: the first helps to pick the rule,
        // the second is the date it counts from.
        reglas_.proyectar(e);
        return e;
    }

    // Each case is adjusted before its insert, which writes the values as they stand at that
    // moment. The numbers are fixed because ordenes() refers to several of them, such as 245 and
    // 311.
    void equiposEspeciales() {
        Equipo bomba = especial(17, "BOMBA CENTRIFUGA", 10003, 10, 5200, QStringLiteral("COMPLETO"), t_.addMonths(-4));
        bomba.clasificacion = QStringLiteral("0002");
        insercion_.equipo(bomba);

        Equipo ktr = especial(123, "AUTOELEVADOR DIESEL 2.5T", 10001, 8, 3450, QStringLiteral("COMPLETO"),
                              t_.addMonths(-10));
        ktr.matricula = QStringLiteral("KTR-0457");
        ktr.clasificacion = QStringLiteral("0001");
        insercion_.equipo(ktr);

        Equipo grupo = especial(245, "GRUPO ELECTROGENO 100 KVA", 10002, 20, 2100, QStringLiteral("INICIAL"),
                                t_.addDays(-60));
        grupo.clasificacion = QStringLiteral("0001");
        grupo.imagen = imagenEquipo(QColor(230, 170, 40));
        insercion_.equipo(grupo);

        Equipo abono = especial(246, "COMPRESOR A TORNILLO 30 HP", 10002, 15, 7800, QStringLiteral("1 SERVICIO"),
                                t_.addDays(-90));
        abono.descripcion += QStringLiteral(" ABONO MENSUAL");
        abono.clasificacion = QStringLiteral("0003");
        insercion_.equipo(abono);

        Equipo electrico = especial(310, "AUTOELEVADOR ELECTRICO 1.8T", 10004, 24, 11000,
                                    QStringLiteral("2 SERVICIO"), t_.addMonths(-2));
        electrico.imagen = imagenEquipo(QColor(200, 40, 40));
        insercion_.equipo(electrico);

        Equipo pala = especial(311, "PALA CARGADORA", 10004, 12, 9300, QStringLiteral("COMUN"), t_.addMonths(-5));
        pala.reparacion = 1;
        // The id of the repair order written in ordenes(): branch 3 as "0003", number 45 as
        // "00000045", then the letter. The two must change together.
        pala.otReparacion = QStringLiteral("000300000045A");
        insercion_.equipo(pala);

        // Over 120000 hours: one without an integral repair, one with it.
        insercion_.equipo(especial(402, "GRUPO ELECTROGENO 250 KVA", 10005, 22, 125000, QStringLiteral("COMPLETO"),
                                   t_.addMonths(-1)));
        insercion_.equipo(especial(403, "MOTOR ESTACIONARIO", 10005, 20, 130000, QStringLiteral("COMUN"),
                                   t_.addMonths(-2)));

        // Daily use 0, and 8.5 (between two bands): the calculation cannot place them.
        insercion_.equipo(especial(510, "HIDROLAVADORA INDUSTRIAL", 10007, 0, 1500, QStringLiteral("COMUN"),
                                   t_.addMonths(-3)));
        Equipo barredora = especial(511, "BARREDORA INDUSTRIAL", 10007, 8.5, 2300, QStringLiteral("COMUN"),
                                    t_.addMonths(-3));
        barredora.proximo = t_.addMonths(9);
        barredora.tipoProximo = QStringLiteral("COMPLETO");
        // The next service was set by hand after especial() had made its projection, so the later
        // ones must be worked out again from it.
        reglas_.proyectarSiguientes(barredora);
        insercion_.equipo(barredora);

        Equipo suspendida = especial(512, "TORRE DE ILUMINACION", 10008, 6, 4100, QStringLiteral("COMPLETO"),
                                     t_.addMonths(-6));
        suspendida.suspendido = t_.addDays(-30);
        insercion_.equipo(suspendida);

        // A first service not done yet: next one counted from today.
        Equipo nueva = especial(600, "PLATAFORMA ELEVADORA", 10001, 5, 40, QStringLiteral("PEM"), QDateTime());
        // Without a last service proyectar() leaves the next one empty, so it is set here.
        // proyectarSiguientes() then counts on from that date if a rule covers INICIAL at 5 hours
        // a day.
        nueva.proximo = t_.addDays(21);
        nueva.tipoProximo = QStringLiteral("INICIAL");
        reglas_.proyectarSiguientes(nueva);
        insercion_.equipo(nueva);

        // A last type the calculation does not recognise, and no site address.
        Equipo tractor = especial(601, "TRACTOR", 10003, 9, 6100, QStringLiteral("Común"), t_.addMonths(-2));
        tractor.ubicacion.clear();
        insercion_.equipo(tractor);

        // Serviced once a year on 20 December: exactly one of its dates in this year.
        insercion_.equipo(especial(700, "COMPRESOR PORTATIL", 10001, 4, 900, QStringLiteral("COMPLETO"),
                                   diaHora(QDate(hoy_.year() - 1, 12, 20))));
    }

    // For every service type, an equipment whose next service is overdue, one due this
    // month (on a day up to today, which every rule reaches from a past service) and
    // one due later.
    void equiposPorTipo() {
        const char* const tipos[] = {"PEM", "INICIAL", "1 SERVICIO", "2 SERVICIO", "COMPLETO", "COMUN", "E12", "E24"};
        // Eight types with three dates each take the numbers 1001 to 1024, clear of the bulk range
        // that starts at 1101.
        int numero = 1001;
        for (int t = 0; t < int(std::size(tipos)); ++t) {
            // The remainder keeps the day between 1 and today's: on the 10th, t = 3 gives 12 % 10
            // = 2, so the 3rd. On the 1st of a month every type falls on that day.
            const QDate esteMes(hoy_.year(), hoy_.month(), 1 + (t * 4) % hoy_.day());
            // The overdue dates go from 7 days back for the first type to 28 for the last; the
            // later ones lie two to five months ahead, plus t days.
            const QDate fechas[] = {hoy_.addDays(-(7 + 3 * t)), esteMes, hoy_.addMonths(2 + t % 4).addDays(t)};
            for (const QDate& proximo : fechas) {
                const QString cuenta = clientes_.at(numero % clientes_.size());
                Equipo e = generador_.equipo(numero++, cuenta, u(tipos[t]), proximo);
                if (e.ubicacion.isEmpty()) e.ubicacion = ubicaciones_.value(cuenta);
                e.reparacion = 0;
                insercion_.equipo(e);
            }
        }
    }

    void ordenes() {
        // Builds an order with common defaults and leaves the insert to the caller, who may change
        // fields first. The name is looked up in kCuentas, so an account not listed there would
        // leave it empty.
        const auto orden = [this](int sucursal, int numero, const char* letra, int cuenta, std::optional<int> equipo) {
            OrdenTrabajo o;
            o.sucursal = sucursal;
            o.numero = numero;
            o.letra = u(letra);
            o.cuenta = QString::number(cuenta);
            for (const CuentaFija& f : kCuentas)
                if (f.codigo == cuenta) o.nombre = u(f.descripcion);
            o.equipo = equipo;
            o.fecha = t_.addDays(-10).addSecs(9 * 3600);
            o.inicioEstimado = t_.addDays(3);
            return o;
        };
        // Its id becomes "000100000101A". The agenda row at the end takes the id, account and
        // start date from this object, so it must be complete before then.
        OrdenTrabajo conAgenda = orden(1, 101, "A", 10002, 245);
        conAgenda.inicioEstimado = t_.addDays(7);
        conAgenda.comentarios = QStringLiteral("Service de 250 hs y control de tablero de transferencia.");
        insercion_.orden(conAgenda);

        OrdenTrabajo sinAgenda = orden(1, 102, "A", 10003, 17);
        sinAgenda.comentarios = QStringLiteral("Cambio de sello mecánico.");
        insercion_.orden(sinAgenda);

        OrdenTrabajo finalizada = orden(1, 103, "A", 10001, 123);
        finalizada.finalizada = true;
        finalizada.finalizacion = t_.addDays(-2).addSecs(17 * 3600).toString(QStringLiteral("dd/MM/yy HH:mm"));
        insercion_.orden(finalizada);

        OrdenTrabajo anulada = orden(1, 104, "A", 10001, 600);
        anulada.anulada = true;
        insercion_.orden(anulada);

        insercion_.orden(orden(1, 105, "A", 10002, std::nullopt));

        OrdenTrabajo reparacion = orden(3, 45, "A", 10004, 311);
        reparacion.nombre = QStringLiteral("Reparación de PALA CARGADORA");
        reparacion.comentarios = QStringLiteral("Pérdida en el circuito hidráulico del brazo.");
        insercion_.orden(reparacion);

        OrdenTrabajo integral = orden(5, 12, "E", 10005, 403);
        integral.finalizada = true;
        integral.finalizacion = t_.addMonths(-3).toString(QStringLiteral("dd/MM/yy HH:mm"));
        integral.comentarios = QStringLiteral("Reparación integral de motor.");
        insercion_.orden(integral);

        OrdenTrabajo presupuesto = orden(1, 106, "B", 10002, 245);
        presupuesto.tc = QStringLiteral("PR");
        insercion_.orden(presupuesto);

        insercion_.orden(orden(1, 107, "A", 10005, 402));

        // Written directly, as Insercion has no statement for this table. Six values are bound in
        // the order of the question marks and the other columns are literals, so a new column
        // means checking both lists.
        Sentencia agenda(base_.handle(),
                         QStringLiteral("INSERT INTO V_QZ_RECURRENCIAS (IdComprobante, cuenta, CodigoMant, Medidas, "
                                        "frecuencia, cada, fecha_inicio, km_inicial, solodiaslaborables, repeticiones, "
                                        "total_repeticiones, total_kilometros, finalizado, actualizado, "
                                        "usuarios_no_fin, usuarios_si_fin) "
                                        "VALUES (?, ?, ?, 'F', 'S', 2, ?, 0, 0, 0, 10, NULL, 0, NULL, ?, ?)"));
        agenda.ejecutar({conAgenda.id(), conAgenda.cuenta, codigoEquipo(245), fechaSql(conAgenda.inicioEstimado),
                         QStringLiteral("ANA;JUAN"), QStringLiteral("ANA")});
    }

    BaseSqlite& base_;
    QDate hoy_;
    QDateTime t_;
    ReglasMantenimiento reglas_;
    Insercion insercion_;
    GeneradorVolumen generador_;
    QStringList clientes_;
    QHash<QString, QString> ubicaciones_;
};

}  // namespace

void cargarDemo(BaseSqlite& base, const QDate& hoy) {
    cargarCatalogos(base);
    cargarConfiguracion(base);
    // The prepared statements live inside this temporary and are released with it, before control
    // returns to the caller.
    Demo(base, hoy).cargar();
}

}  // namespace orvdb
