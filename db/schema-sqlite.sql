-- Orvalis: main database for the embedded engine (SQLite).
--
-- Declared types use SQL Server names; the engine reports them as ADO type codes
-- (NVARCHAR 202, NTEXT 203, INT 3, DECIMAL 131, DATETIME 135, BIT 11, IMAGE 205).
-- Text columns compare as SQL Server's default collation does (QVTEXTO: case-insensitive,
-- trailing blanks ignored); DATETIME columns hold 'YYYY-MM-DD HH:MM:SS' and compare
-- chronologically (QVFECHA). Both collations are registered by the engine.
--
-- Codes are stored right-aligned: equipment codes 25 wide ('                    00123'),
-- task, status, classification and cash-box codes 4 wide ('   7').
--
-- Objects that carry a "V_" name but are written by the program are tables here; on a
-- suite database they are views onto the suite's own tables. No foreign keys are
-- declared: the suite's data keeps codes that its catalogues no longer hold.

------------------------------------------------------------------------------------------
-- Application core
------------------------------------------------------------------------------------------

CREATE TABLE TA_CONFIGURACION (
    ID               INTEGER PRIMARY KEY,
    Grupo            NVARCHAR(50)  COLLATE QVTEXTO,
    Clave            NVARCHAR(50)  COLLATE QVTEXTO NOT NULL,
    Valor            NVARCHAR(255) COLLATE QVTEXTO,
    ValorAux         NTEXT         COLLATE QVTEXTO,
    PoliticaNegocio  BIT           NOT NULL DEFAULT 0,
    CONSTRAINT UQ_TA_CONFIGURACION_Clave UNIQUE (Clave)
);

CREATE TABLE TA_CONFIG_FORM (
    id          INTEGER PRIMARY KEY,
    FORMULARIO  NVARCHAR(100) COLLATE QVTEXTO NOT NULL,
    USUARIO     NVARCHAR(50)  COLLATE QVTEXTO NOT NULL,
    TIPOOBJETO  NVARCHAR(50)  COLLATE QVTEXTO,
    NOMBRE      NVARCHAR(50)  COLLATE QVTEXTO NOT NULL,
    PROPIEDAD   NVARCHAR(50)  COLLATE QVTEXTO,
    DATAFIELD   NVARCHAR(50)  COLLATE QVTEXTO,
    VALOR       NTEXT         COLLATE QVTEXTO
);
CREATE INDEX IX_TA_CONFIG_FORM_Clave ON TA_CONFIG_FORM (FORMULARIO, USUARIO, NOMBRE);

-- Entry and exit stamps are text 'dd/mm/yy hh:mm', as the program writes them.
CREATE TABLE Control_Acceso (
    Id             INTEGER PRIMARY KEY,
    Maquina        NVARCHAR(50)  COLLATE QVTEXTO,
    Usuario        NVARCHAR(50)  COLLATE QVTEXTO,
    Formulario     NVARCHAR(100) COLLATE QVTEXTO,
    Tarea          NVARCHAR(100) COLLATE QVTEXTO,
    Ingreso        NVARCHAR(20)  COLLATE QVTEXTO,
    NombreUsuario  NVARCHAR(50)  COLLATE QVTEXTO,
    EGRESO         NVARCHAR(20)  COLLATE QVTEXTO
);

CREATE TABLE AUX_ERR (
    ID           INTEGER PRIMARY KEY,
    Proceso      NVARCHAR(100) COLLATE QVTEXTO,
    fecha        NVARCHAR(20)  COLLATE QVTEXTO,
    Error        INT,
    Descripcion  NVARCHAR(250) COLLATE QVTEXTO,
    SQL          NTEXT         COLLATE QVTEXTO,
    PC           NVARCHAR(50)  COLLATE QVTEXTO,
    Usuario      NVARCHAR(50)  COLLATE QVTEXTO
);

-- Users and groups. ESGRUPO 0 or NULL: a person. UNegocio is used as stored.
CREATE TABLE TA_USUARIOS (
    NOMBRE       NVARCHAR(50) COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    UNegocio     NVARCHAR(4)  COLLATE QVTEXTO,
    verproforma  BIT          DEFAULT 0,
    ESGRUPO      INT          DEFAULT 0,
    SISTEMA      NVARCHAR(10) COLLATE QVTEXTO
);

CREATE TABLE TA_MENU (
    Clave    NVARCHAR(10)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    Proceso  NVARCHAR(255) COLLATE QVTEXTO,
    Nombre   NVARCHAR(100) COLLATE QVTEXTO
);

