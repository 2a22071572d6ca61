/*
 * Walks a query's rows with one cursor interface over two sources: a snapshot held in datos_ or a
 * forward read held in flujo_. Opening either one drops the other, so most methods first ask
 * whether flujo_ is set. The forward position and end flag live in the shared Flujo, so copies
 * advance together, while copies of a snapshot share the rows but each keep their own pos_. A
 * Campo stores a pointer and an index and asks the recordset at each call, so it follows the
 * cursor and must not outlive the recordset.
 */
#include "platform/db/Recordset.h"

#include "platform/vb.h"

QString Campo::Name() const { return rs_->columnas().at(indice_).nombre; }
int Campo::Type() const { return rs_->columnas().at(indice_).tipo; }
int Campo::DefinedSize() const { return rs_->columnas().at(indice_).tamano; }
QVariant Campo::Value() const { return rs_->valor(indice_); }
bool Campo::EsNulo() const { return rs_->valor(indice_).isNull(); }

struct Recordset::Flujo {
    std::unique_ptr<FlujoFilas> fuente;
    std::function<long()> contar;
    std::optional<long> total;
    long pos = 0;  // 0-based index of the current row
    bool fin = false;
    int campos = 0;  // the source's columns, known when it opens

    void leer() {
        int numero = 0;
        QString error;
        // The end flag is set before the error is raised, so after a failed read the recordset
        // stands at its end and a further MoveNext returns without asking the source again.
        fin = !fuente->avanzar(numero, error);
        if (!error.isEmpty()) throw vb::ErrorVB(numero, error, QStringLiteral("AccesoDatos"));
    }

    long cuenta() {
        // Once the read has ended, the rows it gave are the count; before,
        // the count must see what the read sees, so it is taken while the
        // read is still open.
        if (!total) total = fin ? std::optional<long>(pos) : fuente->filasConocidas();
        if (!total) total = contar();
        return *total;
    }
};

void Recordset::Abrir(std::shared_ptr<const DatosResultado> datos) {
    flujo_.reset();
    datos_ = std::move(datos);
    pos_ = 0;
}

void Recordset::AbrirFlujo(std::unique_ptr<FlujoFilas> fuente, std::function<long()> contar) {
    datos_.reset();
    flujo_ = std::make_shared<Flujo>();
    flujo_->fuente = std::move(fuente);
    flujo_->contar = std::move(contar);
    flujo_->campos = int(flujo_->fuente->columnas().size());
    pos_ = 0;
    // The first row is read on opening, so EOF and valor() can answer before any MoveNext; an
    // error in that first read therefore comes out of AbrirFlujo itself.
    flujo_->leer();
}

void Recordset::Close() {
    datos_.reset();
    flujo_.reset();
    pos_ = 0;
}

void Recordset::soloAdelante() const {
    if (flujo_)
        throw vb::ErrorVB(3219, QStringLiteral("La operación no está permitida en un conjunto de registros de solo avance."),
                          QStringLiteral("AccesoDatos"));
}

bool Recordset::BOF() const {
    // A forward read starts on its first row, so position 0 together with the end flag can only
    // mean that no row was read.
    if (flujo_) return flujo_->pos == 0 && flujo_->fin;
    return !datos_ || datos_->filas.isEmpty() || pos_ < 0;
}
bool Recordset::EOF() const {
    if (flujo_) return flujo_->fin;
    return !datos_ || datos_->filas.isEmpty() || pos_ >= datos_->filas.size();
}
long Recordset::RecordCount() const {
    if (flujo_) return flujo_->cuenta();
    return datos_ ? long(datos_->filas.size()) : -1;
}

long Recordset::AbsolutePosition() const {
    if (BOF() || EOF()) return 0;
    return (flujo_ ? flujo_->pos : pos_) + 1;
}

void Recordset::MoveFirst() {
    // The forward cursor is still on its first row here, so there is nothing to do; from the
    // second row on, soloAdelante() raises 3219.
    if (flujo_ && flujo_->pos == 0) return;
    soloAdelante();
    pos_ = 0;
}
void Recordset::MoveLast() {
    soloAdelante();
    pos_ = datos_ ? long(datos_->filas.size()) - 1 : 0;
}

void Recordset::MoveNext() {
    if (flujo_) {
        if (flujo_->fin) return;
        // The position grows before the read, so the read that finds no further row leaves pos
        // equal to the rows given: after three rows it is 3, the total that cuenta() returns.
        ++flujo_->pos;
        flujo_->leer();
        return;
    }
    if (datos_ && pos_ < datos_->filas.size()) ++pos_;
}

void Recordset::MovePrevious() {
    soloAdelante();
    if (pos_ >= 0) --pos_;
}

void Recordset::Move(long filas) {
    if (flujo_) {
        if (filas < 0) soloAdelante();
        while (filas-- > 0 && !flujo_->fin) MoveNext();
        return;
    }
    if (!datos_) return;
    // The cursor may rest one step outside the rows on either side. With 5 rows, from index 3,
    // Move(10) stops at 5 (EOF) and Move(-10) stops at -1 (BOF).
    pos_ = std::clamp(pos_ + filas, -1L, long(datos_->filas.size()));
}

void Recordset::IrA(long posicion) {
    soloAdelante();
    if (!datos_) return;
    pos_ = std::clamp(posicion - 1, -1L, long(datos_->filas.size()));
}

int Recordset::FieldCount() const { return int(columnas().size()); }

Campo Recordset::Fields(int indice) const {
    if (indice < 0 || indice >= FieldCount())
        throw vb::ErrorVB(3265, QStringLiteral("No se encontró el elemento en la colección que corresponde al ordinal %1.").arg(indice));
    return Campo(this, indice);
}

Campo Recordset::Fields(const QString& nombre) const {
    const int i = IndiceCampo(nombre);
    if (i < 0)
        throw vb::ErrorVB(3265, QStringLiteral("No se encontró el elemento en la colección que corresponde al nombre '%1'.").arg(nombre));
    return Campo(this, i);
}

int Recordset::IndiceCampo(const QString& nombre) const {
    const QVector<Columna>& c = columnas();
    // When two columns share a name the leftmost is found, so the other can be reached only by its
    // index.
    for (int i = 0; i < c.size(); ++i)
        if (c.at(i).nombre.compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::valor(int indice) const {
    // pos_ can be -1 or the row count, so the cursor is tested before it is used as an index.
    if (BOF() || EOF() || indice < 0 || indice >= FieldCount()) return QVariant();
    return flujo_ ? flujo_->fuente->valor(indice) : datos_->filas.at(pos_).at(indice);
}

QVariant Recordset::valor(const QString& nombre) const { return Fields(nombre).Value(); }

std::optional<QByteArrayView> Recordset::textoFuente(int indice) const {
    // Read once per column of a row of a long read: a forward read is on a
    // row unless it has ended (before its first row too, when it has none).
    if (!flujo_ || flujo_->fin || indice < 0 || indice >= flujo_->campos) return std::nullopt;
    return flujo_->fuente->textoFuente(indice);
}

const QVector<Columna>& Recordset::columnas() const {
    // Static because a reference is returned, which must stay valid after the call when the
    // recordset is closed.
    static const QVector<Columna> vacias;
    if (flujo_) return flujo_->fuente->columnas();
    return datos_ ? datos_->columnas : vacias;
}
