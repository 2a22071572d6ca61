/*
 * Lets the user choose a source file, connect to it, match its columns to seven fields and preview
 * its rows. The boxes and combos hold the working state: ConectarProveedor writes the connection
 * string and table list, CmdGenerarSQL_Click builds the statement from them, and
 * CmdProbarLectura_Click fills the grid and the column combos. Database work goes through the
 * shared gCnnMapas() connection, with each call wrapped in paso so that the user can leave after a
 * failure. Settings are read when the form is built and written only by CmdAceptar_Click.
 */
#include "maps/FrmArchivoMap.h"

#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/MensajeError.h"
#include "maps/CadenasArchivoMap.h"
#include "maps/SentenciaMapeo.h"
#include "platform/Bombeo.h"
#include "platform/Sistema.h"
#include <QLineEdit>
#include "platform/ui/CamposForm.h"
#include "platform/ui/Conversor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Mensajes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// GrabarConfig writes every setting of this window under this group.
const QString kGrupo = QStringLiteral("DATOS");
// Settings of the seven column combos, in index order.
const char* const kClavesCampos[] = {"Mapas_Nombre",    "Mapas_Direccion", "Mapas_CodPostal",    "Mapas_Localidad",
                                     "Mapas_Provincia", "Mapas_Pais",      "Mapas_Mantenimiento"};
// Same order as kClavesCampos: construir and the settings code use one index for the title, combo
// and key.
const char* const kTitulosCampos[] = {" NOMBRE", "DIRECCION", " COD.POSTAL", " LOCALIDAD", " PROVINCIA", " PAIS", " TIPO MP"};

QLabel* etiqueta(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

QPushButton* boton(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    return b;
}

// Also handed to PasoAdo by paso, so it must not throw when there is nothing open.
void cerrarCnnMapas() {
    try {
        gCnnMapas().Close();
    } catch (const vb::ErrorVB&) {
        // already closed: nothing to undo
    }
}

}  // namespace

// Adds an entry without disturbing the choice or the typed text. An empty QComboBox selects the
// first item it receives, which would replace the text and, unblocked, fire cmbTabla_Click.
void agregarSinElegir(QComboBox* combo, const QString& texto) {
    const QSignalBlocker bloqueo(combo);
    const int indice = combo->currentIndex();
    const QString visible = combo->currentText();
    combo->addItem(texto);
    combo->setCurrentIndex(indice);
    // Must come last: setting the index, even to -1, rewrites the edit text.
    combo->setEditText(visible);
}

// The widgets must exist before Form_Load puts the stored settings in them.
FrmArchivoMap::FrmArchivoMap(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FrmArchivoMap"));
    setWindowTitle(QStringLiteral("Seleccione el Archivo Origen"));
    construir();
    Form_Load();
}

