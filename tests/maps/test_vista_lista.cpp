// The map list's rows keep their texts themselves: they must answer, sort and
// take their place exactly as plain QTreeWidgetItems with Qt's own
// case-insensitive compare would.

#include "maps/FilaVista.h"
#include "maps/VistaLista.h"
#include "tests/grid/ImprimirQt.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// What a reader sees of a column: type and text, or "-" when never written.
QString visto(const QTreeWidgetItem& f, int c, int rol = Qt::DisplayRole) {
    const QVariant v = f.data(c, rol);
    return v.isValid() ? QString::fromLatin1(v.metaType().name()) + ':' + v.toString() : QStringLiteral("-");
}

TEST(FilaVista, GuardaYRespondeComoUnaFilaComun) {
    // Each step writes (column, role, value) into both rows, inside a list so
    // that the changes are announced; after every step both must read alike.
    struct Paso {
        int columna, rol;
        QVariant valor;
    };
    const QString nulo;
    const std::vector<Paso> pasos = {
        {0, Qt::DisplayRole, QStringLiteral("Ana")},
        {3, Qt::DisplayRole, QString()},                  // a null text is a written column
        {3, Qt::DisplayRole, QStringLiteral("")},         // equal to the null one: unchanged
        {2, Qt::EditRole, QStringLiteral("editada")},
        {2, Qt::DisplayRole, 42},                         // a number stays a number
        {2, Qt::DisplayRole, QStringLiteral("42")},
        {2, Qt::DisplayRole, QVariant()},                 // unwritten again
        {5, Qt::DisplayRole, 7},
        {5, Qt::DisplayRole, 7},
        {5, Qt::DisplayRole, QStringLiteral("siete")},
        {FilaVista::kEnFila + 2, Qt::DisplayRole, QStringLiteral("lejos")},
        {0, FilaVista::kRolClave, QStringLiteral("A1")},
        {0, FilaVista::kRolClave, 5},
        {0, FilaVista::kRolClave, QStringLiteral("A2")},
        {1, FilaVista::kRolClave, QStringLiteral("otra columna")},
        {1, Qt::ToolTipRole, QStringLiteral("ayuda")},
    };
    QTreeWidget comun, propia;
    comun.setColumnCount(FilaVista::kEnFila + 4);
    propia.setColumnCount(FilaVista::kEnFila + 4);
    auto* a = new QTreeWidgetItem(&comun);
    auto* b = new FilaVista;
    propia.addTopLevelItem(b);
    int avisosA = 0, avisosB = 0;
    QObject::connect(comun.model(), &QAbstractItemModel::dataChanged, [&] { ++avisosA; });
    QObject::connect(propia.model(), &QAbstractItemModel::dataChanged, [&] { ++avisosB; });
    for (size_t i = 0; i < pasos.size(); ++i) {
        const Paso& p = pasos[i];
        a->setData(p.columna, p.rol, p.valor);
        b->setData(p.columna, p.rol, p.valor);
        EXPECT_EQ(avisosA > 0, avisosB > 0) << "step " << i << ": a change is announced when the value changes";
        avisosA = avisosB = 0;
        for (int c = 0; c < FilaVista::kEnFila + 4; ++c) {
            for (int rol : {int(Qt::DisplayRole), int(Qt::EditRole), FilaVista::kRolClave, int(Qt::ToolTipRole)})
                ASSERT_EQ(visto(*b, c, rol), visto(*a, c, rol)) << "step " << i << ", column " << c << ", role " << rol;
            QString copia;
            ASSERT_EQ(FilaVista::Texto(*b, c, copia), a->text(c)) << "step " << i << ", column " << c;
        }
    }
}

TEST(FilaVista, OrdenaComoLaComparacionDeQtSinMayusculas) {
    const std::vector<std::pair<QString, QString>> pares = {
        {"", ""}, {"", "a"}, {"a", "A"}, {"ab", "AB c"}, {"Zeta", "alfa"}, {"[", "a"}, {"_", "Z"}, {"@", "`"},
        {"  7", " 12"}, {"Av. Mitre", "av. mitre "}, {"Cliente 10", "Cliente 2"},
        {QString::fromUtf8("Ñandú"), QString::fromUtf8("ñandu")}, {QString::fromUtf8("Ángel"), "Angel"},
        {QString::fromUtf8("Córdoba"), QString::fromUtf8("CÓRDOBA")}, {QString::fromUtf8("calle ß"), "calle SS"},
        {QString::fromUtf8("x \U0001D400"), QString::fromUtf8("x \U0001D41A")},  // a surrogate pair after ASCII
        {QString::fromUtf8("é"), "f"}, {"e", QString::fromUtf8("É")}, {QString::fromUtf8("ı"), "I"},
    };
    for (const auto& [x, y] : pares) {
        for (const auto& [a, b] : {std::pair{x, y}, std::pair{y, x}}) {
            EXPECT_EQ(TextoAntes(a, b), a.compare(b, Qt::CaseInsensitive) < 0)
                << a.toStdString() << " / " << b.toStdString();
        }
    }
}