-- Menu tasks each user may run (not the agenda tasks of V_TA_TAREAS).
CREATE TABLE TA_TAREAS (
    USUARIO  NVARCHAR(50) COLLATE QVTEXTO NOT NULL,
    TAREA    NVARCHAR(10) COLLATE QVTEXTO NOT NULL,
    PRIMARY KEY (USUARIO, TAREA)
);

-- Cash boxes; the program also names it "@Admin_V_TA_Cajas".
CREATE TABLE V_TA_CAJAS (
    IdCajas      NVARCHAR(4)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    Descripcion  NVARCHAR(60) COLLATE QVTEXTO
);

CREATE TABLE MV_ALERTA (
    ID       INTEGER PRIMARY KEY,
    CUENTA   NVARCHAR(15)  COLLATE QVTEXTO NOT NULL,
    ACTIVO   INT           NOT NULL DEFAULT 1,
    mensaje  NVARCHAR(255) COLLATE QVTEXTO
);
CREATE INDEX IX_MV_ALERTA_CUENTA ON MV_ALERTA (CUENTA, ACTIVO);

-- Memos the engine's stand-in for the procedure QV_ENVIAR_MEMO_ADMIN delivers:
-- one column per argument, in the procedure's order.
CREATE TABLE AUX_MEMOS_ADMIN (
    ID             INTEGER PRIMARY KEY,
    FECHA          DATETIME      COLLATE QVFECHA NOT NULL DEFAULT (datetime('now', 'localtime')),
    USUARIO_DESDE  NVARCHAR(50)  COLLATE QVTEXTO,
    USUARIO_PARA   NVARCHAR(50)  COLLATE QVTEXTO,
    ASUNTO         NVARCHAR(255) COLLATE QVTEXTO,
    TEXTO          NTEXT         COLLATE QVTEXTO
);
CREATE INDEX IX_AUX_MEMOS_ADMIN_Para ON AUX_MEMOS_ADMIN (USUARIO_PARA);

------------------------------------------------------------------------------------------
-- Accounts and addresses
------------------------------------------------------------------------------------------

-- TIPOVISTA: 'CL' customer, 'PR' supplier.
CREATE TABLE MA_CUENTAS (
    Codigo          NVARCHAR(15)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    CodigoOpcional  NVARCHAR(15)  COLLATE QVTEXTO,
    Descripcion     NVARCHAR(100) COLLATE QVTEXTO,
    TIPOVISTA       NVARCHAR(2)   COLLATE QVTEXTO,
    FechaAlta       DATETIME      COLLATE QVFECHA
);
CREATE INDEX IX_MA_CUENTAS_CodigoOpcional ON MA_CUENTAS (CodigoOpcional);
CREATE INDEX IX_MA_CUENTAS_TIPOVISTA ON MA_CUENTAS (TIPOVISTA);

-- Provinces.
CREATE TABLE TA_ESTADOS (
    Codigo       NVARCHAR(4)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    Descripcion  NVARCHAR(60) COLLATE QVTEXTO
);

-- One row per branch of an account; branch '0' is the main address.
CREATE TABLE MA_CUENTASADIC (
    Codigo         NVARCHAR(15)  COLLATE QVTEXTO NOT NULL,
    Sucursal       NVARCHAR(4)   COLLATE QVTEXTO NOT NULL DEFAULT '0',
    Calle          NVARCHAR(100) COLLATE QVTEXTO,
    Numero         NVARCHAR(10)  COLLATE QVTEXTO,
    CodPostal      NVARCHAR(10)  COLLATE QVTEXTO,
    Localidad      NVARCHAR(60)  COLLATE QVTEXTO,
    Provincia      NVARCHAR(4)   COLLATE QVTEXTO,
    Pais           NVARCHAR(40)  COLLATE QVTEXTO,
    Contacto       NVARCHAR(60)  COLLATE QVTEXTO,
    Telefono       NVARCHAR(40)  COLLATE QVTEXTO,
    Observaciones  NVARCHAR(255) COLLATE QVTEXTO,
    Zona           NVARCHAR(30)  COLLATE QVTEXTO,
    PRIMARY KEY (Codigo, Sucursal)
);

------------------------------------------------------------------------------------------
-- Catalogues of the tracking and agenda windows
------------------------------------------------------------------------------------------

-- Color: Windows colour value, red in the low byte.
CREATE TABLE TA_CLASIFICACIONES (
    CODIGO       NVARCHAR(4)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    Descripcion  NVARCHAR(50) COLLATE QVTEXTO,
    Color        INT          DEFAULT 0
);
CREATE INDEX IX_TA_CLASIFICACIONES_Descripcion ON TA_CLASIFICACIONES (Descripcion);

