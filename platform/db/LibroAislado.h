#pragma once
// An .xls workbook read by the reader process (orvalis-lector-xls): its output
// checked whole, then its sheets read in place from that output. A reader
// that crashes, hangs, runs out of memory or writes anything but the exact
// layout of FormatoLibro.h gives a damaged workbook, never a fault here.

#include "platform/db/FormatoLibro.h"
#include "platform/db/ProcesoLimitado.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// One cell as the reader gave it; a text points into the reader's output.
struct CeldaLibro {
    formatolibro::Tipo tipo = formatolibro::Nulo;
    qint64 entero = 0;
    double real = 0;
    const char* texto = nullptr;
    qsizetype largo = 0;
};

struct HojaLibro {
    QString nombre;
    quint32 filas = 0;
    quint16 columnas = 0;
    QVector<qsizetype> inicios;  // where each row's cells start in the output
    QVector<bool> conTexto;      // the column holds, below its heading, a cell that is no number
};

struct LibroLeido {
    enum Resultado {
        Leido,       // hojas holds every sheet freexl could read; omitidas counts the others
        Rechazado,   // freexl refused the workbook with `codigo`
        Danado,      // the reader failed, or its output is not what it must be
        SinLector,   // the reader could not be started
    };
    Resultado resultado = Danado;
    int codigo = 0;
    int omitidas = 0;
    QByteArray datos;  // the reader's output, which the cells point into
    QVector<HojaLibro> hojas;

    // The cells of one row of a listed sheet, in column order.
    void fila(const HojaLibro& hoja, quint32 fila, QVector<CeldaLibro>& celdas) const;
};

// Where the reader is: beside the running program, else where the build put it.
QString programaLectorLibro();

// The limits the Excel source runs the reader under.
LimitesProceso& limitesLectorLibro();

LibroLeido leerLibroAislado(const QString& programa, const QString& archivo, const LimitesProceso& limites);
