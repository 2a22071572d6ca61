/*
 * Follows data changes from a list of fields to a finished batch on a test database. AgregarCampo
 * fills the global gCamposValores, ArmarSentencia turns it into an INSERT or UPDATE appended to a
 * string list, and GActualizarDatoScript runs that list as one transaction. A failed batch reports
 * through its out values, a row in AUX_ERR and usually a message box, whose answer must be queued
 * with Mensajes before the batch runs.
 */
#include "core/Globales.h"
#include "core/Sentencias.h"
#include "platform/Sistema.h"
#include "platform/vb.h"
#include "platform/ui/Mensajes.h"
#include "tests/core/BaseDePrueba.h"

#include <QRegularExpression>

namespace {
// One call of the batch runner with its out values.
struct Lote {
    bool hayError = false;
    // The runner sets 0 or an error number, so -1 still here means it returned without touching
    // its out values; the two texts below serve the same purpose.
    long nativo = -1;
    QString script = "sin tocar";
    QString mensaje = "sin tocar";
};

// With both flags off a failure opens a message box, so a test expecting one queues the answer
// before calling this.
Lote correr(const QStringList& sentencias, bool avisarDup = false, bool avisarFK = false) {
    Lote l;
    GActualizarDatoScript(sentencias, l.hayError, l.nativo, avisarDup, avisarFK, l.script, l.mensaje, true);
    return l;
}

class SentenciasPrueba : public PruebaConBase {
protected:
    void SetUp() override {
        PruebaConBase::SetUp();
        // The field list is global and outlives a test; fields left by one that stopped midway
        // would otherwise reach the next.
        gCamposValores.clear();
        ejecutar("CREATE TABLE T (ID int NOT NULL PRIMARY KEY, A int NULL, B varchar(50) NULL)");
        // Failed batches are logged here, so the table must exist before any test runs one.
        ejecutar("CREATE TABLE AUX_ERR (Proceso varchar(100) NULL, fecha varchar(20) NULL, Error int NULL, "
                 "Descripcion varchar(250) NULL, SQL text NULL, PC varchar(50) NULL, Usuario varchar(50) NULL)");
    }
    // Columns come joined by "|" with NULL as <null>; the ORDER BY makes whole-list comparisons
    // independent of insertion order.
    QStringList filasT() { return filas("SELECT ID, A, B FROM T ORDER BY ID"); }
    QStringList erroresAux() { return filas("SELECT Proceso, Error, Descripcion, SQL, PC, Usuario FROM AUX_ERR"); }
    // The text goes between the quotes unescaped, so b must not contain an apostrophe.
    static QString insertar(int id, const QString& b) {
        return QString("INSERT INTO T (ID,B) VALUES (%1,'%2')").arg(id).arg(b);
    }
};
}  // namespace

TEST_F(SentenciasPrueba, ArmaUpdateEInsertDesdeLaListaDeCampos) {
    QStringList sentencias{" "};
    // A bare condition gets its WHERE added, while one that already begins with it, in either
    // case, is kept as written.
    const struct { const char* condicion; } condiciones[] = {{"ID = 5"}, {" WHERE ID = 5"}, {" where ID = 5"}};
    for (const auto& c : condiciones) {
        // The last argument true starts a new list and false adds to it; "@" marks a number
        // written bare, "'" a text written in quotes.
        AgregarCampo("A", "1", "@", true);
        AgregarCampo("B", "x", "'", false);
        ArmarSentencia(gCamposValores, sentencias, "T", true, c.condicion, false);
        EXPECT_TRUE(gCamposValores.isEmpty());
    }
    AgregarCampo("A", "1", "@", true);
    AgregarCampo("B", "x", "'", false);
    // The final true keeps the fields after building, so both are still there; the next
    // AgregarCampo with true then drops them, and the last INSERT has only A.
    ArmarSentencia(gCamposValores, sentencias, "T", false, "", true);
    EXPECT_EQ(gCamposValores.size(), 2);
    AgregarCampo("A", "2", "@", true);
    ArmarSentencia(gCamposValores, sentencias, "T", false, "", false);
    EXPECT_EQ(sentencias, (QStringList{" ", "UPDATE T SET A = 1,B = 'x'  WHERE ID = 5",
                                       "UPDATE T SET A = 1,B = 'x'  WHERE ID = 5",
                                       "UPDATE T SET A = 1,B = 'x'  where ID = 5", "INSERT INTO T (A,B) VALUES (1,'x')",
                                       "INSERT INTO T (A) VALUES (2)"}));
}

