#include "maps/LecturaAnticipada.h"

#include "core/Globales.h"
#include "platform/db/AccesoDatos.h"
#include "platform/db/TextoSql.h"

#include <QSet>

namespace {
// Keys per statement: well under any engine's limit of bound values.
constexpr int kPorSentencia = 500;
// Rows a stretch read at once may hold beyond its keys (a quarter more, and
// this many): the other branches of the accounts at its ends.
constexpr int kMargenTramo = 64;

std::string_view vista(const QByteArray& t) { return std::string_view(t.constData(), size_t(t.size())); }

qsizetype sinBlancosFinales(const QString& t) {
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' ')) --n;
    return n;
}

bool esAscii(const QString& t) {
    for (const QChar c : t)
        if (c.unicode() >= 0x80) return false;
    return true;
}

bool igualesEnMotor(const QVariant& valor, const QString& clave) {
    const QString texto = valor.toString();
    // Plain ASCII, the usual code: the collation's own rule (case and
    // trailing blanks ignored) without converting both texts.
    if (esAscii(texto) && esAscii(clave)) {
        const qsizetype n = sinBlancosFinales(texto);
        return n == sinBlancosFinales(clave) &&
               QStringView(texto).left(n).compare(QStringView(clave).left(n), Qt::CaseInsensitive) == 0;
    }
    const QByteArray a = texto.toUtf8(), b = clave.toUtf8();
    return textosql::comparar(vista(a), vista(b)) == 0;
}

// A key value the text collation compares: text, or Null (equal to nothing).
bool comparable(const QVariant& valor) { return valor.isNull() || valor.typeId() == QMetaType::QString; }
}  // namespace

LecturaAnticipada::LecturaAnticipada(QString seleccion, QStringList campos)
    : seleccion_(std::move(seleccion)), campos_(std::move(campos)) {}

QString LecturaAnticipada::plegar(const QString& texto) {
    const qsizetype n = sinBlancosFinales(texto);
    const QStringView parte = QStringView(texto).left(n);
    bool ascii = true, mayusculas = false;
    for (const QChar c : parte) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
        mayusculas = mayusculas || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }
    if (ascii) {
        // The same fold, without the round trip; a code with nothing to fold
        // (digits, the usual case) is the text itself, not a copy.
        if (!mayusculas) return texto.left(n);
        QString r = parte.toString();
        for (QChar& c : r) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
        }
        return r;
    }
    const QByteArray utf8 = parte.toUtf8();
    const std::u32string p = textosql::plegado(vista(utf8));
    return QString::fromUcs4(p.data(), qsizetype(p.size()));
}

bool LecturaAnticipada::leerSentencia(const QString& condicion, const QVector<QVariant>& valores,
                                      DatosResultado& datos) const {
    AccesoDatos& acceso = gAccesoDatos();
    Recordset rs;
    acceso.AbrirConsulta(seleccion_ + QStringLiteral(" WHERE ") + campos_.first() + condicion, valores, rs);
    if (!rs.datos()) return false;
    if (datos.columnas.isEmpty()) datos.columnas = rs.datos()->columnas;
    datos.filas += rs.datos()->filas;
    acceso.CerrarRecordset(rs);
    return true;
}

bool LecturaAnticipada::leerTramo(const QStringList& primeras, qsizetype claves, DatosResultado& datos) const {
    // Every row equal to a key under the collation lies between the least
    // and the greatest key; the rows of that stretch that are not keys are
    // never handed out. A stretch holding many more rows than keys (keys
    // spread over the view) is dropped for the reads by key.
    QByteArray menor = primeras.first().toUtf8(), mayor = menor;
    for (const QString& p : primeras) {
        const QByteArray u = p.toUtf8();
        if (textosql::comparar(vista(u), vista(menor)) < 0) menor = u;
        if (textosql::comparar(vista(u), vista(mayor)) > 0) mayor = u;
    }
    const qsizetype tope = claves + claves / 4 + kMargenTramo;
    DatosResultado tramo;
    if (!leerSentencia(QStringLiteral(" BETWEEN ? AND ? LIMIT ?"),
                       {QString::fromUtf8(menor), QString::fromUtf8(mayor), qlonglong(tope)}, tramo) ||
        tramo.filas.size() >= tope)
        return false;
    datos = std::move(tramo);
    return true;
}

