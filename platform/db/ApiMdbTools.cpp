// The Access reader's calls made on mdbtools.

#include "platform/db/ApiMdb.h"

#include <QFile>
#include <mdbtools.h>

namespace {

// Holds one mdbtools handle: abrir fills the catalog that tablas and leer walk, and cerrar or the
// destructor releases it. While mdb_ is null, tablas gives an empty list and leer returns false.
class ApiMdbTools : public ApiMdb {
public:
    ~ApiMdbTools() override { cerrar(); }

    bool abrir(const QString& ruta) override {
        // Opening again drops the previous file first; otherwise its handle would be lost when
        // mdb_ is overwritten.
        cerrar();
        mdb_ = mdb_open(QFile::encodeName(ruta).constData(), MDB_NOFLAGS);
        if (!mdb_) return false;
        // Dates reach the caller as text, so their format is fixed before a row is read: day
        // first, as in 31/12/1999 00:00:00.
        mdb_set_date_fmt(mdb_, "%d/%m/%Y %H:%M:%S");
        if (!mdb_read_catalog(mdb_, MDB_TABLE)) {
            cerrar();
            return false;
        }
        return true;
    }

    QStringList tablas() override {
        QStringList r;
        for (guint i = 0; mdb_ && i < mdb_->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (e->object_type == MDB_TABLE) r << QString::fromUtf8(e->object_name);
        }
        return r;
    }

    bool leer(const QString& tabla, DestinoTabla& destino) override {
        MdbCatalogEntry* entrada = nullptr;
        for (guint i = 0; mdb_ && i < mdb_->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (e->object_type == MDB_TABLE && QString::fromUtf8(e->object_name).compare(tabla, Qt::CaseInsensitive) == 0)
                entrada = e;
        }
        MdbTableDef* t = entrada ? mdb_read_table(entrada) : nullptr;
        if (!t) return false;
        // Fills t->columns, which the loop below indexes for the names and the bindings.
        mdb_read_columns(t);
        mdb_rewind_table(t);
        const int n = int(t->num_cols);
        QStringList nombres;
        // The copies share one block until data() detaches each, so every column gets its own
        // buffer. mdbtools keeps the raw addresses, so neither vector may be resized or copied and
        // then written while rows are being fetched.
        QVector<QByteArray> buffers(n, QByteArray(MDB_BIND_SIZE, '\0'));
        QVector<int> largos(n, 0);
        for (int i = 0; i < n; ++i) {
            nombres << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->name);
            mdb_bind_column(t, i + 1, buffers[i].data(), &largos[i]);
        }
        destino.columnas(nombres);
        QVector<QVariant> valores(n);
        while (mdb_fetch_row(t)) {
            // The fetch rewrites each bound length; 0 becomes Null, so an empty text and a missing
            // value read alike.
            for (int i = 0; i < n; ++i)
                valores[i] = largos.at(i) ? QVariant(QString::fromUtf8(buffers.at(i).constData(), largos.at(i))) : QVariant();
            destino.fila(valores);
        }
        mdb_free_tabledef(t);
        return true;
    }

    void cerrar() override {
        if (mdb_) mdb_close(mdb_);
        mdb_ = nullptr;
    }

private:
    MdbHandle* mdb_ = nullptr;
};

std::function<std::unique_ptr<ApiMdb>()>& fabrica() {
    static std::function<std::unique_ptr<ApiMdb>()> f;
    return f;
}

}  // namespace

void fijarApiMdb(std::function<std::unique_ptr<ApiMdb>()> f) { fabrica() = std::move(f); }

std::unique_ptr<ApiMdb> crearApiMdb() {
    if (fabrica()) return fabrica()();
    return std::make_unique<ApiMdbTools>();
}