void FrmArchivoMap::construir() {
    auto* principal = new QVBoxLayout(this);

    auto* archivo = new QHBoxLayout;
    Label1_.append(etiqueta(QStringLiteral("Label1_0"), QStringLiteral(" Archivo Origen"), this));
    archivo->addWidget(Label1_.last());
    // The order is fixed: Leerconfig and GrabarConfig use positions 0 to 3, while caja finds the
    // same boxes by these names.
    const char* campos[] = {"Tabla", "ODBC", "SqlPrevio", "Sentencia"};
    for (int i = 0; i < 4; ++i) {
        // Boxes 1 to 3 start as children of the dialog and pass to the advanced tab when its
        // layout takes them.
        auto* c = new CajaTexto(this);
        c->setObjectName(QStringLiteral("txtfields_%1").arg(i));
        c->setDataField(QString::fromLatin1(campos[i]));
        txtfields_.append(c);
    }
    archivo->addWidget(txtfields_[0], 1);
    auto* buscar = boton(QStringLiteral("CmdBuscar"), QStringLiteral("Buscar >>>"), this);
    archivo->addWidget(buscar);
    principal->addLayout(archivo);

    Label1_.append(etiqueta(QStringLiteral("Label1_1"), QStringLiteral("Asignacion de Campos"), this));
    principal->addWidget(Label1_.last());
    auto* asignacion = new QGridLayout;
    for (int k = 0; k < 7; ++k) {
        Label1_.append(etiqueta(QStringLiteral("Label1_%1").arg(k + 2), QString::fromUtf8(kTitulosCampos[k]), this));
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("CmbCampos_%1").arg(k));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumContentsLength(18);
        CmbCampos_.append(combo);
        // Fills downwards, four to a column: k = 5 gives row 1 and col 2, so its label is in
        // column 2 and its combo in column 3.
        const int fila = k % 4, col = (k / 4) * 2;
        asignacion->addWidget(Label1_.last(), fila, col);
        asignacion->addWidget(combo, fila, col + 1);
    }
    asignacion->setColumnStretch(1, 1);
    asignacion->setColumnStretch(3, 1);
    principal->addLayout(asignacion);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    auto* previa = new QWidget;
    auto* lPrevia = new QVBoxLayout(previa);
    auto* tabla = new QHBoxLayout;
    tabla->addWidget(etiqueta(QStringLiteral("LblTit_5"), QStringLiteral("Hoja o Tabla a leer:"), previa));
    cmbTabla_ = new QComboBox(previa);
    cmbTabla_->setObjectName(QStringLiteral("cmbTabla"));
    cmbTabla_->setEditable(true);
    cmbTabla_->setInsertPolicy(QComboBox::NoInsert);
    cmbTabla_->setMinimumContentsLength(20);
    tabla->addWidget(cmbTabla_, 1);
    auto* probar = boton(QStringLiteral("CmdProbarLectura"), QStringLiteral("&Probar Conexion (Generar lectura previa de la tabla)"), previa);
    tabla->addWidget(probar);
    lPrevia->addLayout(tabla);
    lPrevia->addWidget(etiqueta(QStringLiteral("LblTit_0"), QStringLiteral("Lectura Previa"), previa));
    MSFlexGrid2_ = new FlexGrid(previa);
    MSFlexGrid2_->setObjectName(QStringLiteral("MSFlexGrid2"));
    lPrevia->addWidget(MSFlexGrid2_, 1);
    SSTab1_->addTab(previa, QStringLiteral("Vista Previa"));

    auto* avanzada = new QWidget;
    auto* lAvanzada = new QGridLayout(avanzada);
    lAvanzada->addWidget(etiqueta(QStringLiteral("LblTit_1"), QStringLiteral("Cadena de Conección"), avanzada), 0, 0);
    lAvanzada->addWidget(txtfields_[1], 0, 1);
    auto* cambiar = boton(QStringLiteral("CmdCambiarODBC"), QStringLiteral("Buscar otra opcion de conexion"), avanzada);
    lAvanzada->addWidget(cambiar, 0, 2);
    lAvanzada->addWidget(txtfields_[2], 1, 1, 1, 2);
    lAvanzada->addWidget(etiqueta(QStringLiteral("Label3_5"), QStringLiteral("Sentencia SQL "), avanzada), 2, 0);
    lAvanzada->addWidget(txtfields_[3], 2, 1, 1, 2);
    auto* generar = boton(QStringLiteral("CmdGenerarSQL"), QStringLiteral("&Generar Sentencia SQL, según asignación de campos."), avanzada);
    lAvanzada->addWidget(generar, 3, 1, 1, 2, Qt::AlignRight);
    lAvanzada->setRowStretch(4, 1);
    lAvanzada->setColumnStretch(1, 1);
    SSTab1_->addTab(avanzada, QStringLiteral("Configuracion Avanzada"));
    principal->addWidget(SSTab1_, 1);

    auto* pie = new QHBoxLayout;
    pie->addWidget(etiqueta(QStringLiteral("LblTitulo_0"), QString(), this));
    pie->addStretch(1);
    pie->addWidget(etiqueta(QStringLiteral("LblTitulo_1"), QString(), this));
    auto* aceptar = boton(QStringLiteral("CmdAceptar"), QStringLiteral(" &Aceptar"), this);
    auto* cancelar = boton(QStringLiteral("CmdCancelar"), QStringLiteral("&Cancelar"), this);
    // Buttons in a QDialog are auto-default, so Enter in a text box could press one; all six have
    // it turned off.
    aceptar->setAutoDefault(false);
    cancelar->setAutoDefault(false);
    pie->addWidget(aceptar);
    pie->addWidget(cancelar);
    principal->addLayout(pie);
    for (QPushButton* b : {buscar, probar, cambiar, generar}) b->setAutoDefault(false);

    connect(buscar, &QPushButton::clicked, this, &FrmArchivoMap::CmdBuscar_Click);
    connect(cambiar, &QPushButton::clicked, this, &FrmArchivoMap::CmdCambiarODBC_Click);
    connect(probar, &QPushButton::clicked, this, &FrmArchivoMap::CmdProbarLectura_Click);
    connect(generar, &QPushButton::clicked, this, &FrmArchivoMap::CmdGenerarSQL_Click);
    connect(aceptar, &QPushButton::clicked, this, &FrmArchivoMap::CmdAceptar_Click);
    connect(cancelar, &QPushButton::clicked, this, &FrmArchivoMap::CmdCancelar_Click);
    // Fires for changes made by code too, so code that fills this combo blocks its signals.
    connect(cmbTabla_, &QComboBox::currentIndexChanged, this, &FrmArchivoMap::cmbTabla_Click);
    resize(820, 600);
}