void LecturaAnticipada::Leer(const QVector<QStringList>& claves) {
    datos_.reset();
    filas_.clear();
    AccesoDatos& acceso = gAccesoDatos();
    // Only the embedded engine's collation is known here.
    if (acceso.MotorActual() != QLatin1String("SQLITE") || claves.isEmpty() || campos_.isEmpty()) return;
    QStringList primeras;
    QSet<QString> vistas;
    for (const QStringList& c : claves) {
        if (c.size() != campos_.size()) return;
        if (!vistas.contains(c.first())) {
            vistas.insert(c.first());
            primeras.append(c.first());
        }
    }
    auto datos = std::make_shared<DatosResultado>();
    // The reads ahead leave the connection's error collection as they found it.
    const Errores errores = acceso.Conex().Errors();
    struct Restaurar {
        AccesoDatos& acceso;
        const Errores& errores;
        ~Restaurar() { acceso.Conex().Errors() = errores; }
    } restaurar{acceso, errores};
    try {
        if (!leerTramo(primeras, claves.size(), *datos)) {
            for (qsizetype desde = 0; desde < primeras.size(); desde += kPorSentencia) {
                const qsizetype n = qMin<qsizetype>(kPorSentencia, primeras.size() - desde);
                QVector<QVariant> valores;
                valores.reserve(n);
                for (qsizetype i = 0; i < n; ++i) valores.append(primeras.at(desde + i));
                QString marcas = QStringLiteral("?");
                for (qsizetype i = 1; i < n; ++i) marcas += QStringLiteral(",?");
                if (!leerSentencia(QStringLiteral(" IN (") + marcas + QLatin1Char(')'), valores, *datos)) return;
            }
        }
    } catch (...) {
        // Left to the keyed reads, which report their own failures.
        return;
    }
    Recordset columnas;
    columnas.Abrir(datos);
    QVector<int> indices;
    for (const QString& campo : campos_) {
        const int i = columnas.IndiceCampo(campo);
        if (i < 0) return;
        indices.append(i);
    }
    // Only the keys asked for are handed out, not the others of the stretch.
    QSet<QString> pedidas;
    for (const QString& p : primeras) pedidas.insert(plegar(p));
    QHash<QString, QVector<int>> filas;
    for (int f = 0; f < datos->filas.size(); ++f) {
        const QVariant& v = datos->filas.at(f).at(indices.first());
        // A key column holding anything but text compares by other rules.
        if (!comparable(v)) return;
        if (v.isNull()) continue;
        QString plegada = plegar(v.toString());
        if (pedidas.contains(plegada)) filas[std::move(plegada)].append(f);
    }
    datos_ = std::move(datos);
    indices_ = std::move(indices);
    filas_ = std::move(filas);
}

bool LecturaAnticipada::Buscar(const QStringList& clave, Recordset& rs) const {
    if (!datos_ || clave.size() != campos_.size()) return false;
    const auto candidatas = filas_.constFind(plegar(clave.first()));
    if (candidatas == filas_.cend()) return false;
    int hallada = -1;
    for (const int f : *candidatas) {
        const QVector<QVariant>& fila = datos_->filas.at(f);
        bool iguales = true;
        for (int c = 0; c < campos_.size(); ++c) {
            const QVariant& v = fila.at(indices_.at(c));
            if (!comparable(v)) return false;
            iguales = iguales && !v.isNull() && igualesEnMotor(v, clave.at(c));
        }
        if (!iguales) continue;
        if (hallada >= 0) return false;  // several rows: the keyed read decides which comes first
        hallada = f;
    }
    if (hallada < 0) return false;
    // The one-row result of the last key again when no recordset holds it
    // any more (the caller closed it): a loop over many keys allocates it once.
    if (!una_ || una_.use_count() > 1) una_ = std::make_shared<DatosResultado>();
    una_->columnas = datos_->columnas;
    una_->filas.clear();
    una_->filas.append(datos_->filas.at(hallada));
    rs.Abrir(una_);
    return true;
}
