/*
 * Checks the helper that finds texts too wide for the room left visible to them, and first the
 * font that its measures rest on. Each table row builds a small window, and the control paths
 * taken from TextosQueNoCaben's messages are compared with the expected ones. Widths are derived
 * from the measured text instead of fixed numbers, so the rows hold for the font in use. A last
 * test makes sure that ComprobarAnchos turns such a finding into a test failure.
 */
#include "tests/support/Anchos.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>

TEST(LetraDelPrograma, TahomaDeOchoPuntosEnCadaVentana) {
    // QFontInfo describes the font really in use, not the one requested, so a substitute for a
    // missing Tahoma would fail here.
    const QFontInfo letra(QApplication::font());
    EXPECT_EQ(letra.family(), "Tahoma");
    // 8 points × 96 / 72 = 10.67, which rounds to 11 pixels.
    EXPECT_EQ(letra.pixelSize(), 11);  // 8 points at 96 dots per inch, as the geometry was drawn
    EXPECT_EQ(QFontInfo(QWidget().font()).family(), "Tahoma");
}

namespace {

int ancho(const QString& texto) { return QFontMetrics(QApplication::font()).horizontalAdvance(texto); }

// T needs a constructor taking text and parent, as the labels, buttons, check boxes and group
// boxes here have. The parent owns the result.
template <class T>
T* control(QWidget* padre, const char* nombre, const QString& texto, const QRect& lugar) {
    auto* c = new T(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setGeometry(lugar);
    return c;
}

struct Caso {
    const char* nombre;
    std::function<void(QWidget*)> armar;
    QStringList excepciones;
    QStringList faltan;  // the paths reported, in the window's order
};

}  // namespace

TEST(ComprobarAnchos, CadaTextoContraElLugarQueLeQuedaVisible) {
    const QString hasta = QStringLiteral("Hasta");
    const Caso casos[] = {
        {"etiquetas que caben y una que no",
         [&](QWidget* v) {
             // Exactly the text's width is enough; the label below, 2 pixels narrower, must be
             // reported.
             control<QLabel>(v, "Cabe", hasta, QRect(0, 0, ancho(hasta), 20));
             control<QLabel>(v, "Corta", hasta, QRect(0, 30, ancho(hasta) - 2, 20));
         },
         {}, {"V/Corta"}},
        {"botón y casilla: el marco y la marca ocupan lugar",
         [&](QWidget* v) {
             // Room for the text alone is too little, because the frame takes part of it; 30
             // pixels more are enough.
             control<QPushButton>(v, "Boton", hasta, QRect(0, 0, ancho(hasta), 24));
             control<QCheckBox>(v, "Casilla", hasta, QRect(0, 30, ancho(hasta) + 2, 20));
             control<QPushButton>(v, "Holgado", hasta, QRect(0, 60, ancho(hasta) + 30, 24));
         },
         {}, {"V/Boton", "V/Casilla"}},
        {"una caja dibujada encima recorta la etiqueta; una dibujada debajo no",
         [&](QWidget* v) {
             // Siblings stack in creation order, so this box, made before the labels, lies under
             // "Libre" and hides nothing. The one made last covers "Tapada" from x = 10.
             auto* debajo = new QLineEdit(v);
             debajo->setGeometry(10, 30, 60, 20);
             control<QLabel>(v, "Tapada", hasta, QRect(0, 0, ancho(hasta), 20));
             control<QLabel>(v, "Libre", hasta, QRect(0, 30, ancho(hasta), 20));
             auto* encima = new QLineEdit(v);
             encima->setGeometry(10, 0, 60, 20);
         },
         {}, {"V/Tapada"}},
        {"el borde del marco que la contiene la recorta",
         [&](QWidget* v) {
             auto* marco = new QWidget(v);
             marco->setObjectName("Marco");
             // The label itself is wide enough, but its parent shows 4 pixels less than the text
             // needs.
             marco->setGeometry(0, 0, ancho(hasta) - 4, 20);
             control<QLabel>(marco, "Cortada", hasta, QRect(0, 0, ancho(hasta) + 10, 20));
         },
         {}, {"V/Marco/Cortada"}},
        {"lo oculto no se mide y los títulos de marco sí",
         [&](QWidget* v) {
             control<QLabel>(v, "Oculta", hasta, QRect(0, 0, 4, 20))->hide();
             control<QGroupBox>(v, "Grupo", hasta, QRect(0, 30, ancho(hasta) - 4, 40));
         },
         {}, {"V/Grupo"}},
        {"excepciones por nombre, con o sin antecesor, y la del control de fechas",
         [&](QWidget* v) {
             // "FhOcx/Nota" applies although PicFondo stands between the two, and "Aviso" applies
             // by name alone. Label2 inside FhOcx is excused without being listed; the same name
             // directly on the window is not.
             auto* fechas = new QWidget(v);
             fechas->setObjectName("FhOcx");
             fechas->setGeometry(0, 0, 200, 60);
             auto* fondo = new QWidget(fechas);
             fondo->setObjectName("PicFondo");
             fondo->setGeometry(0, 0, 200, 60);
             control<QLabel>(fondo, "Label2", hasta, QRect(0, 0, 4, 20));
             control<QLabel>(v, "Label2", hasta, QRect(0, 70, 4, 20));
             control<QLabel>(fondo, "Nota", hasta, QRect(0, 30, 4, 20));
             control<QLabel>(v, "Aviso", hasta, QRect(0, 100, 4, 20));
         },
         {"FhOcx/Nota", "Aviso"}, {"V/Label2"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto ventana = std::make_unique<QWidget>();
        ventana->setObjectName("V");
        ventana->resize(300, 200);
        caso.armar(ventana.get());
        QStringList caminos;
        // Cuts the path out of a message such as "«Hasta» en V/Corta: necesita…": what follows the
        // first " en ", up to the colon. It works because the sample text contains no " en "
        // itself.
        for (const QString& falta : TextosQueNoCaben(ventana.get(), caso.excepciones))
            caminos << falta.section(QStringLiteral(" en "), 1).section(':', 0, 0);
        // Joined into one string so that a failure prints readable paths, with the full messages
        // after them.
        EXPECT_EQ(caminos.join(" | ").toStdString(), caso.faltan.join(" | ").toStdString()) << TextosQueNoCaben(ventana.get(), caso.excepciones).join("\n").toStdString();
    }
}

TEST(ComprobarAnchos, CadaTextoQueNoCabeFallaLaPruebaConSuMedida) {
    QWidget ventana;
    ventana.setObjectName("V");
    control<QLabel>(&ventana, "Corta", QStringLiteral("Hasta"), QRect(0, 0, 10, 20));
    // Passes only if ComprobarAnchos raises exactly one non-fatal failure containing this text,
    // hence the single label, 10 pixels wide.
    EXPECT_NONFATAL_FAILURE(ComprobarAnchos(&ventana),
                            QStringLiteral("«Hasta» en V/Corta: necesita %1 px y tiene 10").arg(ancho("Hasta")).toStdString());
}
