/*
 * Draws random customers, addresses and equipment from fixed tables and writes them through the
 * insertion object. agregarCuentas writes accounts and keeps the address text of each one, and
 * agregarEquipos then gives machines to the accounts it receives, copying that text as their
 * location. For this reason accounts are added first, with the same generator. equipo builds one
 * machine without writing it, working its last service back from the wanted next one and letting
 * the rules project forward again. Every draw comes from the one seeded source, so adding,
 * removing or reordering a draw changes the values that follow it.
 */
#include "db/Volumen.h"

#include <QHash>

namespace orvdb {

namespace {

// One place with data that belongs together, so that postal code, area code and province agree in
// any address drawn from it.
struct Lugar {
    const char* localidad;
    const char* provincia;       // code of TA_ESTADOS
    const char* nombreProvincia; // as the address text names it
    const char* codPostal;
    const char* area;            // telephone area code
    int numeroMaximo;            // street numbers run from 100 to this
    const char* calles[10];  // unused places stay null
};

// textoDireccion finds a place by its exact locality and takes the first match, so localities must
// stay unique here. Each place also needs at least one street, because direccion draws an index
// from 0 to the number of streets less one.
const Lugar kLugares[] = {
    {"Capital Federal", "C", "Ciudad Autónoma de Buenos Aires", "1406", "011", 8000,
     {"Av. Rivadavia", "Av. Corrientes", "Av. Santa Fe", "Av. Cabildo", "Av. Belgrano", "Av. San Juan",
      "Av. Directorio", "Av. Warnes", "Av. Juan B. Justo", "Av. Córdoba"}},
    {"Avellaneda", "B", "Buenos Aires", "1870", "011", 3000,
     {"Av. Mitre", "Av. Belgrano", "Av. Hipólito Yrigoyen", "Av. Güemes"}},
    {"Lanús", "B", "Buenos Aires", "1824", "011", 5000, {"Av. Hipólito Yrigoyen", "Av. 9 de Julio", "Ituzaingó"}},
    {"Quilmes", "B", "Buenos Aires", "1878", "011", 2500, {"Av. Calchaquí", "Av. Mitre", "Rivadavia"}},
    {"San Martín", "B", "Buenos Aires", "1650", "011", 3000, {"Av. Ricardo Balbín", "Av. 25 de Mayo"}},
    {"Tigre", "B", "Buenos Aires", "1648", "011", 2000, {"Av. Cazón", "Av. Liniers"}},
    {"Campana", "B", "Buenos Aires", "2804", "03489", 1500, {"Av. Rivadavia", "Av. Mitre"}},
    {"Zárate", "B", "Buenos Aires", "2800", "03487", 1500, {"Av. Lavalle", "Justa Lima"}},
    {"La Plata", "B", "Buenos Aires", "1900", "0221", 1800, {"Calle 7", "Calle 12", "Av. 13", "Av. 44"}},
    {"Mar del Plata", "B", "Buenos Aires", "7600", "0223", 4000,
     {"Av. Independencia", "Av. Colón", "Av. Juan B. Justo"}},
    {"Bahía Blanca", "B", "Buenos Aires", "8000", "0291", 1500, {"Av. Colón", "Av. Alem", "Brown"}},
    {"Rosario", "S", "Santa Fe", "2000", "0341", 3500, {"Bv. Oroño", "Av. Pellegrini", "Córdoba", "Av. Francia"}},
    {"Santa Fe", "S", "Santa Fe", "3000", "0342", 3500, {"Bv. Gálvez", "Av. Freyre", "San Martín"}},
    {"Rafaela", "S", "Santa Fe", "2300", "03492", 1500, {"Bv. Santa Fe", "Av. Brasil"}},
    {"Córdoba", "X", "Córdoba", "5000", "0351", 3000,
     {"Av. Colón", "Av. Vélez Sarsfield", "Bv. San Juan", "Av. Sabattini"}},
    {"Río Cuarto", "X", "Córdoba", "5800", "0358", 1500, {"Av. España", "Bv. Roca"}},
    {"Mendoza", "M", "Mendoza", "5500", "0261", 2000, {"Av. San Martín", "Av. Las Heras", "Av. Mitre"}},
    {"San Miguel de Tucumán", "T", "Tucumán", "4000", "0381", 2000, {"Av. Mate de Luna", "Av. Sarmiento"}},
    {"Paraná", "E", "Entre Ríos", "3100", "0343", 1500, {"Av. Ramírez", "Urquiza"}},
    {"Neuquén", "Q", "Neuquén", "8300", "0299", 1500, {"Av. Argentina", "Av. Olascoaga"}},
    {"Salta", "A", "Salta", "4400", "0387", 1500, {"Av. Belgrano", "Av. San Martín"}},
};

// Firm names join one entry from this table and one from each of the next two: 20 x 20 x 5 gives
// 2000 combinations, so names can repeat and only the code tells accounts apart.
const char* const kRubros[] = {"TRANSPORTES", "METALURGICA", "CONSTRUCTORA", "AGROPECUARIA", "FRIGORIFICO",
                               "LOGISTICA", "INDUSTRIAS", "DISTRIBUIDORA", "CEREALERA", "LACTEOS",
                               "ACEITERA", "MOLINOS", "PLASTICOS", "QUIMICA", "ALIMENTOS",
                               "ASERRADERO", "HORMIGONERA", "MINERA", "PESQUERA", "BODEGAS"};
const char* const kNombres[] = {"DEL SUR", "DEL LITORAL", "LOS ALAMOS", "SAN JORGE", "PAMPA",
                                "DEL OESTE", "NORTE GRANDE", "RIO SALADO", "LA PLATENSE", "ANDINA",
                                "DEL PLATA", "SAN CAYETANO", "LOS CARDALES", "EL CEIBO", "LA CRIOLLA",
                                "PATAGONICA", "DEL CENTRO", "MERIDIONAL", "SANTA ROSA", "LOS TILOS"};
const char* const kSociedades[] = {"SA", "SRL", "SACI", "SAS", "HNOS SA"};
const char* const kPersonas[] = {"Carlos", "María", "Jorge", "Laura", "Diego", "Silvia", "Martín", "Gabriela",
                                 "Pablo", "Verónica", "Sergio", "Claudia", "Marcelo", "Andrea", "Gustavo", "Paula"};
const char* const kApellidos[] = {"González", "Rodríguez", "Fernández", "López", "Martínez", "Pérez",
                                  "Gómez", "Díaz", "Sánchez", "Romero", "Sosa", "Álvarez",
                                  "Torres", "Ruiz", "Ramírez", "Benítez"};
const char* const kZonas[] = {"NORTE", "SUR", "OESTE", "CENTRO", "INTERIOR"};

// A kind of machine. Its description doubles as the key by which a caller of equipo asks for it.
struct Maquina {
    const char* descripcion;
    const char* modelo;
    bool vehiculo;  // carries a registration
    // Bounds of the daily hours drawn for the machine. They must stay above zero, since equipo
    // divides by the daily use.
    int hsDesde, hsHasta;
    const char* caracteristicas;
};

const Maquina kMaquinas[] = {
    {"AUTOELEVADOR DIESEL 2.5T", "AE-25D", true, 6, 12, "Motor diésel 4 cilindros, mástil triple 4,5 m"},
    {"AUTOELEVADOR ELECTRICO 1.8T", "AE-18E", true, 8, 16, "Batería 48 V, cargador trifásico"},
    {"GRUPO ELECTROGENO 100 KVA", "GE-100", false, 4, 24, "Tablero de transferencia automática"},
    {"GRUPO ELECTROGENO 250 KVA", "GE-250", false, 4, 24, "Cabina insonorizada, tanque 500 l"},
    {"COMPRESOR A TORNILLO 30 HP", "CT-30", false, 8, 20, "Secador frigorífico incorporado"},
    {"COMPRESOR PORTATIL", "CP-97", true, 2, 8, "Tiro con lanza, 97 CFM"},
    {"PALA CARGADORA", "PC-950", true, 6, 12, "Balde 3 m³, cabina ROPS"},
    {"RETROEXCAVADORA", "RX-416", true, 5, 10, "Tracción 4x4, brazo extensible"},
    {"MINICARGADORA", "MC-650", true, 4, 10, "Acople rápido universal"},
    {"HIDROLAVADORA INDUSTRIAL", "HL-1025", false, 2, 8, "Agua caliente, 200 bar"},
    {"BOMBA CENTRIFUGA", "BC-80", false, 8, 24, "Impulsor de bronce, 80 m³/h"},
    {"TORRE DE ILUMINACION", "TI-6K", true, 6, 12, "Cuatro reflectores LED, mástil 9 m"},
    {"PLATAFORMA ELEVADORA", "PE-1932", false, 2, 8, "Tijera eléctrica, altura de trabajo 7,8 m"},
    {"TRACTOR", "TR-590", true, 6, 12, "Toma de fuerza 540/1000"},
    {"BARREDORA INDUSTRIAL", "BI-250", false, 3, 8, "Barredora con conductor, tolva 250 l"},
    {"MOTONIVELADORA", "MN-140", true, 6, 12, "Hoja de 3,7 m, escarificador trasero"},
    {"APILADORA ELECTRICA", "AP-125", false, 4, 10, "Elevación 3,3 m, 1.250 kg"},
    {"MOTOR ESTACIONARIO", "ME-120", false, 12, 24, "Motor diésel 6 cilindros para molienda"},
};

// Last service types handed to the rules. One that the rules do not recognise leaves the equipment
// without a last service date.
const char* const kTiposUltimos[] = {"PEM", "INICIAL", "1 SERVICIO", "2 SERVICIO",
                                     "COMPLETO", "COMUN", "E12", "E24"};
// The empty entry leaves some equipment without a classification.
const char* const kClasificaciones[] = {"0001", "0002", "0003", "0004", ""};
const char* const kAceitesGenerados[] = {"15W40", "SAE30", "10W30S", "5W30", "HID68"};

QString u(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

// Takes the province's name from kLugares because the address holds only its code, giving for
// example "Av. Colón 1250, Córdoba, Córdoba". A locality not in the table gives the text without a
// province.
QString textoDireccion(const Direccion& d) {
    for (const Lugar& l : kLugares) {
        if (d.localidad == u(l.localidad))
            return QStringLiteral("%1 %2, %3, %4").arg(d.calle, d.numero, d.localidad, u(l.nombreProvincia));
    }
    return QStringLiteral("%1 %2, %3").arg(d.calle, d.numero, d.localidad);
}

// The insertion object and the rules are kept by reference and must outlive the generator. Today's
// date is a parameter, not read from the clock, so a run can be repeated with the same date and
// seed.
GeneradorVolumen::GeneradorVolumen(Insercion& insercion, const ReglasMantenimiento& reglas, const QDate& hoy,
                                   std::uint64_t semilla)
    : insercion_(insercion), reglas_(reglas), hoy_(hoy), azar_(semilla) {}

Direccion GeneradorVolumen::direccion() {
    const Lugar& lugar = azar_.elegir(kLugares);
    Direccion d;
    // Counts the streets up to the first null. The bound on the array size is needed too, since
    // the first place fills all ten entries and has no null after them.
    int calles = 0;
    while (calles < int(std::size(lugar.calles)) && lugar.calles[calles]) ++calles;
    d.calle = u(lugar.calles[azar_.entre(0, calles - 1)]);
    d.numero = QString::number(azar_.entre(1, lugar.numeroMaximo / 50) * 50 + azar_.entre(0, 49));
    d.codPostal = u(lugar.codPostal);
    d.localidad = u(lugar.localidad);
    d.provincia = u(lugar.provincia);
    d.contacto = u(azar_.elegir(kPersonas)) + QLatin1Char(' ') + u(azar_.elegir(kApellidos));
    // The last part is padded with zeros to four digits: for Rosario, 4123 and 37 give "0341
    // 4123-0037".
    d.telefono = QStringLiteral("%1 %2-%3")
                     .arg(u(lugar.area))
                     .arg(azar_.entre(4000, 4999))
                     .arg(azar_.entre(0, 9999), 4, 10, QLatin1Char('0'));
    d.zona = u(azar_.elegir(kZonas));
    return d;
}

Cuenta GeneradorVolumen::cuenta(int numero) {
    Cuenta c;
    c.codigo = QString::number(numero);
    c.descripcion = QStringLiteral("%1 %2 %3").arg(u(azar_.elegir(kRubros)), u(azar_.elegir(kNombres)),
                                                    u(azar_.elegir(kSociedades)));
    // Registered between 30 and 3650 days before today.
    c.fechaAlta = diaHora(hoy_.addDays(-azar_.entre(30, 3650)));
    return c;
}

// Codes are consecutive: from 500, three accounts get 500, 501 and 502.
QStringList GeneradorVolumen::agregarCuentas(int primerCodigo, int cantidad) {
    QStringList codigos;
    codigos.reserve(cantidad);
    for (int i = 0; i < cantidad; ++i) {
        const Cuenta c = cuenta(primerCodigo + i);
        const Direccion d = direccion();
        insercion_.cuenta(c);
        insercion_.direccion(c.codigo, d);
        // Remembered for equipo, which has only the account's code when it fills in the location.
        ubicaciones_.insert(c.codigo, textoDireccion(d));
        codigos.append(c.codigo);
    }
    return codigos;
}

// An account this generator did not add yields an empty string, not an error.
QString GeneradorVolumen::ubicacion(const QString& cuenta) const { return ubicaciones_.value(cuenta); }

Equipo GeneradorVolumen::equipo(int numero, const QString& cuenta, const QString& tipoUltimo, const QDate& proximo,
                                const QString& maquina) {
    // The random machine is drawn even when a kind is asked for, so the later draws do not depend
    // on whether the name was found. An exact match of the description then replaces it.
    const Maquina* elegida = &azar_.elegir(kMaquinas);
    for (const Maquina& m : kMaquinas)
        if (maquina == u(m.descripcion)) elegida = &m;
    const Maquina& m = *elegida;
    Equipo e;
    e.numero = numero;
    e.descripcion = u(m.descripcion);
    e.cuenta = cuenta;
    e.modelo = u(m.modelo);
    e.serie = QStringLiteral("SN%1").arg(azar_.entre(10000000, 99999999));
    e.caracteristicas = u(m.caracteristicas);
    e.ubicacion = ubicacion(cuenta);
    // Only vehicles get a registration, of the form "AB 123 CD"; for the others it stays empty,
    // which agregarEquipos checks.
    if (m.vehiculo) {
        const auto letra = [this] { return QChar(u'A' + azar_.entre(0, 25)); };
        e.matricula = QStringLiteral("%1%2 %3 %4%5")
                          .arg(letra())
                          .arg(letra())
                          .arg(azar_.entre(100, 999))
                          .arg(letra())
                          .arg(letra());
    }
    e.hsDiario = azar_.entre(m.hsDesde, m.hsHasta);
    e.clasificacion = u(azar_.elegir(kClasificaciones));
    e.aceite = u(azar_.elegir(kAceitesGenerados));
    e.tipoUltimo = tipoUltimo;
    // Without a rule for this type and daily use the last service stays unset, and the projection
    // below has nothing to start from.
    if (const auto regla = reglas_.regla(tipoUltimo, e.hsDiario)) {
        // A last service is never in the future: a next one further away than one
        // interval from today comes back within that interval, still after today.
        e.ultimo = regla->restar(diaHora(proximo));
        // With a rule of 90 days and a next service 200 days away, the last one would fall 110
        // days ahead. It is redrawn from 0 to 89 days back, which puts the next one 1 to 90 days
        // ahead.
        if (e.ultimo.date() > hoy_) {
            const int intervalo = int(hoy_.daysTo(regla->sumar(diaHora(hoy_)).date()));
            e.ultimo = diaHora(hoy_.addDays(-azar_.entre(0, intervalo - 1)));
        }
    }
    // Must follow the final choice of the last service, because the next ones are computed from
    // it.
    reglas_.proyectar(e);
    // Zero when there is no last service, so the hour meter then gets only its random base.
    const int diasDeUso = e.ultimo.isValid() ? int(e.ultimo.date().daysTo(hoy_)) : 0;
    e.fechaInicio = diaHora(hoy_.addDays(-azar_.entre(400, 3000)));
    // Adds the use since the last service to a random base: 70 days at 10 hours a day add 70 * 10
    // * 6 / 7 = 600 hours.
    e.hsActuales = azar_.entre(500, 60000) + std::max(0, diasDeUso) * e.hsDiario * 6 / 7;
    e.ultimoEsp = diaHora(hoy_.addDays(-azar_.entre(30, 300)));
    // Turns the special service's interval from hours into days at the same 6/7 rate: 600 hours at
    // 7 hours a day are 600 / 6 = 100 days.
    const double diasEntreEspeciales = e.hsMantenimientoEsp / (e.hsDiario * 6 / 7);
    e.proximoEsp = e.ultimoEsp.addDays(qRound(diasEntreEspeciales));
    return e;
}

// The list of accounts must not be empty, as an index into it is drawn for each machine.
void GeneradorVolumen::agregarEquipos(int primerNumero, int cantidad, const QStringList& cuentas) {
    for (int i = 0; i < cantidad; ++i) {
        const QString cuenta = cuentas.at(azar_.entre(0, int(cuentas.size()) - 1));
        const QDate proximo = hoy_.addDays(azar_.entre(-90, 365));
        Equipo e = equipo(primerNumero + i, cuenta, u(azar_.elegir(kTiposUltimos)), proximo);
        // The chance is drawn before the registration is checked, so machines without one use up
        // the same draw.
        if (azar_.probabilidad(2) && !e.matricula.isEmpty())
            e.matricula = QStringLiteral("KTR-%1").arg(azar_.entre(0, 9999), 4, 10, QLatin1Char('0'));
        if (azar_.probabilidad(3)) e.descripcion += QStringLiteral(" ABONO MENSUAL");
        if (azar_.probabilidad(1)) {
            OrdenTrabajo o;
            o.sucursal = 3;
            // The counter belongs to the generator, so numbers go on from 100001 across calls
            // without repeating.
            o.numero = 100000 + ++ordenesReparacion_;
            o.fecha = diaHora(hoy_.addDays(-azar_.entre(1, 40)), QTime(9, 0));
            o.cuenta = cuenta;
            // Built after the suffix above may have been added, so the order shows the description
            // that is stored.
            o.nombre = QStringLiteral("Reparación de %1").arg(e.descripcion);
            o.equipo = e.numero;
            o.inicioEstimado = o.fecha.addDays(1);
            // The order is written before the equipment that refers to it through otReparacion.
            insercion_.orden(o);
            e.reparacion = 1;
            e.otReparacion = o.id();
        } else {
            e.reparacion = 0;
        }
        insercion_.equipo(e);
    }
}

}  // namespace orvdb