// Finds a box by its data field, null when none matches. Callers use the result unchecked, so they
// may ask only for names set in construir. They ask for "sqlprevio" where construir wrote
// "SqlPrevio", so they rely on a lookup that ignores case.
QLineEdit* FrmArchivoMap::caja(const QString& campo) const {
    const int i = gCamposForm().BuscarIndiceCampo(campo, txtfields_);
    return i < 0 ? nullptr : txtfields_.at(i);
}

void FrmArchivoMap::Form_Load() {
    Leerconfig();
    LeerConfigCampos();
}

void FrmArchivoMap::showEvent(QShowEvent* evento) {
    // A form shown again starts as not accepted, whatever the last answer was.
    aceptar_ = false;
    QDialog::showEvent(evento);
}

// Escape and the window's close button arrive here, so they count as Cancelar. The form is hidden
// without passing through done(), which leaves aceptar_, not the dialog's result code, as the
// answer.
void FrmArchivoMap::reject() { CmdCancelar_Click(); }

void FrmArchivoMap::Leerconfig() {
    QString aux;
    txtfields_[0]->setText(Cfg(QStringLiteral("Mapas_Arch"), aux));
    txtfields_[1]->setText(Cfg(QStringLiteral("Mapas_ccon"), aux));
    txtfields_[2]->setText(Cfg(QStringLiteral("Mapas_sqlprevia"), aux));
    // The statement is taken from `aux`, not from the returned value, because GrabarConfig stores
    // it in the auxiliary part with an empty value.
    Cfg(QStringLiteral("Mapas_sql"), aux);
    txtfields_[3]->setText(aux);
    const QSignalBlocker bloqueo(cmbTabla_);
    cmbTabla_->setEditText(Cfg(QStringLiteral("Mapas_tabla"), aux));
}

void FrmArchivoMap::LeerConfigCampos() {
    QString aux;
    // Only the edit text is set, so a stored column name shows even when the combo's list lacks
    // it.
    for (int k = 0; k < 7; ++k) CmbCampos_[k]->setEditText(Cfg(QString::fromLatin1(kClavesCampos[k]), aux));
}

void FrmArchivoMap::GrabarConfig() {
    auto grabar = [](const char* clave, const QString& valor, const QString& aux = QString()) {
        GrabaDfg(QString::fromLatin1(clave), valor, aux, false, kGrupo, true);
    };
    grabar("Mapas_Arch", txtfields_[0]->text());
    grabar("Mapas_ccon", txtfields_[1]->text());
    grabar("Mapas_sqlprevia", txtfields_[2]->text());
    grabar("Mapas_sql", QString(), txtfields_[3]->text());
    grabar("Mapas_tabla", cmbTabla_->currentText());
    for (int k = 0; k < 7; ++k) grabar(kClavesCampos[k], CmbCampos_[k]->currentText());
}

// False only when the user chose to leave. True does not prove that the action worked, since a
// failed step can be skipped; callers look at the connection's errors or state afterwards.
bool FrmArchivoMap::paso(const std::function<void()>& accion) {
    return PasoAdo(accion, cerrarCnnMapas) != FinPaso::Salir;
}

bool FrmArchivoMap::conecto() {
    const Errores& e = gCnnMapas().Errors();
    // Only the first entry decides. A NativeError of 0 is a notice, so the connection counts as
    // made and the notices are shown by avisarConexion.
    return e.Count() == 0 || e.Item(0).NativeError == 0;
}

