#include "platform/db/Recordset.h"

#include "platform/vb.h"

QString Campo::Name() const { return rs_->columnas().at(indice_).nombre; }
int Campo::Type() const { return rs_->columnas().at(indice_).tipo; }
int Campo::DefinedSize() const { return rs_->columnas().at(indice_).tamano; }
QVariant Campo::Value() const { return rs_->valor(indice_); }
bool Campo::EsNulo() const { return rs_->valor(indice_).isNull(); }

void Recordset::Abrir(std::shared_ptr<const DatosResultado> datos) {
    datos_ = std::move(datos);
    pos_ = 0;
}

void Recordset::Close() {
    datos_.reset();
    pos_ = 0;
}

bool Recordset::BOF() const { return !datos_ || datos_->filas.isEmpty() || pos_ < 0; }
bool Recordset::EOF() const { return !datos_ || datos_->filas.isEmpty() || pos_ >= datos_->filas.size(); }
long Recordset::RecordCount() const { return datos_ ? long(datos_->filas.size()) : -1; }

long Recordset::AbsolutePosition() const {
    if (BOF() || EOF()) return 0;
    return pos_ + 1;
}

void Recordset::MoveFirst() { pos_ = 0; }
void Recordset::MoveLast() { pos_ = datos_ ? long(datos_->filas.size()) - 1 : 0; }

void Recordset::MoveNext() {
    if (datos_ && pos_ < datos_->filas.size()) ++pos_;
}

void Recordset::MovePrevious() {
    if (pos_ >= 0) --pos_;
}

void Recordset::Move(long filas) {
    if (!datos_) return;
    pos_ = std::clamp(pos_ + filas, -1L, long(datos_->filas.size()));
}

void Recordset::IrA(long posicion) {
    if (!datos_) return;
    pos_ = std::clamp(posicion - 1, -1L, long(datos_->filas.size()));
}

int Recordset::FieldCount() const { return datos_ ? int(datos_->columnas.size()) : 0; }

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
    if (!datos_) return -1;
    for (int i = 0; i < datos_->columnas.size(); ++i)
        if (datos_->columnas.at(i).nombre.compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::valor(int indice) const {
    if (BOF() || EOF() || indice < 0 || indice >= FieldCount()) return QVariant();
    return datos_->filas.at(pos_).at(indice);
}

QVariant Recordset::valor(const QString& nombre) const { return Fields(nombre).Value(); }

const QVector<Columna>& Recordset::columnas() const {
    static const QVector<Columna> vacias;
    return datos_ ? datos_->columnas : vacias;
}
