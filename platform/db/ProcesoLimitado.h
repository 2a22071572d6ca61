#pragma once
// Runs a helper program in a process of its own, bounded: its address space
// and processor time limited before it starts, its run killed past a wall-clock
// limit or past a size of output. Everything it writes to its standard output
// comes back; its input is empty and its errors are dropped. Nothing the
// process does can reach the caller's memory.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct LimitesProceso {
    qint64 megas = 1024;         // address space
    qint64 milisegundos = 60000;  // wall clock, from the start to its exit
    qint64 salida = qint64(1) << 30;  // bytes of output
};

struct SalidaProceso {
    enum Fin {
        Bien,        // ran to its end and exited with status 0
        Fallo,       // another status, a signal, or killed at a limit
        SinIniciar,  // the program could not be started
    };
    Fin fin = SinIniciar;
    QByteArray salida;
};

// `entorno`: variables ("NOMBRE=valor") set for the process on top of the caller's.
SalidaProceso ejecutarLimitado(const QString& programa, const QStringList& argumentos, const LimitesProceso& limites,
                               const QStringList& entorno = {});
