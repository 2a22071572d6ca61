// The map window's marker pages: the page folder, the built-in page and the
// page made from the template with one marker call per list row.

#include "maps/FrmMapa.h"

#include "core/Globales.h"
#include "core/MensajeError.h"
#include "core/RutinasArchivo.h"
#include "maps/ArchivosPagina.h"
#include "platform/ui/CajaTexto.h"
#include "maps/PaginasMapa.h"
#include "maps/VistaLista.h"
#include "platform/Sistema.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/Mensajes.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QFile>

namespace {
// Writes the marker pages to the page folder and opens them. The built-in page goes through
// generarPagina, while CmdGenera_Click runs its own steps because it needs the template: it reads
// Modelo01.html and merges in the calls that AgregaDirecciones makes from the address box or the
// list. The steps share ArchivoPagina, ArchivoModelo and ArchivoError, so the paths must be set
// before a writing method runs. The OLD methods make the same choice of addresses with another
// form of call and page.
QString normalizar(const QString& texto) { return gConversor().NormalizarTexto(texto); }
}  // namespace

// Uses the program folder, or the TEMP variable when that is blank. ConBarra is applied last
// because callers append the bare file name.
QString FrmMapa::CarpetaPaginas() const {
    QString carpeta = gSistema().CarpetaPrograma();
    if (carpeta.trimmed().isEmpty()) carpeta = qEnvironmentVariable("TEMP");
    return gConversor().ConBarra(carpeta.trimmed());
}

// The steps depend on their order: escribir takes no path and writes to ArchivoPagina, which is
// set before it, and the page is opened after it.
void FrmMapa::generarPagina(const QString& nombre, const std::function<void()>& escribir) {
    QString carpeta;
    paginas::PasosVigilados({
        [&] { carpeta = CarpetaPaginas(); },
        [&] {
            ArchivoPagina = carpeta + nombre;
            // The previous page goes before the new one is written, so that a failed write does
            // not leave the old one to be shown as if it were new.
            paginas::BorrarSiExiste(ArchivoPagina);
        },
        [&] {
            ArchivoError = carpeta + QStringLiteral("GMaps.err");
            paginas::BorrarSiExiste(ArchivoError);
        },
        escribir,
        [&] { AbrirDocumento(ArchivoPagina, true); },
    });
}

void FrmMapa::CmdGeneraUno_Click() { generarPagina(QStringLiteral("GMaps.htm"), [this] { GenerarMapa(); }); }

// The address box is cleared first for a reason: AgregaDirecciones prefers its text to the list,
// and a leftover address would give a page with that single marker instead of one per row.
void FrmMapa::CmdGenera_Click() {
    QString carpeta;
    // A return inside a step leaves only that step, so the later ones test this flag to do nothing
    // when the template is absent.
    bool hayModelo = true;
    paginas::PasosVigilados({
        [&] { TxtDireccion_->clear(); },
        [&] { carpeta = CarpetaPaginas(); },
        [&] {
            ArchivoPagina = carpeta + QStringLiteral("GMaps.html");
            ArchivoModelo = carpeta + QStringLiteral("Modelo01.html");
        },
        [&] { paginas::BorrarSiExiste(ArchivoPagina); },
        [&] {
            hayModelo = ExisteArchivo(ArchivoModelo);
            if (!hayModelo) {
                Mensajes::MsgBox(QStringLiteral("No se encuentra el archivo Modelo01.html, necesario para ejecutar este "
                                                "proceso, por favor, pongase en contanco con su proveedor de sistemas"),
                                 Estilo::vbCritical, QStringLiteral("Aviso al operador"));
            }
        },
        [&] {
            if (!hayModelo) return;
            ArchivoError = carpeta + QStringLiteral("GMaps.err");
            paginas::BorrarSiExiste(ArchivoError);
        },
        [&] {
            if (hayModelo) GenerarMapaDelModelo();
        },
        [&] {
            if (hayModelo) AbrirDocumento(ArchivoPagina, true);
        },
    });
}

