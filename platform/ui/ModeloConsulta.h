#pragma once
// Rows of a lookup list, read a page at a time as the view scrolls, so a list
// of any length opens at once; a typed text re-reads them from its source.

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

// Where a lookup's rows come from. Both operations raise vb::ErrorVB on failure.
class OrigenConsulta {
public:
    virtual ~OrigenConsulta() = default;
    // Names of the columns, in order.
    virtual QStringList columnas() = 0;
    // Up to `cantidad` rows from row `desde` (0-based) of those in which some
    // column holds `filtro` (any letter case; "" for every row), in the
    // source's order.
    virtual QVector<QVector<QVariant>> leer(const QString& filtro, qsizetype desde, int cantidad) = 0;
};

class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPagina = 256;

    // Reads the columns and the first page; raises what the source raises.
    explicit ModeloConsulta(std::unique_ptr<OrigenConsulta> origen, QObject* padre = nullptr);
    ~ModeloConsulta() override;

    // Shows only the rows holding `texto`, read again from the first page.
    // A failure empties the list and is reported through `fallo`.
    void filtrar(const QString& texto);
    QString filtro() const { return filtro_; }

    // Index of a column by name in any letter case; -1 when absent.
    int columna(const QString& nombre) const;
    // A cell as the list shows it ("" for Null, dates day-first).
    QString texto(int fila, int columna) const;

    // Multiple choice: rows carry a check box in their first column, and the
    // values of `columna` of the checked rows are collected in the order they
    // were checked, starting from `elegidos`.
    void fijarEleccionMultiple(int columna, const QStringList& elegidos);
    bool multiple() const { return columnaEleccion_ >= 0; }
    QStringList elegidos() const { return elegidos_; }
    void alternar(int fila);

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

signals:
    void fallo(const QString& descripcion);

private:
    bool leerPagina(QVector<QVector<QVariant>>& filas);

    std::unique_ptr<OrigenConsulta> origen_;
    QStringList columnas_;
    QVector<QVector<QVariant>> filas_;
    QString filtro_;
    bool completo_ = false;
    int columnaEleccion_ = -1;
    QStringList elegidos_;
};