void FrmArchivoMap::mostrarErrorProveedor() {
    const Errores& e = gCnnMapas().Errors();
    Mensajes::MsgBox(e.Count() ? e.Item(0).Description : QString(), Estilo::vbOKOnly, gSistema().NombrePrograma());
}

// Returns copies of the descriptions, so callers can take them before listarTablas uses the same
// connection again.
QStringList FrmArchivoMap::avisosProveedor() {
    const Errores& e = gCnnMapas().Errors();
    QStringList r;
    for (int i = 0; i < e.Count(); ++i) r << e.Item(i).Description;
    return r;
}

// A file the reader had to mend or could only partly read says so, once, with
// what it left out; a clean one shows `exito` (nothing when it is empty).
void FrmArchivoMap::avisarConexion(const QStringList& avisos, const QString& exito) const {
    // Only CmdBuscar_Click turns the flag on; connections made for a preview stay quiet.
    if (!MostrarAviso) return;
    if (!avisos.isEmpty())
        Mensajes::MsgBox(QStringLiteral("Se ha conectado, pero el archivo tiene errores:\n\n") + avisos.join(u'\n'),
                         Estilo::vbExclamation, QStringLiteral("ATENCION"));
    else if (!exito.isEmpty())
        Mensajes::MsgBox(exito, Estilo::vbInformation, QStringLiteral("ATENCION"));
}

// Picks the string by the file's extension, opens it and, on success, writes it to the ODBC box.
// `NoCerrar` leaves the connection open for the caller's query; `OtraOpcionCnn` matters only for
// xls. An empty path or another extension opens nothing. `seguir` turns false once the user
// leaves, and the remaining steps are then passed over.
void FrmArchivoMap::ConectarProveedor(bool NoCerrar, bool OtraOpcionCnn) {
    const QString conexion = caja(QStringLiteral("ODBC"))->text().trimmed();
    const QString ruta = caja(QStringLiteral("Tabla"))->text().trimmed();
    const CadenasArchivoMap cadenas = cadenasArchivoMap(ruta);
    const QString ext = cadenas.extension.toLower();
    auto abrir = [&](const QString& cadena) { return paso([&] { gCnnMapas().Open(cadena, QString(), QString()); }); };
    bool seguir = true;
    if (ruta.isEmpty()) {
        // nothing to connect
    } else if (ext == u"txt" || ext == u"csv") {
        seguir = abrir(cadenas.texto);
        if (seguir && conecto()) {
            const QStringList avisos = avisosProveedor();
            caja(QStringLiteral("ODBC"))->setText(cadenas.texto);
            listarTablas(ext);
            // Added after listarTablas, which empties the combo first; the name typed or chosen
            // before stays visible.
            agregarSinElegir(cmbTabla_, cadenas.tabla);
            avisarConexion(avisos, QString());
        } else if (seguir) {
            mostrarErrorProveedor();
        }
    } else if (ext == u"db") {
        seguir = conectarYListar(cadenas.sqlite, ext);
    } else if (ext == u"xls") {
        // Swaps between the two Excel forms: if the box holds the ODBC string, Jet is tried; if it
        // holds the Jet string, the comparison fails and ODBC is tried again. The box changes only
        // after a connection succeeds, so a failed try does not advance the swap.
        const bool otra = OtraOpcionCnn && conexion.compare(cadenas.excel, Qt::CaseInsensitive) == 0;
        seguir = conectarYListar(otra ? cadenas.excelJet : cadenas.excel, ext);
    } else if (ext == u"mdb") {
        seguir = conectarYListar(cadenas.access, ext);
    } else if (ext == u"dbf") {
        const QString previa = QStringLiteral("Select * from [") + cadenas.tabla + u']';
        seguir = abrir(cadenas.dbase);
        // Stricter than conecto: here any entry in Errors, even one with NativeError 0, counts as
        // a failure.
        if (seguir && gCnnMapas().Errors().Count() == 0) {
            caja(QStringLiteral("ODBC"))->setText(cadenas.dbase);
            caja(QStringLiteral("sqlprevio"))->setText(previa);
            agregarSinElegir(cmbTabla_, cadenas.tabla);
            // A trial read of the table itself, so success is announced only after the query has
            // opened too. rsPrevia is closed again because CmdProbarLectura_Click opens it anew.
            seguir = paso([&] { rsPrevia.Open(previa, gCnnMapas()); });
            if (seguir && gCnnMapas().Errors().Count() == 0) {
                if (MostrarAviso)
                    Mensajes::MsgBox(QStringLiteral("Se ha conectado con exito"), Estilo::vbInformation, QStringLiteral("ATENCION"));
                seguir = paso([&] { rsPrevia.Close(); });
            }
        } else if (seguir) {
            mostrarErrorProveedor();
        }
    }
    if (seguir && !NoCerrar) paso([] { gCnnMapas().Close(); });
}