TEST(FilaVista, OrdenaTextosLargosComoQt) {
    // Long texts equal over many characters, differing late: in case, past
    // plain ASCII, in length, or in the second half of a surrogate pair.
    const QString base = QStringLiteral("ACEITERA DEL LITORAL HNOS ");
    const std::vector<std::pair<QString, QString>> pares = {
        {base + "SA", base + "SA"},         {base + "SA", base + "sa"},          {base + "SA", base + "SAC"},
        {base + "SA", base + "SB"},         {base + "S[", base + "Sa"},          {base.toLower() + "x", base + "Y"},
        {base + QString::fromUtf8("Ñandú Ñ"), base + QString::fromUtf8("ñandú ñ")},
        {base + QString::fromUtf8("Ñandú A"), base + QString::fromUtf8("Ñandú b")},
        {base + QString::fromUtf8("\U00010400"), base + QString::fromUtf8("\U00010428")},
        {base + QString::fromUtf8("\U00010400x"), base + QString::fromUtf8("\U00010400Y")},
    };
    for (const auto& [x, y] : pares) {
        for (const auto& [a, b] : {std::pair{x, y}, std::pair{y, x}}) {
            EXPECT_EQ(TextoAntes(a, b), a.compare(b, Qt::CaseInsensitive) < 0)
                << a.toStdString() << " / " << b.toStdString();
        }
    }
}

TEST(VistaLista, UnLoteEscribeComoSetTextYAvisaAlFinal) {
    // The same writes through a Lote and through setText, on rows of the list
    // and on a plain item: the same texts and places, and the Lote's list told
    // once, at its end.
    struct Escritura {
        int fila, columna;
        QString texto;
    };
    const int columnas = FilaVista::kEnFila + 2;
    const std::vector<Escritura> escrituras = {
        {0, 1, "uno"},  {0, 1, "uno"},  {1, 0, "zz"},  // the sort column: the row stays where it is
        {2, 3, ""},     {2, 4, "siete"}, {0, FilaVista::kEnFila + 1, "lejos"}, {3, 2, "comun"},
    };
    VistaLista conLote, conSetText;
    int avisos = 0;
    for (VistaLista* l : {&conLote, &conSetText}) {
        for (int c = 0; c < columnas; ++c) l->AgregarColumna(QStringLiteral("C%1").arg(c), 4);
        for (const char* t : {"a", "b", "c"}) l->AgregarFila(QString::fromLatin1(t), QStringList{t});
        l->Fila(3)->setData(4, Qt::DisplayRole, 7);  // a value that is not text
        l->addTopLevelItem(new QTreeWidgetItem(QStringList{"d"}));
    }
    QObject::connect(conLote.model(), &QAbstractItemModel::dataChanged, [&] { ++avisos; });
    {
        const VistaLista::Lote lote(conLote);
        for (const Escritura& e : escrituras) {
            lote.FijarTexto(*conLote.Fila(e.fila + 1), e.columna, e.texto);
            conSetText.Fila(e.fila + 1)->setText(e.columna, e.texto);
        }
        EXPECT_EQ(avisos, 0);
    }
    EXPECT_EQ(avisos, 1);
    for (int f = 1; f <= 4; ++f) {
        for (int c = 0; c < columnas; ++c)
            EXPECT_EQ(visto(*conLote.Fila(f), c), visto(*conSetText.Fila(f), c)) << "row " << f << ", column " << c;
    }
}

TEST(FilaVista, CadaFilaNuevaVaDondeLaBusquedaConTextosDeQtLaPondria) {
    // Rows added to a sorted list, then to the same list once its sort column
    // changed without a sort (no longer in order): the place of each one is
    // the binary search over the shown texts with Qt's compare.
    VistaLista lista;
    for (const char* t : {"Nombre", "Zona"}) lista.AgregarColumna(QString::fromLatin1(t), 10);
    QStringList nombres, zonas;  // in display order
    const auto agregar = [&](const QString& nombre, const QString& zona) {
        const QStringList& orden = lista.ColumnaOrden() == 0 ? nombres : zonas;
        const QString texto = lista.ColumnaOrden() == 0 ? nombre : zona;
        int bajo = 0, alto = int(orden.size());
        while (bajo < alto) {
            const int medio = (bajo + alto) / 2;
            if (texto.compare(orden.at(medio), Qt::CaseInsensitive) < 0) alto = medio;
            else bajo = medio + 1;
        }
        nombres.insert(bajo, nombre);
        zonas.insert(bajo, zona);
        lista.AgregarFila(QStringLiteral("A%1").arg(lista.Filas() + 1), QStringList{nombre, zona});
    };
    const QStringList primeros = {"beto", "Ana", "carla", QString::fromUtf8("Ángel"), "ana", "Zoe", "", "BETO"};
    for (int i = 0; i < primeros.size(); ++i) agregar(primeros.at(i), QStringLiteral("z%1").arg((i * 5) % 8));
    lista.setColumnaOrden(1);
    for (const char* z : {"z4", "Z0", "z9", "", "z3", "z35", "a"}) agregar(QStringLiteral("n"), QString::fromLatin1(z));
    QStringList n, z;
    for (int i = 1; i <= lista.Filas(); ++i) {
        n << lista.Fila(i)->text(0);
        z << lista.Fila(i)->text(1);
    }
    EXPECT_EQ(n, nombres);
    EXPECT_EQ(z, zonas);
}

}  // namespace