CREATE TABLE V_TA_TIPOACEITES (
    CODIGO       NVARCHAR(25) COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    Descripcion  NVARCHAR(60) COLLATE QVTEXTO
);

-- Agenda tasks; a task is offered when HABILITARPARA contains 'N'.
CREATE TABLE V_TA_TAREAS (
    IDTAREA        NVARCHAR(4)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    Descripcion    NVARCHAR(60) COLLATE QVTEXTO,
    HABILITARPARA  NVARCHAR(20) COLLATE QVTEXTO
);

-- Event statuses; tipo 'F' marks a finishing status.
CREATE TABLE V_TA_STATUS (
    CODIGOESTADO  NVARCHAR(4)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    DESCRIPCION   NVARCHAR(60) COLLATE QVTEXTO,
    Color         INT,
    tipo          NVARCHAR(1)  COLLATE QVTEXTO
);

CREATE TABLE V_TA_TECNICOS (
    IdTecnico        NVARCHAR(4)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    NOMBRE           NVARCHAR(60) COLLATE QVTEXTO,
    UsuarioAsociado  NVARCHAR(50) COLLATE QVTEXTO
);
CREATE INDEX IX_V_TA_TECNICOS_Usuario ON V_TA_TECNICOS (UsuarioAsociado);

-- Budget templates: code '0012' is the menu key R12.
CREATE TABLE TA_TIPICOS (
    Codigo       NVARCHAR(4)   COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    Descripcion  NVARCHAR(100) COLLATE QVTEXTO
);

------------------------------------------------------------------------------------------
-- Service types and the next-service rules of the list view
------------------------------------------------------------------------------------------

-- TipoMP: the kind of service the list view shows for a next-service type.
CREATE TABLE TA_TIPOSMANTENIMIENTO (
    Tipo    NVARCHAR(20) COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    TipoMP  NVARCHAR(20) COLLATE QVTEXTO NOT NULL
);
INSERT INTO TA_TIPOSMANTENIMIENTO (Tipo, TipoMP) VALUES
    ('PEM', 'Mp Comun'), ('INICIAL', 'Mp Comun'), ('1 SERVICIO', 'Mp Comun'),
    ('2 SERVICIO', 'Mp Comun'), ('COMUN', 'Mp Comun'),
    ('COMPLETO', 'Mp Completo'), ('E12', 'Mp Completo'), ('E24', 'Mp Completo');

-- After a service of type TipoUltimo, for a daily use between HsDesde and HsHasta hours
-- (both included), the next one falls Cantidad days ('d') or calendar months ('m') later
-- and is of type TipoSiguiente. A month count keeps the day of the month, or takes the
-- last day of the target month when that day does not exist.
CREATE TABLE TA_REGLAS_MANTENIMIENTO (
    TipoUltimo     NVARCHAR(20) COLLATE QVTEXTO NOT NULL,
    HsDesde        INT          NOT NULL,
    HsHasta        INT          NOT NULL,
    Cantidad       INT          NOT NULL,
    Unidad         NVARCHAR(1)  COLLATE QVTEXTO NOT NULL,
    TipoSiguiente  NVARCHAR(20) COLLATE QVTEXTO NOT NULL,
    PRIMARY KEY (TipoUltimo, HsDesde)
);
INSERT INTO TA_REGLAS_MANTENIMIENTO (TipoUltimo, HsDesde, HsHasta, Cantidad, Unidad, TipoSiguiente) VALUES
    ('PEM',         1,  8,  21, 'd', 'INICIAL'),    ('PEM',         9, 12,  21, 'd', 'INICIAL'),
    ('PEM',        13, 18,  14, 'd', 'INICIAL'),    ('PEM',        19, 24,   7, 'd', 'INICIAL'),
    ('INICIAL',     1,  8,   5, 'm', '1 SERVICIO'), ('INICIAL',     9, 12,   5, 'm', '1 SERVICIO'),
    ('INICIAL',    13, 18, 105, 'd', '1 SERVICIO'), ('INICIAL',    19, 24,  75, 'd', '1 SERVICIO'),
    ('1 SERVICIO',  1,  8,   5, 'm', '2 SERVICIO'), ('1 SERVICIO',  9, 12,   5, 'm', '2 SERVICIO'),
    ('1 SERVICIO', 13, 18, 105, 'd', '2 SERVICIO'), ('1 SERVICIO', 19, 24,  75, 'd', '2 SERVICIO'),
    ('2 SERVICIO',  1,  8,  12, 'm', 'COMPLETO'),   ('2 SERVICIO',  9, 12,   6, 'm', 'COMUN'),
    ('2 SERVICIO', 13, 18,   4, 'm', 'COMUN'),      ('2 SERVICIO', 19, 24,   3, 'm', 'COMUN'),
    ('COMPLETO',    1,  8,  12, 'm', 'COMPLETO'),   ('COMPLETO',    9, 12,   6, 'm', 'COMUN'),
    ('COMPLETO',   13, 18,   4, 'm', 'COMUN'),      ('COMPLETO',   19, 24,   3, 'm', 'COMUN'),
    ('E12',         1,  8,  12, 'm', 'COMPLETO'),   ('E12',         9, 12,   6, 'm', 'COMUN'),
    ('E12',        13, 18,   4, 'm', 'COMUN'),      ('E12',        19, 24,   3, 'm', 'COMUN'),
    ('E24',         1,  8,  12, 'm', 'COMPLETO'),   ('E24',         9, 12,   6, 'm', 'COMUN'),
    ('E24',        13, 18,   4, 'm', 'COMUN'),      ('E24',        19, 24,   3, 'm', 'COMUN'),
    ('COMUN',       1,  8,  12, 'm', 'COMPLETO'),   ('COMUN',       9, 12,   6, 'm', 'COMPLETO'),
    ('COMUN',      13, 18,   4, 'm', 'COMPLETO'),   ('COMUN',      19, 24,   3, 'm', 'COMPLETO');

