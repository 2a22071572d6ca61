// The rows of the agenda's lists hold their own texts: they must read, sort
// and tell their changes as the list's ordinary rows do.

#include "tracking/FilaAgenda.h"

#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QStringList kFilas[] = {{"b", "10/01/2024", ""}, {"a", "", "x"}, {"B", "09/01/2024", "y"}, {"á", "10/01/2024", "z"}};

// The rows above in one list of agenda rows and one of ordinary rows.
struct Listas {
    QTreeWidget agenda, comun;
    Listas() {
        for (QTreeWidget* l : {&agenda, &comun}) l->setColumnCount(4);
        for (const QStringList& textos : kFilas) {
            auto* fila = new FilaAgenda(int(textos.size()));
            auto* otra = new QTreeWidgetItem;
            for (int c = 0; c < textos.size(); ++c) {
                fila->ponerTexto(c, textos[c]);
                otra->setText(c, textos[c]);
            }
            agenda.addTopLevelItem(fila);
            comun.addTopLevelItem(otra);
        }
    }
    static QStringList orden(const QTreeWidget& l) {
        QStringList r;
        for (int i = 0; i < l.topLevelItemCount(); ++i) r << l.topLevelItem(i)->text(0);
        return r;
    }
};

TEST(FilaAgenda, SeLeeYSeOrdenaComoUnaFilaComun) {
    Listas l;
    for (int i = 0; i < l.comun.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* fila = l.agenda.topLevelItem(i);
        const QTreeWidgetItem* otra = l.comun.topLevelItem(i);
        EXPECT_EQ(fila->columnCount(), otra->columnCount());
        for (int c = 0; c < 5; ++c) {
            for (int rol : {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole}) {
                EXPECT_EQ(fila->data(c, rol), otra->data(c, rol)) << i << " " << c << " " << rol;
                EXPECT_EQ(l.agenda.model()->index(i, c).data(rol), l.comun.model()->index(i, c).data(rol));
            }
        }
    }
    for (int columna : {0, 1, 2}) {
        for (Qt::SortOrder orden : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            l.agenda.sortItems(columna, orden);
            l.comun.sortItems(columna, orden);
            EXPECT_EQ(Listas::orden(l.agenda), Listas::orden(l.comun)) << columna << " " << orden;
        }
    }
}

// A row shown in a list tells the list of each text that changes, however
// it is given, and of no other; other values are kept as by any row.
TEST(FilaAgenda, UnCambioEnLaListaSeAvisa) {
    Listas l;
    auto* fila = static_cast<FilaAgenda*>(l.agenda.topLevelItem(1));
    QAbstractItemModel* modelo = l.agenda.model();
    const struct {
        const char* caso;
        std::function<void()> cambio;
        int columna;
        QString texto;
        int avisos;
    } casos[] = {
        {"el mismo texto", [&] { fila->ponerTexto(2, "x"); }, 2, "x", 0},
        {"otro texto", [&] { fila->ponerTexto(2, "w"); }, 2, "w", 1},
        // A text given as a view of a buffer that is then written over or goes.
        {"otra vista", [&] { fila->ponerTexto(2, QStringView(QString("v"))); }, 2, "v", 1},
        {"la misma vista", [&] { fila->ponerTexto(2, QStringView(u"v")); }, 2, "v", 0},
        {"vuelta por vista", [&] { fila->ponerTexto(2, QStringView(u"w")); }, 2, "w", 1},
        {"setText", [&] { fila->setText(0, "c"); }, 0, "c", 1},
        {"setText igual", [&] { fila->setText(0, "c"); }, 0, "c", 0},
        {"el modelo", [&] { modelo->setData(modelo->index(1, 1), "11/01/2024"); }, 1, "11/01/2024", 1},
    };
    for (const auto& c : casos) {
        QSignalSpy avisos(modelo, &QAbstractItemModel::dataChanged);
        c.cambio();
        EXPECT_EQ(fila->text(c.columna), c.texto) << c.caso;
        EXPECT_EQ(modelo->index(1, c.columna).data().toString(), c.texto) << c.caso;
        EXPECT_EQ(avisos.size(), c.avisos) << c.caso;
    }
    fila->setToolTip(2, "ayuda");
    EXPECT_EQ(fila->toolTip(2), "ayuda");
    EXPECT_EQ(fila->text(2), "w");
}

// The priority's cell is made again whenever its text or picture was
// changed since, and is right from a new row's first one on (0 included).
TEST(FilaAgenda, LaPrioridadSeVuelveAPonerTrasOtroCambio) {
    FilaAgenda modelo(1);
    modelo.ponerPrioridad(2);
    const QString texto2 = QString(100, ' ') + "2";
    ASSERT_EQ(modelo.text(0), texto2);
    ASSERT_FALSE(modelo.icon(0).isNull());
    const struct {
        const char* caso;
        std::function<void(FilaAgenda&)> cambio;
    } casos[] = {
        {"nada", [](FilaAgenda&) {}},
        {"otra prioridad", [](FilaAgenda& f) { f.ponerPrioridad(3); }},
        {"otro texto", [](FilaAgenda& f) { f.ponerTexto(0, "x"); }},
        {"setText", [](FilaAgenda& f) { f.setText(0, "x"); }},
        {"sin dibujo", [](FilaAgenda& f) { f.setIcon(0, QIcon()); }},
    };
    for (const auto& c : casos) {
        FilaAgenda fila(1);
        fila.ponerPrioridad(2);
        c.cambio(fila);
        fila.ponerPrioridad(2);
        EXPECT_EQ(fila.text(0), texto2) << c.caso;
        EXPECT_EQ(fila.icon(0).cacheKey(), modelo.icon(0).cacheKey()) << c.caso;
    }
    FilaAgenda cero(1), una(1);
    cero.ponerPrioridad(0);
    una.ponerPrioridad(1);
    EXPECT_EQ(cero.text(0), QString(100, ' ') + "0");
    EXPECT_EQ(cero.icon(0).cacheKey(), una.icon(0).cacheKey());
}

// A copy is an agenda row of its own with the same texts, priority and other
// values; changing it leaves the first one as it was.
TEST(FilaAgenda, LaCopiaGuardaSusTextos) {
    FilaAgenda fila(3);
    fila.ponerPrioridad(2);
    fila.ponerTexto(1, "10/01/2024");
    fila.ponerTexto(2, "revisión");
    fila.setToolTip(2, "ayuda");
    std::unique_ptr<QTreeWidgetItem> copia(fila.clone());
    ASSERT_EQ(copia->type(), FilaAgenda::Tipo);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(copia->text(c), fila.text(c)) << c;
    EXPECT_EQ(copia->toolTip(2), "ayuda");
    EXPECT_EQ(copia->icon(0).cacheKey(), fila.icon(0).cacheKey());
    static_cast<FilaAgenda*>(copia.get())->ponerTexto(2, "otra");
    EXPECT_EQ(fila.text(2), "revisión");
    // The copy knows the priority it shows: giving it again keeps the cell.
    static_cast<FilaAgenda*>(copia.get())->ponerPrioridad(2);
    EXPECT_EQ(copia->text(0), fila.text(0));
}

}  // namespace
