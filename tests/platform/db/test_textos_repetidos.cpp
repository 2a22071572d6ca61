// A result column's texts, made from SQLite's UTF-8 bytes, are what
// QString::fromUtf8 makes of them, whether a text equal to an earlier one is
// shared or made again: empty, at and past the length looked for, with a NUL,
// with bytes that are no UTF-8, and texts that land on the same place of the
// table as others.

#include "platform/db/TextosRepetidos.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

void comprobar(TextosRepetidos& textos, const std::string& bytes, QString* hecho = nullptr) {
    const QString t = textos.texto(bytes.data(), int(bytes.size()));
    const QString esperado = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    EXPECT_EQ(t, esperado) << bytes;
    EXPECT_EQ(t.isNull(), esperado.isNull()) << bytes;
    if (hecho) *hecho = t;
}

TEST(TextosRepetidos, CadaTextoEsElDeSusBytesCompartidoONo) {
    const std::vector<std::string> repetidos = {
        "",
        "PALA CARGADORA",
        "ñandú",
        std::string("a\0b", 3),
        "\xC3(",
        "\xFF\xFE",
        "caf\xC3",
        std::string(40, 'x'),
        std::string(41, 'x'),
        std::string(39, 'y') + "\xC3\xA9",
        "                        1",
    };
    TextosRepetidos textos;
    for (int vuelta = 0; vuelta < 60; ++vuelta) {
        for (const std::string& r : repetidos) comprobar(textos, r);
        // Codes that never come back, mixed in: they take places of the table from the repeated texts.
        for (int c = 0; c < 8; ++c) comprobar(textos, std::to_string(vuelta * 1000 + c));
    }
}

TEST(TextosRepetidos, UnTextoQueVuelveEsElMismoQString) {
    TextosRepetidos textos;
    QString anterior;
    for (int i = 0; i < 200; ++i) {
        QString t;
        comprobar(textos, "PALA CARGADORA", &t);
        // After the first few of the column, each one shares the text made before.
        if (i > 100) {
            EXPECT_TRUE(t.isSharedWith(anterior));
        }
        anterior = t;
    }
}

TEST(TextosRepetidos, UnaColumnaSinRepetidosDejaDeBuscarSinCambiarSusTextos) {
    TextosRepetidos textos;
    for (int i = 0; i < 3000; ++i) comprobar(textos, "E" + std::to_string(i));
    for (int i = 0; i < 300; ++i) comprobar(textos, i % 2 ? "uno" : "\xE2\x82");
}

}  // namespace