------------------------------------------------------------------------------------------
-- Equipment under maintenance
------------------------------------------------------------------------------------------

-- The program reads and updates rows, never inserts or deletes them. IdClasificacion,
-- IdAceite and the second and third next services feed the list view; the triggers
-- below keep the second and third next services from the first one.
CREATE TABLE V_MA_MANTENIMIENTOS (
    CODIGO                     NVARCHAR(25)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    Descripcion                NVARCHAR(100) COLLATE QVTEXTO,
    CUENTA                     NVARCHAR(15)  COLLATE QVTEXTO,
    matricula                  NVARCHAR(20)  COLLATE QVTEXTO,
    modelo                     NVARCHAR(50)  COLLATE QVTEXTO,
    serie                      NVARCHAR(50)  COLLATE QVTEXTO,
    Caracteristicas            NTEXT         COLLATE QVTEXTO,
    Ubicacion                  NVARCHAR(150) COLLATE QVTEXTO,
    Imagen                     IMAGE,
    HsActuales                 DECIMAL(12,2),
    HsDiario                   DECIMAL(5,2),
    HsSemanales                DECIMAL(7,2),
    HsMantenimiento            DECIMAL(9,2),
    HsMantenimientoEsp         DECIMAL(9,2),
    fecha_inicio               DATETIME      COLLATE QVFECHA,
    FhUltimoMantenimiento      DATETIME      COLLATE QVFECHA,
    TUltMantenimiento          NVARCHAR(20)  COLLATE QVTEXTO,
    FhProximoMantenimiento     DATETIME      COLLATE QVFECHA,
    TProxMantenimiento1        NVARCHAR(20)  COLLATE QVTEXTO,
    FhUltimoMantenimientoEsp   DATETIME      COLLATE QVFECHA,
    FhProximoMantenimientoEsp  DATETIME      COLLATE QVFECHA,
    UltimaSecuencia            INT,
    Reparacion                 INT,
    OTReparacion               NVARCHAR(13)  COLLATE QVTEXTO,
    fhsuspendido               DATETIME      COLLATE QVFECHA,
    IdClasificacion            NVARCHAR(4)   COLLATE QVTEXTO,
    IdAceite                   NVARCHAR(25)  COLLATE QVTEXTO,
    TProxMantenimiento2        NVARCHAR(20)  COLLATE QVTEXTO,
    FhProximoMantenimiento2    DATETIME      COLLATE QVFECHA,
    FhProximoMantenimiento3    DATETIME      COLLATE QVFECHA
);
CREATE INDEX IX_V_MA_MANTENIMIENTOS_CUENTA ON V_MA_MANTENIMIENTOS (CUENTA);
-- The main searches (next service in a range, not suspended, in use) are counted and
-- their page keys read from this index alone.
CREATE INDEX IX_V_MA_MANTENIMIENTOS_Proximo ON V_MA_MANTENIMIENTOS (FhProximoMantenimiento, fhsuspendido, HsDiario, CODIGO);
CREATE INDEX IX_V_MA_MANTENIMIENTOS_Matricula ON V_MA_MANTENIMIENTOS (matricula);
CREATE INDEX IX_V_MA_MANTENIMIENTOS_Serie ON V_MA_MANTENIMIENTOS (serie);
CREATE INDEX IX_V_MA_MANTENIMIENTOS_Horas ON V_MA_MANTENIMIENTOS (HsActuales);
-- The equipment in repair (a few in a hundred) are counted and paged from this index
-- alone; its entries keep the table's row order, so a page lists them as a scan would.
CREATE INDEX IX_V_MA_MANTENIMIENTOS_Reparacion ON V_MA_MANTENIMIENTOS (Reparacion) WHERE Reparacion = 1;