TEST_F(SentenciasPrueba, NullYApostrofesEnLosValores) {
    QStringList sentencias;
    QString obrien = "O'Brien";
    // The word null in any case becomes an unquoted Null, even for a field declared as text.
    AgregarCampo("A", "null", "@", true);
    AgregarCampo("B", "NuLL", "'", false);
    // Apostrophes are removed from the value, not doubled: O'Brien is written as 'OBrien'.
    AgregarCampo("C", obrien, "'", false);
    ArmarSentencia(gCamposValores, sentencias, "T", false, "", false);
    EXPECT_EQ(sentencias, QStringList{"INSERT INTO T (A,B,C) VALUES (Null,Null,'OBrien')"});
    EXPECT_EQ(obrien, "O'Brien");  // the caller's value stays as it was
}

TEST_F(SentenciasPrueba, UnNumeroQueNoLoEsSeRechazaYNoArmaSentencia) {
    QStringList sentencias;
    AgregarCampo("ID", "7", "@", true);
    try {
        AgregarCampo("A", "7; DROP TABLE T", "@", false);
        ADD_FAILURE() << "valor aceptado";
    } catch (const vb::ErrorVB& e) {
        EXPECT_EQ(e.Number, vb::ErrTiposIncompatibles);
        EXPECT_EQ(e.Description, "El campo A espera un número y recibió «7; DROP TABLE T»");
    }
    // Adding a valid field does not undo the earlier rejection: building still throws, appends
    // nothing and empties the list, so no statement can go out with a field missing.
    AgregarCampo("B", "x", "'", false);
    EXPECT_THROW(ArmarSentencia(gCamposValores, sentencias, "T", false, "", false), vb::ErrorVB);
    EXPECT_TRUE(sentencias.isEmpty());
    EXPECT_TRUE(gCamposValores.isEmpty());
}

TEST_F(SentenciasPrueba, UnLoteCorrectoSeConfirmaEntero) {
    ejecutar("INSERT INTO T (ID, B) VALUES (5, 'viejo')");
    QStringList sentencias{" "};
    AgregarCampo("ID", "1", "@", true);
    AgregarCampo("B", "uno", "'", false);
    ArmarSentencia(gCamposValores, sentencias, "T", false, "", false);
    sentencias << "   ";
    AgregarCampo("B", "nuevo", "'", true);
    ArmarSentencia(gCamposValores, sentencias, "T", true, "ID = 5", false);
    // A stale error of an earlier statement must not roll back a good batch.
    gAccesoDatos().Conex().Errors().Agregar(ErrorAdo{2627, "viejo", "23000"});

    const Lote l = correr(sentencias);
    EXPECT_FALSE(l.hayError);
    EXPECT_EQ(l.nativo, 0);
    // The blank entry between the two statements leaves no trace, and the returned script does not
    // include the COMMIT.
    EXPECT_EQ(l.script, "BEGIN TRANSACTION \r\r\rINSERT INTO T (ID,B) VALUES (1,'uno')\r"
                        "UPDATE T SET B = 'nuevo'  WHERE ID = 5\r");
    EXPECT_EQ(l.mensaje, "sin tocar");
    EXPECT_EQ(filasT(), (QStringList{"1|<null>|uno", "5|<null>|nuevo"}));
    EXPECT_TRUE(erroresAux().isEmpty());
}

TEST_F(SentenciasPrueba, UnFalloEnMedioNoDejaNadaYQuedaEnAuxErr) {
    // Row 2 already exists, so the second INSERT of the batch breaks the primary key with error
    // 2627.
    ejecutar(insertar(2, "previo"));
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    const QStringList sentencias{" ", insertar(1, "uno"), insertar(2, "repetido"), insertar(3, "tres")};

    const Lote l = correr(sentencias);
    EXPECT_TRUE(l.hayError);
    EXPECT_EQ(l.nativo, 2627);
    EXPECT_TRUE(l.mensaje.startsWith("2627 : ")) << l.mensaje.toStdString();
    EXPECT_TRUE(l.mensaje.endsWith("\r\n"));
    EXPECT_EQ(filasT(), QStringList{"2|<null>|previo"});

    ASSERT_EQ(Mensajes::registro().size(), 1);
    EXPECT_EQ(Mensajes::registro().first().titulo, "Aviso al Operador!");
    EXPECT_EQ(Mensajes::registro().first().texto, l.mensaje);
    EXPECT_EQ(Mensajes::registro().first().icono, Estilo::vbCritical);

    const QStringList aux = erroresAux();
    ASSERT_EQ(aux.size(), 1);
    // This row survives although the batch's own inserts are gone, so it has to be written outside
    // the transaction that is rolled back.
    EXPECT_EQ(aux.first(), QStringList({Sistema().NombrePrograma(), "2627", l.mensaje, l.script,
                                        Sistema().NombrePC(), "ANA"})
                               .join('|'));
    const QStringList fecha = filas("SELECT fecha FROM AUX_ERR");
    // The stamp comes from the clock, so only its shape is checked.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$").match(fecha.value(0)).hasMatch())
        << fecha.value(0).toStdString();
    EXPECT_EQ(gAccesoDatos().Conex().Errors().Count(), 0);
}