void FrmMapa::GenerarMapa() {
    PasoVigilado(QString(), [&] { paginas::EscribirPagina(ArchivoPagina, paginas::PaginaIncorporada()); });
}

void FrmMapa::GenerarMapaDelModelo() {
    // Bytes, not text: every template line reaches the page as the template holds it.
    QList<QByteArray> modelo;
    // Set only once the template was read and has at least one line, so that the second step, if
    // it runs after a failed first one, writes no page.
    bool leido = false;
    paginas::PasosVigilados({
        [&] {
            if (!paginas::LeerLineas(ArchivoModelo, modelo))
                throw vb::ErrorVB(53, QStringLiteral("No se encontró el archivo: %1").arg(ArchivoModelo));
            // Reading the first line of an empty file reads past its end.
            if (modelo.isEmpty()) throw vb::ErrorVB(62, QStringLiteral("La entrada sobrepasó el final del archivo"));
            leido = true;
        },
        [&] {
            if (leido) paginas::EscribirPagina(ArchivoPagina, paginas::PaginaDelModelo(modelo, AgregaDirecciones()));
        },
    });
}

// A non-blank address box wins over the list: with an address typed and 40 rows loaded the result
// is one call, with the box blank it is 40. An empty list gives no calls.
QStringList FrmMapa::AgregaDirecciones() const {
    if (!TxtDireccion_->text().trimmed().isEmpty())
        return {paginas::LlamadaDireccion(TxtDireccion_->text(), normalizar)};
    QStringList r;
    for (const paginas::FilaMarcador& f : filasMarcador()) r << paginas::LlamadaMarcador(f, normalizar);
    return r;
}

QStringList FrmMapa::AgregaDireccionesOLD() const {
    if (!TxtDireccion_->text().trimmed().isEmpty())
        return {paginas::LlamadaDireccionAntigua(TxtDireccion_->text(), normalizar)};
    QStringList r;
    for (const paginas::FilaMarcador& f : filasMarcador()) r << paginas::LlamadaMarcadorAntigua(f, normalizar);
    return r;
}

// The check boxes are read at the moment of writing, while AltoPantalla is the height Form_Load
// measured.
void FrmMapa::GenerarMapaOLD() {
    PasoVigilado(QString(), [&] {
        paginas::OpcionesAntiguas o;
        o.tipoMapa = Chkctm_->isChecked();
        o.barraControl = Chkcbc_->isChecked();
        o.escala = Chkce_->isChecked();
        paginas::EscribirPagina(ArchivoPagina,
                                paginas::PaginaAntigua(AgregaDireccionesOLD(), o, AltoPantalla, AgregarMarcaRegistrada()));
    });
}

// Copies the texts out of the rows in their present order. The columns are looked up by title
// once, before the loop, except the name, which is read from column 0.
QList<paginas::FilaMarcador> FrmMapa::filasMarcador() const {
    const int direccion = ColumnaPorTitulo(QStringLiteral("Direccion"));
    const int localidad = ColumnaPorTitulo(QStringLiteral("Localidad"));
    const int provincia = ColumnaPorTitulo(QStringLiteral("Provincia"));
    const int pais = ColumnaPorTitulo(QStringLiteral("Pais"));
    const int marcador = ColumnaPorTitulo(QStringLiteral("Marcador"));
    QList<paginas::FilaMarcador> r;
    // Rows are counted from 1, so the last one is Filas() itself.
    for (int i = 1; i <= lvwDB_->Filas(); ++i) {
        const QTreeWidgetItem* f = lvwDB_->Fila(i);
        // The values fill the structure by position and are all texts, so two of them exchanged
        // would compile and put, say, the province in the place of the locality.
        r << paginas::FilaMarcador{f->text(0), f->text(direccion), f->text(localidad), f->text(provincia),
                                   f->text(pais), f->text(marcador)};
    }
    return r;
}