-- Second next service from the first, third from the second, by the rule table.
CREATE TRIGGER TR_MANT_PROXIMOS
AFTER UPDATE OF FhProximoMantenimiento, TProxMantenimiento1, HsDiario ON V_MA_MANTENIMIENTOS
BEGIN
    UPDATE V_MA_MANTENIMIENTOS SET
        TProxMantenimiento2 = (
            SELECT r.TipoSiguiente FROM TA_REGLAS_MANTENIMIENTO r
            WHERE r.TipoUltimo = trim(NEW.TProxMantenimiento1)
              AND NEW.HsDiario BETWEEN r.HsDesde AND r.HsHasta),
        FhProximoMantenimiento2 = (
            SELECT CASE r.Unidad
                WHEN 'd' THEN datetime(NEW.FhProximoMantenimiento, '+' || r.Cantidad || ' days')
                ELSE min(datetime(NEW.FhProximoMantenimiento, '+' || r.Cantidad || ' months'),
                         date(NEW.FhProximoMantenimiento, 'start of month', '+' || (r.Cantidad + 1) || ' months', '-1 day')
                             || ' ' || time(NEW.FhProximoMantenimiento))
                END
            FROM TA_REGLAS_MANTENIMIENTO r
            WHERE r.TipoUltimo = trim(NEW.TProxMantenimiento1)
              AND NEW.HsDiario BETWEEN r.HsDesde AND r.HsHasta)
    WHERE CODIGO = NEW.CODIGO;
    UPDATE V_MA_MANTENIMIENTOS SET
        FhProximoMantenimiento3 = (
            SELECT CASE r.Unidad
                WHEN 'd' THEN datetime(V_MA_MANTENIMIENTOS.FhProximoMantenimiento2, '+' || r.Cantidad || ' days')
                ELSE min(datetime(V_MA_MANTENIMIENTOS.FhProximoMantenimiento2, '+' || r.Cantidad || ' months'),
                         date(V_MA_MANTENIMIENTOS.FhProximoMantenimiento2, 'start of month', '+' || (r.Cantidad + 1) || ' months', '-1 day')
                             || ' ' || time(V_MA_MANTENIMIENTOS.FhProximoMantenimiento2))
                END
            FROM TA_REGLAS_MANTENIMIENTO r
            WHERE r.TipoUltimo = trim(V_MA_MANTENIMIENTOS.TProxMantenimiento2)
              AND V_MA_MANTENIMIENTOS.HsDiario BETWEEN r.HsDesde AND r.HsHasta)
    WHERE CODIGO = NEW.CODIGO;
END;

CREATE TRIGGER TR_MANT_PROXIMOS_ALTA
AFTER INSERT ON V_MA_MANTENIMIENTOS
BEGIN
    UPDATE V_MA_MANTENIMIENTOS SET HsDiario = HsDiario WHERE CODIGO = NEW.CODIGO;
END;

-- Mirror of the next service, written only by the next-service calculation.
CREATE TABLE V_MA_MANTENIMIENTOS_AUX (
    CODIGO                  NVARCHAR(25)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    matricula               NVARCHAR(20)  COLLATE QVTEXTO,
    modelo                  NVARCHAR(50)  COLLATE QVTEXTO,
    serie                   NVARCHAR(50)  COLLATE QVTEXTO,
    descripcion             NVARCHAR(100) COLLATE QVTEXTO,
    FhProximoMantenimiento  DATETIME      COLLATE QVFECHA,
    TProxMantenimiento1     NVARCHAR(20)  COLLATE QVTEXTO
);

-- Programmed-maintenance rules; values are compared as texts by their reader.
CREATE TABLE MA_PROGRAMACION_MANTENIMIENTO (
    ID             INTEGER PRIMARY KEY,
    Codigo         NVARCHAR(10)  COLLATE QVTEXTO NOT NULL,
    SECUENCIA      INT,
    ACTIVO         INT           DEFAULT 1,
    Condicion      NVARCHAR(100) COLLATE QVTEXTO,
    HsDesde        INT,
    HsHasta        INT,
    CadaHs         INT,
    CadaMes        INT,
    Mantenimiento  NVARCHAR(100) COLLATE QVTEXTO
);
CREATE INDEX IX_MA_PROGRAMACION_Codigo ON MA_PROGRAMACION_MANTENIMIENTO (Codigo, SECUENCIA);

