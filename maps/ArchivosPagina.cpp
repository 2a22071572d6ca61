/*
 * Writes map pages to disk with the "mapas" folder they load from, and reads files back as lines
 * of bytes. EscribirPagina calls PrepararBiblioteca first, so a page is replaced only once its
 * library is in place. The page and the library copies go through QSaveFile, which swaps the
 * finished file in at commit. Failures travel as vb::ErrorVB, which PasosVigilados hands to the
 * shared error box step by step.
 */
#include "maps/ArchivosPagina.h"

#include "core/MensajeError.h"
#include "core/RutinasArchivo.h"
#include "maps/PaginasMapa.h"
#include "platform/Texto1252.h"
#include "platform/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper has to stay outside paginas.
static void iniciarRecursos() { Q_INIT_RESOURCE(mapas); }

namespace paginas {
namespace {

[[noreturn]] void sinAcceso(const QString& ruta) {
    throw vb::ErrorVB(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(ruta));
}

// The files of the package the pages load, as the package lays them out.
const char* const kBiblioteca[] = {
    "leaflet.js", "leaflet.css", "leaflet.markercluster.js", "MarkerCluster.css", "MarkerCluster.Default.css",
    "images/layers.png", "images/layers-2x.png", "images/marker-icon.png", "images/marker-icon-2x.png",
    "images/marker-shadow.png",
};

// Where Leaflet is: beside the program when an installer put it there, else Debian's package.
QString origenLeaflet() {
    const QString junto = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("leaflet"));
    for (const QString& d : {junto, QStringLiteral("/usr/share/javascript/leaflet")})
        if (QFileInfo::exists(QDir(d).filePath(QStringLiteral("leaflet.js")))) return d;
    throw vb::ErrorVB(53, QStringLiteral("No se encontró el archivo: leaflet.js"));
}

// Copies unless the same file is already there (same size and content).
void copiar(const QString& origen, const QString& destino) {
    QFile o(origen);
    if (!o.open(QIODevice::ReadOnly)) throw vb::ErrorVB(53, QStringLiteral("No se encontró el archivo: %1").arg(origen));
    const QByteArray datos = o.readAll();
    QFile d(destino);
    // Sizes are compared first, so a destination of another length is replaced without being read.
    if (d.open(QIODevice::ReadOnly) && d.size() == datos.size() && d.readAll() == datos) return;
    d.close();
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit()) sinAcceso(destino);
}

// The last line gets its CR LF too; an empty list gives an empty file.
QByteArray unirLineas(const QList<QByteArray>& lineas) {
    QByteArray b;
    for (const QByteArray& l : lineas) b += l + "\r\n";
    return b;
}

}  // namespace

void BorrarSiExiste(const QString& ruta) {
    if (ExisteArchivo(ruta) && !QFile::remove(ruta)) sinAcceso(ruta);
}

void EscribirPagina(const QString& ruta, const QStringList& lineas) {
    QList<QByteArray> bytes;
    for (const QString& l : lineas) bytes << texto1252::codificar(l);
    EscribirPagina(ruta, bytes);
}

void EscribirPagina(const QString& ruta, const QList<QByteArray>& lineas) {
    PrepararBiblioteca(QFileInfo(ruta).absolutePath());
    const QByteArray b = unirLineas(lineas);
    QSaveFile f(ruta);
    // On a short write the temporary file is dropped uncommitted and the old page stays.
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit()) sinAcceso(ruta);
}

bool LeerLineas(const QString& ruta, QList<QByteArray>& lineas) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray b = f.readAll();
    // Emptied only after a good read: when the file does not open, the caller keeps its list.
    lineas.clear();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] != '\r' && b[i] != '\n') continue;
        lineas << b.mid(inicio, i - inicio);
        // CR LF counts as one end: "a\r\n\nb" gives "a", an empty line and "b".
        if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < b.size()) lineas << b.mid(inicio);
    return true;
}

void PrepararBiblioteca(const QString& carpeta) {
    iniciarRecursos();
    // The page folder itself is never made: a page goes only where the folder is.
    if (!QFileInfo(carpeta).isDir()) sinAcceso(carpeta);
    const QDir destino(QDir(carpeta).filePath(QStringLiteral("mapas")));
    // Makes "mapas" and "images" in one call, and also succeeds when both exist. It must precede
    // the copies, since QSaveFile makes no folders.
    if (!destino.mkpath(QStringLiteral("images"))) sinAcceso(destino.path());
    const QDir leaflet(origenLeaflet());
    for (const char* archivo : kBiblioteca)
        copiar(leaflet.filePath(QString::fromLatin1(archivo)), destino.filePath(QString::fromLatin1(archivo)));
    for (const char* archivo : {"mapas.js", "mapas.css"})
        copiar(QStringLiteral(":/paginas/") + QString::fromLatin1(archivo), destino.filePath(QString::fromLatin1(archivo)));
    // Built from the current settings on every call, so a changed service reaches the folder with
    // the next page written.
    const QString servicios = destino.filePath(QStringLiteral("servicios.js"));
    if (!texto1252::escribirLineas(servicios, ScriptServicios(ServicioMapas()))) sinAcceso(servicios);
}

bool PasosVigilados(std::initializer_list<std::function<void()>> pasos) {
    for (const auto& paso : pasos) {
        // A step the user chose to skip still lets the next one run; only Salir stops the list.
        if (PasoVigilado(QString(), paso) == FinPaso::Salir) return false;
    }
    return true;
}

}  // namespace paginas
