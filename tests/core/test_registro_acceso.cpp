/*
 * Tests the access log: RegistrarAcceso inserts a Control_Acceso row for the user and program and
 * keeps its id in gIdAcceso, and RegistrarEgreso later writes the exit time on that row. The task
 * name comes from joining the user's TA_TAREAS entries with TA_MENU, unless an alias renames the
 * program, skips the lookup or suppresses the row. The order matters, since an exit can only find
 * its row through the id left by the entry.
 */
#include "core/Globales.h"
#include "core/RegistroAcceso.h"
#include "platform/Sistema.h"
#include "platform/ui/Mensajes.h"
#include "tests/core/BaseEsquema.h"

#include <QGuiApplication>

namespace {
class RegistroAcceso : public PruebaConEsquema {
protected:
    void SetUp() override {
        PruebaConEsquema::SetUp();
        // Two programs contain VENTAS but each belongs to a different user, so a lookup that
        // ignored the user would give the wrong task. BETO gets no task at all.
        ejecutar("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('T1', 'VENTAS.EXE', 'Ventas')");
        ejecutar("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('T2', 'VENTAS2.EXE', 'Ventas sucursal')");
        ejecutar("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('T3', 'STOCK.EXE', NULL)");
        ejecutar("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ANA', 'T1')");
        ejecutar("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('O''NEIL', 'T2')");
        ejecutar("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ANA', 'T3')");
    }

    // "Usuario|Formulario|Tarea|NombreUsuario" of the last row.
    QString ultima() {
        // The newest row has the highest Id. If the table is empty this gives an empty string,
        // which matches no expected row.
        return filas("SELECT Usuario, Formulario, Tarea, NombreUsuario FROM Control_Acceso ORDER BY Id DESC").value(0);
    }
};
}  // namespace

TEST_F(RegistroAcceso, TareaDelMenuSegunUsuarioYPrograma) {
    // A supervisor without a task is logged with the running program's own name, in upper case
    // like the other task names.
    const QString programa = Sistema().NombrePrograma().toUpper();
    // Usuario is stored trimmed, in upper case and without the apostrophe. NombreUsuario loses
    // only the apostrophe and keeps its case and blanks, as "ana" and " BETO " show, while
    // gUsuarioLogeado keeps the name exactly as given.
    const struct {
        const char* usuario;
        const char* proceso;
        QString fila;
    } casos[] = {
        {"ANA", "VENTAS", "ANA|VENTAS|VENTAS|ANA"},        // the first task whose program holds the name
        {"ana", "stock", "ANA|STOCK||ana"},                // a Null task name is empty
        {"O'NEIL", "VENTAS", "ONEIL|VENTAS|VENTAS SUCURSAL|ONEIL"},
        {" BETO ", "VENTAS", "BETO|VENTAS|| BETO "},       // no task, not a supervisor
        {"SUPERVISOR QUORVEL MC", "VENTAS", "SUPERVISOR QUORVEL MC|VENTAS|" + programa + "|SUPERVISOR QUORVEL MC"},
    };
    for (const auto& c : casos) {
        gAccesoDatos().setNombreUsuario(c.usuario);
        RegistrarAcceso(c.proceso, {});
        EXPECT_EQ(ultima(), c.fila) << c.usuario;
        EXPECT_EQ(gUsuarioLogeado, c.usuario);
    }
    // A user named as the database is a supervisor too.
    gAccesoDatos().setNombreUsuario(gAccesoDatos().NombreBase());
    RegistrarAcceso("OTRO", {});
    EXPECT_TRUE(ultima().contains("|OTRO|" + programa + "|"));
    // Five rows from the cases plus this one, so the id is 6.
    EXPECT_EQ(gIdAcceso, 6);
}

TEST_F(RegistroAcceso, LosAliasRenombranOmitenLaTareaONoEscriben) {
    // Alias names match regardless of case: "ventash" is logged as VENTAS and "Informes" takes the
    // second entry.
    const QVector<AliasAcceso> alias = {
        {"VENTASH", AliasAcceso::Tipo::Renombrar, "VENTAS"},
        {"INFORMES", AliasAcceso::Tipo::SinConsulta, QString()},
        {"RESGUARDO", AliasAcceso::Tipo::SinFila, QString()},
    };
    RegistrarAcceso("ventash", alias);
    EXPECT_EQ(ultima(), "ANA|VENTAS|VENTAS|ANA");
    RegistrarAcceso("VENTAS", alias);  // the alias table is looked at by whole name
    EXPECT_EQ(ultima(), "ANA|VENTAS|VENTAS|ANA");
    // A matching task is added so that the empty Tarea below can only come from the SinConsulta
    // alias and not from a failed lookup.
    ejecutar("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('T9', 'INFORMES.EXE', 'Informes')");
    ejecutar("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ANA', 'T9')");
    RegistrarAcceso("Informes", alias);
    EXPECT_EQ(ultima(), "ANA|INFORMES||ANA");
    // Zeroed so that any id set by the suppressed entry would show. The count stays at 3: two for
    // VENTAS and one for INFORMES.
    gIdAcceso = 0;
    RegistrarAcceso("RESGUARDO", alias);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM Control_Acceso"), QStringList({"3"}));
    EXPECT_EQ(gIdAcceso, 0);
}

TEST_F(RegistroAcceso, UnaEntradaFallidaNoMueveElIdYElEgresoNoTocaOtrasFilas) {
    RegistrarAcceso("VENTAS", {});
    ASSERT_EQ(gIdAcceso, 1);
    // The user already has a row, so this index makes the next insert fail.
    ejecutar("CREATE UNIQUE INDEX UX_UNA_POR_USUARIO ON Control_Acceso (Usuario)");
    Mensajes::encolarRespuesta(Respuesta::vbOK);  // the batch runner's report
    RegistrarAcceso("VENTAS", {});
    EXPECT_EQ(Mensajes::registro().last().titulo, "Aviso al Operador!");
    EXPECT_EQ(gIdAcceso, 1);

    // Id 0 belongs to no row, so this exit must leave EGRESO null in the row that exists.
    gIdAcceso = 0;
    RegistrarEgreso();
    EXPECT_EQ(filas("SELECT EGRESO FROM Control_Acceso"), QStringList({"<null>"}));
    gIdAcceso = 1;
    RegistrarEgreso();
    // A recognisable text replaces the time so that a second exit on the same row would be noticed
    // if it overwrote it.
    ejecutar("UPDATE Control_Acceso SET EGRESO = 'anterior'");
    RegistrarEgreso();  // the row already has its exit time
    EXPECT_EQ(filas("SELECT EGRESO FROM Control_Acceso"), QStringList({"anterior"}));
}

TEST_F(RegistroAcceso, UnEgresoQueFallaMuestraLaDescripcion) {
    // Without the table the update fails, and the box must carry the database's own description,
    // which names the table.
    ejecutar("DROP TABLE Control_Acceso");
    Mensajes::encolarRespuesta(Respuesta::vbOK);
    RegistrarEgreso();
    const auto& caja = Mensajes::registro().last();
    EXPECT_TRUE(caja.texto.contains("CONTROL_ACCESO", Qt::CaseInsensitive)) << caja.texto.toStdString();
    EXPECT_EQ(caja.titulo, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(caja.botones, Estilo::vbOKOnly);
}