-- Schedule rows of the rule analysis; every value arrives as a text literal.
CREATE TABLE AUX_RECURRENCIAS_MANTENIMIENTO (
    ID                     INTEGER PRIMARY KEY,
    CLIENTE                NVARCHAR(15)  COLLATE QVTEXTO,
    RAZON_SOCIAL           NVARCHAR(100) COLLATE QVTEXTO,
    ZONA                   NVARCHAR(60)  COLLATE QVTEXTO,
    MODELO_EQUIPO          NVARCHAR(50)  COLLATE QVTEXTO,
    CODIGO_EQUIPO          NVARCHAR(25)  COLLATE QVTEXTO,
    HsACTUALES             NVARCHAR(20)  COLLATE QVTEXTO,
    PROXIMOMP1             NVARCHAR(25)  COLLATE QVTEXTO,
    PROXIMOMP2             NVARCHAR(25)  COLLATE QVTEXTO,
    PROXIMOMP3             NVARCHAR(25)  COLLATE QVTEXTO,
    ACEITE                 NVARCHAR(25)  COLLATE QVTEXTO,
    CLASIFICACION          NVARCHAR(50)  COLLATE QVTEXTO,
    FHULTIMOMP             NVARCHAR(25)  COLLATE QVTEXTO,
    ANTEULTIMO_MP          NVARCHAR(25)  COLLATE QVTEXTO,
    ULTIMO_MP              NVARCHAR(25)  COLLATE QVTEXTO,
    Descripcion_Equipo     NVARCHAR(100) COLLATE QVTEXTO,
    Usuario                NVARCHAR(50)  COLLATE QVTEXTO,
    MantenimientoEjecutar  NVARCHAR(100) COLLATE QVTEXTO
);

------------------------------------------------------------------------------------------
-- Documents (work orders have TC 'OT') and their recurrence schedule
------------------------------------------------------------------------------------------

-- IDCOMPROBANTE: branch (4 digits) + number (8 digits) + letter.
-- FechaFinalizacion is text 'dd/mm/yy hh:mm', as the repair close-out writes it.
CREATE TABLE V_MV_CPTE (
    ID                 INTEGER PRIMARY KEY,
    TC                 NVARCHAR(4)   COLLATE QVTEXTO NOT NULL,
    IDCOMPROBANTE      NVARCHAR(13)  COLLATE QVTEXTO NOT NULL,
    SUCURSAL           NVARCHAR(4)   COLLATE QVTEXTO,
    NUMERO             NVARCHAR(8)   COLLATE QVTEXTO,
    LETRA              NVARCHAR(1)   COLLATE QVTEXTO,
    Fecha              DATETIME      COLLATE QVFECHA,
    CUENTA             NVARCHAR(15)  COLLATE QVTEXTO,
    Nombre             NVARCHAR(100) COLLATE QVTEXTO,
    CODIGOMANT         NVARCHAR(25)  COLLATE QVTEXTO,
    FINALIZADA         INT           NOT NULL DEFAULT 0,
    ANULADA            INT           NOT NULL DEFAULT 0,
    FECHAESTINICIO     DATETIME      COLLATE QVFECHA,
    FechaFinalizacion  NVARCHAR(20)  COLLATE QVTEXTO,
    Comentarios        NTEXT         COLLATE QVTEXTO,
    CONSTRAINT UQ_V_MV_CPTE UNIQUE (TC, IDCOMPROBANTE)
);
CREATE INDEX IX_V_MV_CPTE_IDCOMPROBANTE ON V_MV_CPTE (IDCOMPROBANTE);
CREATE INDEX IX_V_MV_CPTE_CODIGOMANT ON V_MV_CPTE (CODIGOMANT);

