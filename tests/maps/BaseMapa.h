/*
 * Fills the database with four accounts and five addresses, opens a FrmMapa over it, and gives the
 * tests short ways to add rows, select one and read the list back. The rows are inserted before
 * the window is built, and the window is destroyed before the base fixture tears down. The reading
 * helpers go through the window's own list each time, so they show its present state, with
 * positions counted from 1.
 */
#pragma once
// Fixture of the map window's tests: a schema database with a few accounts of
// VT_PARA_MAPAS, and the window made afresh for each test.

#include "maps/FrmMapa.h"
#include "maps/VistaLista.h"
#include "tests/core/BaseEsquema.h"
#include "tests/grid/ImprimirQt.h"

#include <QStringList>
#include <memory>

class PruebaMapa : public PruebaConEsquema {
protected:
    void SetUp() override {
        PruebaConEsquema::SetUp();
        ejecutar("INSERT INTO TA_ESTADOS (Codigo, Descripcion) VALUES ('B', 'Buenos Aires'), ('C', 'Córdoba')");
        // C2 begins in lower case and C3 has no name, so the list meets both cases.
        ejecutar("INSERT INTO MA_CUENTAS (Codigo, Descripcion, TIPOVISTA) VALUES "
                 "('C1', 'Zapatería Norte', 'CL'), ('C2', 'alfajores sur', 'CL'), ('C3', NULL, 'CL'), "
                 "('C4', 'Molinos', 'CL')");
        // C1 has two addresses, under Sucursal 0 and 2. Some values carry outer blanks, and
        // missing data comes both as NULL and as ''.
        ejecutar("INSERT INTO MA_CUENTASADIC (Codigo, Sucursal, Calle, Numero, CodPostal, Localidad, Provincia, "
                 "Pais, Contacto, Telefono, Observaciones, Zona) VALUES "
                 "('C1', '0', ' Mitre ', ' 120 ', '1900', 'La Plata', 'B', 'Argentina', 'Ana', '221-555', 'x', 'Z1'), "
                 "('C1', '2', 'Sarmiento', NULL, '1900', ' Berisso ', 'B', 'Argentina', NULL, NULL, NULL, NULL), "
                 "('C2', '0', 'Colón', '50', '5000', 'Córdoba', 'C', 'Argentina', 'Luis', '', '', 'Z2'), "
                 "('C3', '0', 'Roca', '7', '', 'Adrogué', 'B', 'Argentina', '', '', '', ''), "
                 "('C4', '0', 'Paz', '9', '', 'Adrogué', 'B', 'Argentina', '', '', '', '')");
        mapa = std::make_unique<FrmMapa>();
    }

    void TearDown() override {
        mapa.reset();
        PruebaConEsquema::TearDown();
    }

    // Adds a given address with its name and marker.
    void agregar(const QString& nombre, const QString& marcador = QString(), const QString& localidad = QString()) {
        // The street is made from the name, so different names give different addresses: "Ana"
        // lives at "Calle de Ana".
        mapa->AgregaCuenta("", "", marcador, "Calle de " + nombre, nombre, "", localidad, "", "");
    }

    // The texts of the column `titulo`, in display order.
    QStringList columna(const QString& titulo) const {
        const int c = mapa->ColumnaPorTitulo(titulo);
        QStringList r;
        for (int i = 1; i <= lista().Filas(); ++i) r << lista().Fila(i)->text(c);
        return r;
    }
    QStringList claves() const {
        QStringList r;
        for (int i = 1; i <= lista().Filas(); ++i) r << VistaLista::Clave(*lista().Fila(i));
        return r;
    }
    VistaLista& lista() const { return mapa->lvwDB(); }
    void elegir(int posicion) { lista().Seleccionar(lista().Fila(posicion)); }

    std::unique_ptr<FrmMapa> mapa;
};