// Shared by db, xls and mdb. A refusal by the provider is shown and still returns true; false
// means only that the user left.
bool FrmArchivoMap::conectarYListar(const QString& cadena, const QString& extension) {
    if (!paso([&] { gCnnMapas().Open(cadena, QString(), QString()); })) return false;
    if (!conecto()) {
        mostrarErrorProveedor();
        return true;
    }
    caja(QStringLiteral("ODBC"))->setText(cadena);
    avisarConexion(avisosProveedor(), QStringLiteral("Conectado con exito"));
    listarTablas(extension);
    return true;
}

void FrmArchivoMap::listarTablas(const QString& extension) {
    // Clearing the combo also wipes its edit text, so the table in use is kept here and put back
    // after the list is filled.
    const QString recordado = cmbTabla_->currentText();
    {
        const QSignalBlocker bloqueo(cmbTabla_);
        cmbTabla_->clear();
    }
    paso([&] {
        RecordsetFuente esquema = gCnnMapas().OpenSchema(20);
        for (; !esquema.EOF(); esquema.MoveNext()) {
            const QString nombre = esquema.Fields(QStringLiteral("TABLE_NAME")).Value().toString().trimmed();
            // Sheet names carry a "$", so in a workbook "Hoja1$" is listed and a named range
            // "Ventas" is not. In an mdb the system tables, such as "MSysObjects", are left out.
            // Other kinds list every name.
            const bool va = extension == u"xls"   ? nombre.contains(u'$')
                            : extension == u"mdb" ? nombre.left(4).compare(u"msys", Qt::CaseInsensitive) != 0
                                                  : true;
            if (va) agregarSinElegir(cmbTabla_, nombre);
        }
        esquema.Close();
    });
    {
        const QSignalBlocker bloqueo(cmbTabla_);
        cmbTabla_->setEditText(recordado);
    }
    // Called by hand: no signal was let through while the combo was refilled, and the query box
    // has to follow the table shown.
    cmbTabla_Click();
}

// Replaces whatever query was in the box, including one typed by hand. The brackets let names with
// spaces or "$" through.
void FrmArchivoMap::cmbTabla_Click() {
    caja(QStringLiteral("sqlprevio"))->setText(QStringLiteral("SELECT * FROM [") + cmbTabla_->currentText() + u']');
}

void FrmArchivoMap::CmdBuscar_Click() {
    const QString elegido = Mensajes::AbrirArchivo(QStringLiteral("Selección del Archivo "), gSistema().CarpetaPrograma());
    caja(QStringLiteral("Tabla"))->setText(elegido.trimmed());
    MostrarAviso = true;
    // The order matters: connecting fills the ODBC box and table name that CmdGenerarSQL_Click
    // reads, and the preview comes last because it refills the column combos.
    ConectarProveedor(false, false);
    CmdGenerarSQL_Click();
    CmdProbarLectura_Click();
    MostrarAviso = false;
}

// Drops the shared connection before trying the other form, so nothing of the earlier one is
// reused.
void FrmArchivoMap::CmdCambiarODBC_Click() {
    cerrarCnnMapas();
    liberarCnnMapas();
    ConectarProveedor(false, true);
}

void FrmArchivoMap::CmdAceptar_Click() {
    GrabarConfig();
    // Set before hide(), which gives control back to a caller waiting on the modal form.
    aceptar_ = true;
    hide();
}

// Saves nothing, but the boxes keep what was typed for as long as the form lives.
void FrmArchivoMap::CmdCancelar_Click() {
    aceptar_ = false;
    hide();
}