-- At most one schedule per work order. The interval and repetition counts arrive as box
-- texts: anything that is not a whole number is refused, as the server's int column does.
CREATE TABLE V_QZ_RECURRENCIAS (
    IdComprobante       NVARCHAR(13)  COLLATE QVTEXTO NOT NULL PRIMARY KEY,
    cuenta              NVARCHAR(15)  COLLATE QVTEXTO,
    CodigoMant          NVARCHAR(25)  COLLATE QVTEXTO,
    Medidas             NVARCHAR(1)   COLLATE QVTEXTO,
    frecuencia          NVARCHAR(1)   COLLATE QVTEXTO,
    cada                INT           CHECK (cada IS NULL OR typeof(cada) = 'integer'),
    fecha_inicio        DATETIME      COLLATE QVFECHA,
    km_inicial          DECIMAL(12,2),
    solodiaslaborables  BIT,
    repeticiones        INT           CHECK (repeticiones IS NULL OR typeof(repeticiones) = 'integer'),
    total_repeticiones  INT           CHECK (total_repeticiones IS NULL OR typeof(total_repeticiones) = 'integer'),
    total_kilometros    DECIMAL(12,2),
    finalizado          BIT,
    actualizado         BIT,
    usuarios_no_fin     NVARCHAR(500) COLLATE QVTEXTO,
    usuarios_si_fin     NVARCHAR(500) COLLATE QVTEXTO
);

------------------------------------------------------------------------------------------
-- Agenda
------------------------------------------------------------------------------------------

-- INICIO, FIN and TIEMPO are 'hh:mm:ss' texts (FIN may be '...'). Numero counts per
-- business unit, unique within it.
CREATE TABLE MV_AGENDANOVEDADES (
    ID            INTEGER PRIMARY KEY,
    FECHAHORA     DATETIME      COLLATE QVFECHA,
    USUARIO       NVARCHAR(50)  COLLATE QVTEXTO,
    IDTAREA       NVARCHAR(4)   COLLATE QVTEXTO,
    CUENTA        NVARCHAR(15)  COLLATE QVTEXTO,
    DETALLE       NTEXT         COLLATE QVTEXTO,
    ADJUNTO       NVARCHAR(255) COLLATE QVTEXTO,
    INICIO        NVARCHAR(10)  COLLATE QVTEXTO,
    FIN           NVARCHAR(10)  COLLATE QVTEXTO,
    PRIORIDAD     INT,
    PARA          NVARCHAR(50)  COLLATE QVTEXTO,
    TIEMPO        NVARCHAR(10)  COLLATE QVTEXTO,
    CodigoEstado  NVARCHAR(4)   COLLATE QVTEXTO,
    Numero        INT,
    Unegocio      NVARCHAR(4)   COLLATE QVTEXTO,
    CodigoMant    NVARCHAR(25)  COLLATE QVTEXTO
);
CREATE INDEX IX_MV_AGENDANOVEDADES_Fecha ON MV_AGENDANOVEDADES (FECHAHORA);
CREATE UNIQUE INDEX IX_MV_AGENDANOVEDADES_Numero ON MV_AGENDANOVEDADES (Unegocio, Numero);
CREATE INDEX IX_MV_AGENDANOVEDADES_Mant ON MV_AGENDANOVEDADES (CodigoMant);
CREATE INDEX IX_MV_AGENDANOVEDADES_Usuario ON MV_AGENDANOVEDADES (USUARIO);
CREATE INDEX IX_MV_AGENDANOVEDADES_Para ON MV_AGENDANOVEDADES (PARA);

-- One row per (owner, viewer); the same pair may appear twice.
CREATE TABLE MV_AGENDASCOMPARTIDAS (
    USUARIO            NVARCHAR(50) COLLATE QVTEXTO NOT NULL,
    USUARIOCOMPARTIDO  NVARCHAR(50) COLLATE QVTEXTO NOT NULL
);
CREATE INDEX IX_MV_AGENDASCOMPARTIDAS_Owner ON MV_AGENDASCOMPARTIDAS (USUARIO);
CREATE INDEX IX_MV_AGENDASCOMPARTIDAS_Viewer ON MV_AGENDASCOMPARTIDAS (USUARIOCOMPARTIDO);

-- Calendar reminders of the suite's calendar.
CREATE TABLE CalendarEvents (
    EventID                       INTEGER PRIMARY KEY,
    NombreAgenda                  NVARCHAR(50)  COLLATE QVTEXTO,
    Subject                       NVARCHAR(255) COLLATE QVTEXTO,
    Body                          NTEXT         COLLATE QVTEXTO,
    StartDateTime                 DATETIME      COLLATE QVFECHA,
    EndDateTime                   DATETIME      COLLATE QVFECHA,
    IsReminder                    INT,
    ReminderMinutesBeforeStart    INT,
    RecurrenceState               INT,
    BusyStatus                    INT,
    location                      NVARCHAR(255) COLLATE QVTEXTO,
    ImportanceLevel               INT,
    LabelID                       INT,
    ScheduleID                    INT,
    RecurrencePatternID           INT,
    IsRecurrenceExceptionDeleted  INT,
    IsAllDayEvent                 INT,
    IsMeeting                     INT,
    IsPrivate                     INT,
    RemainderSoundFile            NVARCHAR(255) COLLATE QVTEXTO,
    CustomPropertiesXMLData       NTEXT         COLLATE QVTEXTO,
    CustomIconsIDs                NVARCHAR(255) COLLATE QVTEXTO,
    tc                            NVARCHAR(4)   COLLATE QVTEXTO,
    IdComprobante                 NVARCHAR(20)  COLLATE QVTEXTO,
    Mantenimiento                 NVARCHAR(25)  COLLATE QVTEXTO,
    Cuenta                        NVARCHAR(15)  COLLATE QVTEXTO
);
CREATE INDEX IX_CalendarEvents_Agenda ON CalendarEvents (NombreAgenda, StartDateTime);

