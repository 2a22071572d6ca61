#pragma once
// The suite's system component: facts about the workstation and the run, and the
// two ways the program reaches outside itself (opening a document with the
// desktop's program, starting another process). Tests replace both.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class Sistema {
public:
    QString NombrePC() const;          // machine name
    QString UsuarioWindows() const;    // operating-system user
    QString CarpetaTemporal() const;   // temporary folder, with one trailing separator
    QString CarpetaPrograma() const;   // program folder, without trailing separator
    QString NombrePrograma() const;    // program file name without extension
    QString Version() const;           // "major.minor.patch"
    QDateTime Ahora() const;           // the workstation's current date and time

    // Opens a file or address with the desktop's program; false when nothing opened it.
    bool AbrirDocumento(const QString& ruta) const;
    // Starts a program with its arguments, each passed as it is (no shell ever
    // parses them); the new process id, or 0 when it could not start.
    qint64 IniciarProceso(const QString& programa, const QStringList& argumentos) const;

    // Test doubles: replace the opener, the starter, the clock and the program
    // folder; restaurar() puts the real ones back.
    using Abridor = std::function<bool(const QString&)>;
    using Lanzador = std::function<qint64(const QString&, const QStringList&)>;
    using Reloj = std::function<QDateTime()>;
    static void fijarAbridor(Abridor abridor);
    static void fijarLanzador(Lanzador lanzador);
    static void fijarReloj(Reloj reloj);
    static void fijarCarpetaPrograma(const QString& carpeta);
    static void restaurar();
};
