// The record toolbar as a window drives it: buttons, keys, enabled states.

#include "platform/ui/Barrautil.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Runs parallel to kPropiedades: the property at an index enables the button at the same index.
// The names do not derive from each other (CONSULTAR, consultaenabled), so both lists must keep
// the same order.
const char* kAcciones[] = {"NUEVO", "BORRAR", "GRABAR", "PLANILLA", "CONSULTAR", "REPORTE", "CERRAR", "CANCELAR"};
const char* kPropiedades[] = {"nuevoenabled",   "borrarenabled", "grabarenabled",  "planillaenabled",
                              "consultaenabled", "reporteenabled", "cerrarenabled", "cancelarenabled"};

// The signal's first argument is the action's name; the names are kept in the order they were
// emitted.
QStringList acciones(const QSignalSpy& espia) {
    QStringList r;
    for (const QList<QVariant>& senal : espia) r << senal.at(0).toString();
    return r;
}

TEST(Barrautil, TodoApagadoAlNacerYNadaSeInforma) {
    Barrautil barra;
    QSignalSpy espia(&barra, &Barrautil::Accion);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(barra.property(kPropiedades[i]).toBool()) << kPropiedades[i];
        QToolButton* boton = barra.boton(kAcciones[i]);
        ASSERT_NE(boton, nullptr) << kAcciones[i];
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    // These are Windows virtual key codes, not Qt::Key values: 113 to 118 are F2 to F7 and 27 is
    // Esc.
    for (int tecla : {113, 114, 115, 116, 117, 118, 27}) barra.ProcesarTecla(tecla);
    EXPECT_TRUE(espia.isEmpty()) << acciones(espia).join(',').toStdString();
    EXPECT_EQ(barra.objectName(), "Barrautil1");
}

TEST(Barrautil, CadaBotonHabilitadoInformaSuAccion) {
    Barrautil barra;
    QSignalSpy espia(&barra, &Barrautil::Accion);
    for (int i = 0; i < 8; ++i) {
        // setProperty returns false for a name the class does not declare, so a misspelt property
        // stops the test here.
        ASSERT_TRUE(barra.setProperty(kPropiedades[i], true));
        EXPECT_TRUE(barra.boton(kAcciones[i])->isEnabled());
        QTest::mouseClick(barra.boton(kAcciones[i]), Qt::LeftButton);
    }
    // Buttons enabled earlier stay enabled, so eight names in order show that each click reports
    // its own action, once.
    EXPECT_EQ(acciones(espia), QStringList({"NUEVO", "BORRAR", "GRABAR", "PLANILLA", "CONSULTAR", "REPORTE", "CERRAR",
                                            "CANCELAR"}));
}

TEST(Barrautil, TeclasDeFuncionYEsc) {
    struct Caso {
        int tecla;
        const char* habilitados;  // properties set True, blank-separated
        const char* accion;       // "" for nothing
    };
    // A key looks at the state of its own action, so F2 does nothing while only NUEVO and BORRAR
    // are enabled. Esc has two candidates: CANCELAR wins when both are enabled, and CERRAR is
    // taken when it is the only one. Enter, F1 and F8 report nothing whatever is enabled.
    const Caso casos[] = {
        {113, "grabarenabled", "GRABAR"},
        {114, "nuevoenabled", "NUEVO"},
        {115, "borrarenabled", "BORRAR"},
        {116, "consultaenabled", "CONSULTAR"},
        {117, "planillaenabled", "PLANILLA"},
        {118, "reporteenabled", "REPORTE"},
        {27, "cancelarenabled cerrarenabled", "CANCELAR"},
        {27, "cerrarenabled", "CERRAR"},
        {27, "", ""},
        {113, "nuevoenabled borrarenabled", ""},
        {116, "grabarenabled", ""},
        {13, "grabarenabled nuevoenabled cerrarenabled", ""},
        {119, "reporteenabled", ""},
        {112, "nuevoenabled", ""},
    };
    for (const Caso& c : casos) {
        // A new bar for each row, so no enabled state carries over.
        Barrautil barra;
        for (const QString& p : QString(c.habilitados).split(' ', Qt::SkipEmptyParts))
            barra.setProperty(p.toLatin1().constData(), true);
        QSignalSpy espia(&barra, &Barrautil::Accion);
        barra.ProcesarTecla(c.tecla);
        EXPECT_EQ(acciones(espia).join(','), QString(c.accion)) << c.tecla << " " << c.habilitados;
    }
}

TEST(Barrautil, UnBotonQueSeApagaDejaDeInformar) {
    Barrautil barra;
    barra.setgrabarenabled(true);
    barra.setgrabarenabled(false);
    // Created after the switching, so it records just the click and the key, both of which must
    // stay silent.
    QSignalSpy espia(&barra, &Barrautil::Accion);
    QTest::mouseClick(barra.boton("GRABAR"), Qt::LeftButton);
    barra.ProcesarTecla(113);
    EXPECT_TRUE(espia.isEmpty());
}

TEST(Barrautil, StyleBarPlanoOResaltado) {
    Barrautil barra;
    EXPECT_EQ(barra.StyleBar(), 1);
    EXPECT_TRUE(barra.boton("NUEVO")->autoRaise());
    // 0 turns the flat look off for all the buttons; the initial 1 has them raise only under the
    // mouse.
    ASSERT_TRUE(barra.setProperty("StyleBar", 0));
    EXPECT_EQ(barra.StyleBar(), 0);
    for (const char* a : kAcciones) EXPECT_FALSE(barra.boton(a)->autoRaise()) << a;
    EXPECT_EQ(barra.boton("OTRA"), nullptr);
}

}  // namespace