------------------------------------------------------------------------------------------
-- Views: every column a plain column reference, so each keeps its declared type.
------------------------------------------------------------------------------------------

-- Equipment with its customer, classification, oil and next three services.
-- Localidad is the customer's main address.
CREATE VIEW VT_MANTENIMIENTOS_PRO AS
SELECT m.CODIGO                  AS Codigo,
       cl.Descripcion            AS Clasificacion,
       m.IdClasificacion         AS IdClasificacion,
       c.Descripcion             AS NombreCuenta,
       m.CUENTA                  AS Cuenta,
       a.Localidad               AS Localidad,
       m.HsDiario                AS UsoDiario,
       m.matricula               AS Matricula,
       m.Descripcion             AS Descripcion,
       m.modelo                  AS Modelo,
       ac.Descripcion            AS TipoAceite,
       m.IdAceite                AS Aceite,
       m.HsActuales              AS HsActuales,
       m.FhUltimoMantenimiento   AS FhUltimoMantenimiento,
       m.TUltMantenimiento       AS TUltMantenimiento,
       m.FhProximoMantenimiento  AS ProximoMP1,
       m.FhProximoMantenimiento2 AS ProximoMP2,
       m.FhProximoMantenimiento3 AS ProximoMP3,
       t.TipoMP                  AS TipoMP1,
       m.OTReparacion            AS OTReparacion,
       m.Reparacion              AS REPARACION,
       m.Ubicacion               AS Ubicacion,
       m.fhsuspendido            AS FHSUSPENDIDO
FROM V_MA_MANTENIMIENTOS m
LEFT JOIN MA_CUENTAS c             ON c.Codigo = m.CUENTA
LEFT JOIN MA_CUENTASADIC a         ON a.Codigo = m.CUENTA AND a.Sucursal = '0'
LEFT JOIN TA_CLASIFICACIONES cl    ON cl.CODIGO = m.IdClasificacion
LEFT JOIN V_TA_TIPOACEITES ac      ON ac.CODIGO = m.IdAceite
LEFT JOIN TA_TIPOSMANTENIMIENTO t  ON t.Tipo = m.TProxMantenimiento1;

-- Customer branches with their address, for the map pages. A row is one account branch.
-- "+" keeps the type off its index: compared through it, the planner sorts the
-- whole view for any page in code and branch order instead of walking the
-- accounts' key (it does so even where the statistics say every account is a
-- customer). The rows are the same.
CREATE VIEW VT_PARA_MAPAS AS
SELECT c.Codigo         AS Codigo,
       a.Sucursal       AS Sucursal,
       c.Descripcion    AS RazonSocial,
       a.Calle          AS Calle,
       a.Numero         AS Numero,
       a.CodPostal      AS CodPostal,
       a.Localidad      AS Localidad,
       e.Descripcion    AS Provincia,
       a.Pais           AS Pais,
       a.Contacto       AS Contacto,
       a.Telefono       AS Telefono,
       a.Observaciones  AS Observaciones,
       a.Zona           AS Zona,
       c.FechaAlta      AS FechaAlta
FROM MA_CUENTAS c
JOIN MA_CUENTASADIC a   ON a.Codigo = c.Codigo
LEFT JOIN TA_ESTADOS e  ON e.Codigo = a.Provincia
WHERE +c.TIPOVISTA = 'CL';

-- Equipment master, for the registration and serial checks of the schedule window.
CREATE VIEW V_MA_MAQUINAS AS
SELECT m.CODIGO       AS Codigo,
       m.matricula    AS Matricula,
       m.serie        AS Serie,
       m.modelo       AS Modelo,
       m.Descripcion  AS Descripcion,
       m.CUENTA       AS Cuenta
FROM V_MA_MANTENIMIENTOS m;