TEST_F(SentenciasPrueba, UnUpdateSinCondicionHaceFallarElLote) {
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    QStringList sentencias{insertar(1, "uno")};
    // With no condition the UPDATE ends in a bare WHERE, which is a syntax error: the batch fails
    // instead of changing every row, and the INSERT before it is undone too.
    AgregarCampo("B", "x", "'", true);
    ArmarSentencia(gCamposValores, sentencias, "T", true, "", false);
    EXPECT_TRUE(sentencias.last().endsWith(" WHERE "));
    EXPECT_TRUE(correr(sentencias).hayError);
    EXPECT_TRUE(filasT().isEmpty());
}

TEST_F(SentenciasPrueba, SoloEntradasEnBlancoNoCorreNada) {
    const Lote l = correr({"", "  ", " "});
    EXPECT_FALSE(l.hayError);
    EXPECT_EQ(l.nativo, -1);
    EXPECT_EQ(l.script, "sin tocar");
    EXPECT_EQ(l.mensaje, "sin tocar");
}

TEST_F(SentenciasPrueba, ElTextoDeErrorOmiteElUltimoDeVarios) {
    // One failure gives one line, two also give one, and three give two: the last is left out
    // unless it is the only one.
    const struct { int fallos; int lineas; } casos[] = {{1, 1}, {2, 1}, {3, 2}};
    for (const auto& c : casos) {
        Mensajes::limpiar();
        Mensajes::encolarRespuesta(Respuesta::vbOK);
        QStringList sentencias;
        // T has no such columns, so each statement fails with 207, and the number in the name
        // shows which failure a line belongs to.
        for (int i = 0; i < c.fallos; ++i) sentencias << QString("UPDATE T SET NoExiste%1 = 1").arg(i);
        const Lote l = correr(sentencias);
        EXPECT_EQ(l.nativo, 207);
        EXPECT_EQ(l.mensaje.count("\r\n"), c.lineas) << c.fallos;
        EXPECT_TRUE(l.mensaje.contains("NoExiste0")) << l.mensaje.toStdString();
    }
}

TEST_F(SentenciasPrueba, AvisarDuplicadoDejaSoloLaDescripcionSinCaja) {
    ejecutar(insertar(1, "uno"));
    // No answer is queued because a duplicate reported this way opens no box; the message reaches
    // the caller without its number, and AUX_ERR keeps the number with an empty description.
    const Lote l = correr({insertar(1, "otra vez")}, true, false);
    EXPECT_TRUE(l.hayError);
    EXPECT_EQ(l.nativo, 2627);
    EXPECT_FALSE(l.mensaje.isEmpty());
    EXPECT_FALSE(l.mensaje.startsWith("2627 : "));
    EXPECT_TRUE(Mensajes::registro().isEmpty());
    EXPECT_EQ(filas("SELECT Error, Descripcion FROM AUX_ERR"), QStringList{"2627|"});
}

TEST_F(SentenciasPrueba, UnCommitQueFallaSeReintentaYSinoSeDeshace) {
    ejecutar("CREATE TABLE P (ID int NOT NULL PRIMARY KEY)");
    // The deferred key lets the row with the missing parent 99 go in and fails only at COMMIT,
    // which is the step under test.
    ejecutar("CREATE TABLE H (ID int NOT NULL, PADRE int NULL REFERENCES P(ID) DEFERRABLE INITIALLY DEFERRED)");
    const struct { QList<int> respuestas; } casos[] = {
        {{Respuesta::vbRetry, Respuesta::vbAbort}},  // the COMMIT is sent again, then the batch is dropped
        {{Respuesta::vbIgnore}},                     // going on still leaves nothing open or written
    };
    for (const auto& c : casos) {
        Mensajes::limpiar();
        ejecutar("DELETE FROM AUX_ERR");
        for (int r : c.respuestas) Mensajes::encolarRespuesta(r);
        const Lote l = correr({insertar(1, "uno"), "INSERT INTO H (ID, PADRE) VALUES (1, 99)"});
        EXPECT_TRUE(l.hayError);
        EXPECT_EQ(l.nativo, 547);
        // One box per failed COMMIT: retry then abort shows two, ignore shows one, yet AUX_ERR
        // gets a single row either way.
        ASSERT_EQ(Mensajes::registro().size(), c.respuestas.size());
        for (const auto& caja : Mensajes::registro()) {
            EXPECT_TRUE(caja.titulo.endsWith(" - GActualizarDatoScript Aviso al operador!!! - 2 "));
        }
        EXPECT_TRUE(filasT().isEmpty());
        EXPECT_TRUE(filas("SELECT ID FROM H").isEmpty());
        EXPECT_EQ(filas("SELECT Error FROM AUX_ERR"), QStringList{"547"});
        // Nothing was left open: a new batch starts and commits.
        EXPECT_FALSE(correr({insertar(7, "siete")}).hayError);
        // The next case expects T to be empty and inserts row 7 again, so the committed row must
        // go.
        ejecutar("DELETE FROM T");
    }
}
