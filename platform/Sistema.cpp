/*
 * Answers questions about the workstation and the running program from Qt and the environment,
 * opens documents and starts processes. The four replaceable parts live in statics shared by the
 * whole process, not in the object, so a double set once is seen through every Sistema. The
 * methods they concern look there first and use the real thing when the slot is empty; restaurar()
 * empties all four.
 */
#include "platform/Sistema.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QProcess>
#include <QUrl>

namespace {
Sistema::Abridor& abridorPrueba() { static Sistema::Abridor a; return a; }
Sistema::Lanzador& lanzadorPrueba() { static Sistema::Lanzador l; return l; }
QString& carpetaProgramaPrueba() { static QString c; return c; }
Sistema::Reloj& relojPrueba() { static Sistema::Reloj r; return r; }
}  // namespace

QString Sistema::NombrePC() const { return QSysInfo::machineHostName(); }

QString Sistema::UsuarioWindows() const {
    QString u = qEnvironmentVariable("USERNAME");
    if (u.isEmpty()) u = qEnvironmentVariable("USER");
    if (u.isEmpty()) u = qEnvironmentVariable("LOGNAME");
    return u;
}

QString Sistema::CarpetaTemporal() const {
    // Qt gives an empty path when TMPDIR names a folder that does not exist;
    // that folder is kept, so writing there fails instead of landing in the
    // root folder.
    QString t = QDir::tempPath();
    if (t.isEmpty()) t = QDir::cleanPath(qEnvironmentVariable("TMPDIR"));
    t = QDir::toNativeSeparators(t);
    // A root such as "/" already ends in the separator and gets no second one.
    if (!t.endsWith(QDir::separator())) t += QDir::separator();
    return t;
}

QString Sistema::CarpetaPrograma() const {
    if (!carpetaProgramaPrueba().isEmpty()) return carpetaProgramaPrueba();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString Sistema::NombrePrograma() const {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString Sistema::Version() const {
    const QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral("1.0.0") : v;
}

bool Sistema::AbrirDocumento(const QString& ruta) const {
    if (abridorPrueba()) return abridorPrueba()(ruta);
    // An existing file is turned into a file URL, which keeps characters such as "#" or "%" in its
    // name from being parsed as URL syntax. Text that names no file is taken as an address.
    const QUrl url = QFileInfo::exists(ruta) ? QUrl::fromLocalFile(ruta) : QUrl(ruta);
    return QDesktopServices::openUrl(url);
}

qint64 Sistema::IniciarProceso(const QString& programa, const QStringList& argumentos) const {
    if (lanzadorPrueba()) return lanzadorPrueba()(programa, argumentos);
    qint64 pid = 0;
    // The process is detached, so it outlives this program; the empty folder argument makes it
    // inherit the current working directory.
    if (!QProcess::startDetached(programa, argumentos, QString(), &pid)) return 0;
    return pid;
}

void Sistema::fijarAbridor(Abridor abridor) { abridorPrueba() = std::move(abridor); }
void Sistema::fijarLanzador(Lanzador lanzador) { lanzadorPrueba() = std::move(lanzador); }
QDateTime Sistema::Ahora() const { return relojPrueba() ? relojPrueba()() : QDateTime::currentDateTime(); }

void Sistema::fijarReloj(Reloj reloj) { relojPrueba() = std::move(reloj); }
void Sistema::fijarCarpetaPrograma(const QString& carpeta) { carpetaProgramaPrueba() = carpeta; }

void Sistema::restaurar() {
    abridorPrueba() = nullptr;
    lanzadorPrueba() = nullptr;
    relojPrueba() = nullptr;
    carpetaProgramaPrueba().clear();
}
