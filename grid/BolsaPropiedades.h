#pragma once
// The property bag a window keeps for each control placed on it: values by
// name, read with a default for a missing name, and written only when they
// differ from the default given to the write (a write without a default
// always stores).

#include <QMap>
#include <QString>
#include <QVariant>

class BolsaPropiedades {
public:
    QVariant ReadProperty(const QString& nombre, const QVariant& defecto = QVariant()) const;
    void WriteProperty(const QString& nombre, const QVariant& valor);
    void WriteProperty(const QString& nombre, const QVariant& valor, const QVariant& defecto);

    bool contiene(const QString& nombre) const { return valores_.contains(nombre); }
    const QMap<QString, QVariant>& valores() const { return valores_; }

private:
    QMap<QString, QVariant> valores_;
};