void FrmArchivoMap::CmdGenerarSQL_Click() {
    QStringList combos;
    // Passed in index order, name first and maintenance type last, the order of kClavesCampos.
    for (QComboBox* c : CmbCampos_) combos << c->currentText();
    caja(QStringLiteral("Sentencia"))
        ->setText(sentenciaMapeo(caja(QStringLiteral("ODBC"))->text(), cmbTabla_->currentText(), combos));
}

void FrmArchivoMap::CmdProbarLectura_Click() {
    const QString tabla = cmbTabla_->currentText().trimmed();
    if (tabla.isEmpty()) {
        Mensajes::MsgBox(QStringLiteral("Debe informar el nombre de la tabla a leer"), Estilo::vbInformation,
                         QStringLiteral("Aviso al Operador"));
        return;
    }
    QLineEdit* previa = caja(QStringLiteral("sqlprevio"));
    // A query written by hand is respected; the default is built only when the box is blank.
    if (previa->text().trimmed().isEmpty()) previa->setText(QStringLiteral("SELECT * FROM [") + tabla + u']');
    // Copied before connecting, because ConectarProveedor lists the tables again and so rewrites
    // this box. With "SELECT * FROM [Hoja1$] WHERE Pais = 'AR'" typed, the box goes back to the
    // plain SELECT, but the preview still runs the typed text.
    const QString sql = previa->text();
    MostrarAviso = false;
    // Asks for the connection to stay open, since the recordset below reads through it.
    ConectarProveedor(true, false);
    // A source that did not connect has had its message from ConectarProveedor.
    if (gCnnMapas().State() != 1) return;
    if (!paso([&] { rsPrevia.Open(sql, gCnnMapas()); })) return;
    bool vacia = true;
    // A recordset just opened stands at BOF only when it has no rows. mostrarPrevia is then
    // skipped, as its MoveFirst needs a record, and the grid and combos stay as they were.
    if (!paso([&] { vacia = rsPrevia.BOF(); })) return;
    if (!vacia && !mostrarPrevia()) return;
    if (!paso([&] { rsPrevia.Close(); })) return;
    paso([] { gCnnMapas().Close(); });
}

// Works in stages: sizes the grid, writes the headers and refills the combos, then copies the
// records. Returns false as soon as the user leaves one of them.
bool FrmArchivoMap::mostrarPrevia() {
    FlexGrid* grilla = MSFlexGrid2_;
    int campos = 0;
    const bool seguir = paso([&] {
        rsPrevia.MoveFirst();
        campos = rsPrevia.FieldCount();
        grilla->Clear();
        // One row for the headers and one for the first record; the extra column holds the row
        // number.
        grilla->setRows(2);
        grilla->setCols(campos + 1);
    }) && paso([&] {
        // Declared inside the step so that a retry starts a new list. This first entry puts field
        // `i` at position i + 1, the same as its grid column.
        QStringList entradas{QStringLiteral("Seleccionar")};
        for (int i = 0; i < campos; ++i) {
            entradas << rsPrevia.Fields(i).Name();
            grilla->setTextMatrix(0, i + 1, entradas.last());
        }
        for (QComboBox* c : CmbCampos_) {
            const QSignalBlocker bloqueo(c);
            c->clear();
            c->addItems(entradas);
            // addItems selects the first entry of an empty combo; -1 undoes that, so "Seleccionar"
            // does not pass for a choice.
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }
    });
    if (!seguir) return false;
    // The refill blanked the combos, so the stored column names are put back as text.
    LeerConfigCampos();
    return paso([&] {
        for (;;) {
            platform::bombearSiToca();
            // The record goes into the last row, which is still blank. A retry after a failed read
            // therefore writes the same row again instead of adding one.
            const int r = grilla->Rows() - 1;
            grilla->setTextMatrix(r, 0, QString::number(r));
            for (int i = 0; i < campos; ++i) grilla->setTextMatrix(r, i + 1, gConversor().SinNulo(rsPrevia.Fields(i).Value()));
            rsPrevia.MoveNext();
            grilla->setRows(grilla->Rows() + 1);
            // After n records the grid has n + 2 rows, so the copy stops at 99 records (101 rows)
            // or at the end of the data. Three records give five rows: the headers, the three and
            // a blank one at the bottom.
            if (grilla->Rows() > 100 || rsPrevia.EOF()) break;
        }
    });
}
