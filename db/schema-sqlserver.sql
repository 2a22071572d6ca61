-- Orvalis: the suite's objects for a SQL Server database, for installs that lack them.
--
-- Every object is created only when no object of that name exists, so running the script
-- on a suite database leaves the suite's own tables, views and procedures untouched (there,
-- V_MA_MANTENIMIENTOS, V_MV_CPTE, the V_TA_ catalogues and V_QZ_RECURRENCIAS are views
-- onto the suite's tables). The program writes dates as 'dd/mm/yyyy' text: the login that
-- runs it needs a day-first date format (a Spanish login language, or SET DATEFORMAT dmy).
--
-- Codes are stored right-aligned: equipment codes 25 wide, task, status, classification
-- and cash-box codes 4 wide.

SET ANSI_NULLS ON;
SET QUOTED_IDENTIFIER ON;
GO

IF OBJECT_ID(N'dbo.TA_CONFIGURACION') IS NULL
BEGIN
    CREATE TABLE dbo.TA_CONFIGURACION (
        ID                           INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        Grupo                        NVARCHAR(50),
        Clave                        NVARCHAR(50) NOT NULL,
        Valor                        NVARCHAR(255),
        ValorAux                     NVARCHAR(MAX),
        PoliticaNegocio              BIT NOT NULL DEFAULT 0,
        CONSTRAINT UQ_TA_CONFIGURACION_Clave UNIQUE (Clave)
    );
END;
GO

IF OBJECT_ID(N'dbo.TA_CONFIG_FORM') IS NULL
BEGIN
    CREATE TABLE dbo.TA_CONFIG_FORM (
        id                           INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        FORMULARIO                   NVARCHAR(100) NOT NULL,
        USUARIO                      NVARCHAR(50) NOT NULL,
        TIPOOBJETO                   NVARCHAR(50),
        NOMBRE                       NVARCHAR(50) NOT NULL,
        PROPIEDAD                    NVARCHAR(50),
        DATAFIELD                    NVARCHAR(50),
        VALOR                        NVARCHAR(MAX)
    );
    CREATE INDEX IX_TA_CONFIG_FORM_Clave ON dbo.TA_CONFIG_FORM (FORMULARIO, USUARIO, NOMBRE);
END;
GO

-- Entry and exit stamps are text 'dd/mm/yy hh:mm', as the program writes them.
IF OBJECT_ID(N'dbo.Control_Acceso') IS NULL
BEGIN
    CREATE TABLE dbo.Control_Acceso (
        Id                           INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        Maquina                      NVARCHAR(50),
        Usuario                      NVARCHAR(50),
        Formulario                   NVARCHAR(100),
        Tarea                        NVARCHAR(100),
        Ingreso                      NVARCHAR(20),
        NombreUsuario                NVARCHAR(50),
        EGRESO                       NVARCHAR(20)
    );
END;
GO

IF OBJECT_ID(N'dbo.AUX_ERR') IS NULL
BEGIN
    CREATE TABLE dbo.AUX_ERR (
        ID                           INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        Proceso                      NVARCHAR(100),
        fecha                        NVARCHAR(20),
        Error                        INT,
        Descripcion                  NVARCHAR(250),
        [SQL]                        NVARCHAR(MAX),
        PC                           NVARCHAR(50),
        Usuario                      NVARCHAR(50)
    );
END;
GO

-- Users and groups. ESGRUPO 0 or NULL: a person. UNegocio is used as stored.
IF OBJECT_ID(N'dbo.TA_USUARIOS') IS NULL
BEGIN
    CREATE TABLE dbo.TA_USUARIOS (
        NOMBRE                       NVARCHAR(50) NOT NULL PRIMARY KEY,
        UNegocio                     NVARCHAR(4),
        verproforma                  BIT DEFAULT 0,
        ESGRUPO                      INT DEFAULT 0,
        SISTEMA                      NVARCHAR(10)
    );
END;
GO

IF OBJECT_ID(N'dbo.TA_MENU') IS NULL
BEGIN
    CREATE TABLE dbo.TA_MENU (
        Clave                        NVARCHAR(10) NOT NULL PRIMARY KEY,
        Proceso                      NVARCHAR(255),
        Nombre                       NVARCHAR(100)
    );
END;
GO

-- Menu tasks each user may run (not the agenda tasks of V_TA_TAREAS).
IF OBJECT_ID(N'dbo.TA_TAREAS') IS NULL
BEGIN
    CREATE TABLE dbo.TA_TAREAS (
        USUARIO                      NVARCHAR(50) NOT NULL,
        TAREA                        NVARCHAR(10) NOT NULL,
        PRIMARY KEY (USUARIO, TAREA)
    );
END;
GO

-- Cash boxes; the program also names it "@Admin_V_TA_Cajas".
IF OBJECT_ID(N'dbo.V_TA_CAJAS') IS NULL
BEGIN
    CREATE TABLE dbo.V_TA_CAJAS (
        IdCajas                      NVARCHAR(4) NOT NULL PRIMARY KEY,
        Descripcion                  NVARCHAR(60)
    );
END;
GO

IF OBJECT_ID(N'dbo.MV_ALERTA') IS NULL
BEGIN
    CREATE TABLE dbo.MV_ALERTA (
        ID                           INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        CUENTA                       NVARCHAR(15) NOT NULL,
        ACTIVO                       INT NOT NULL DEFAULT 1,
        mensaje                      NVARCHAR(255)
    );
    CREATE INDEX IX_MV_ALERTA_CUENTA ON dbo.MV_ALERTA (CUENTA, ACTIVO);
END;
GO

-- Memos the stand-in procedure QV_ENVIAR_MEMO_ADMIN (at the end) delivers: one column
-- per argument, in the procedure's order.
IF OBJECT_ID(N'dbo.AUX_MEMOS_ADMIN') IS NULL
BEGIN
    CREATE TABLE dbo.AUX_MEMOS_ADMIN (
        ID                           INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        FECHA                        DATETIME NOT NULL DEFAULT GETDATE(),
        USUARIO_DESDE                    NVARCHAR(50),
        USUARIO_PARA                 NVARCHAR(50),
        ASUNTO                       NVARCHAR(255),
        TEXTO                       NVARCHAR(MAX)
    );
    CREATE INDEX IX_AUX_MEMOS_ADMIN_Para ON dbo.AUX_MEMOS_ADMIN (USUARIO_PARA);
END;
GO

-- TIPOVISTA: 'CL' customer, 'PR' supplier.
IF OBJECT_ID(N'dbo.MA_CUENTAS') IS NULL
BEGIN
    CREATE TABLE dbo.MA_CUENTAS (
        Codigo                       NVARCHAR(15) NOT NULL PRIMARY KEY,
        CodigoOpcional               NVARCHAR(15),
        Descripcion                  NVARCHAR(100),
        TIPOVISTA                    NVARCHAR(2),
        FechaAlta                    DATETIME
    );
    CREATE INDEX IX_MA_CUENTAS_CodigoOpcional ON dbo.MA_CUENTAS (CodigoOpcional);
    CREATE INDEX IX_MA_CUENTAS_TIPOVISTA ON dbo.MA_CUENTAS (TIPOVISTA);
END;
GO

-- Provinces.
IF OBJECT_ID(N'dbo.TA_ESTADOS') IS NULL
BEGIN
    CREATE TABLE dbo.TA_ESTADOS (
        Codigo                       NVARCHAR(4) NOT NULL PRIMARY KEY,
        Descripcion                  NVARCHAR(60)
    );
END;
GO

-- One row per branch of an account; branch '0' is the main address.
IF OBJECT_ID(N'dbo.MA_CUENTASADIC') IS NULL
BEGIN
    CREATE TABLE dbo.MA_CUENTASADIC (
        Codigo                       NVARCHAR(15) NOT NULL,
        Sucursal                     NVARCHAR(4) NOT NULL DEFAULT '0',
        Calle                        NVARCHAR(100),
        Numero                       NVARCHAR(10),
        CodPostal                    NVARCHAR(10),
        Localidad                    NVARCHAR(60),
        Provincia                    NVARCHAR(4),
        Pais                         NVARCHAR(40),
        Contacto                     NVARCHAR(60),
        Telefono                     NVARCHAR(40),
        Observaciones                NVARCHAR(255),
        Zona                         NVARCHAR(30),
        PRIMARY KEY (Codigo, Sucursal)
    );
END;
GO

-- Color: Windows colour value, red in the low byte.
IF OBJECT_ID(N'dbo.TA_CLASIFICACIONES') IS NULL
BEGIN
    CREATE TABLE dbo.TA_CLASIFICACIONES (
        CODIGO                       NVARCHAR(4) NOT NULL PRIMARY KEY,
        Descripcion                  NVARCHAR(50),
        Color                        INT DEFAULT 0
    );
    CREATE INDEX IX_TA_CLASIFICACIONES_Descripcion ON dbo.TA_CLASIFICACIONES (Descripcion);
END;
GO

IF OBJECT_ID(N'dbo.V_TA_TIPOACEITES') IS NULL
BEGIN
    CREATE TABLE dbo.V_TA_TIPOACEITES (
        CODIGO                       NVARCHAR(25) NOT NULL PRIMARY KEY,
        Descripcion                  NVARCHAR(60)
    );
END;
GO

-- Agenda tasks; a task is offered when HABILITARPARA contains 'N'.
IF OBJECT_ID(N'dbo.V_TA_TAREAS') IS NULL
BEGIN
    CREATE TABLE dbo.V_TA_TAREAS (
        IDTAREA                      NVARCHAR(4) NOT NULL PRIMARY KEY,
        Descripcion                  NVARCHAR(60),
        HABILITARPARA                NVARCHAR(20)
    );
END;
GO

-- Event statuses; tipo 'F' marks a finishing status.
IF OBJECT_ID(N'dbo.V_TA_STATUS') IS NULL
BEGIN
    CREATE TABLE dbo.V_TA_STATUS (
        CODIGOESTADO                 NVARCHAR(4) NOT NULL PRIMARY KEY,
        DESCRIPCION                  NVARCHAR(60),
        Color                        INT,
        tipo                         NVARCHAR(1)
    );
END;
GO

IF OBJECT_ID(N'dbo.V_TA_TECNICOS') IS NULL
BEGIN
    CREATE TABLE dbo.V_TA_TECNICOS (
        IdTecnico                    NVARCHAR(4) NOT NULL PRIMARY KEY,
        NOMBRE                       NVARCHAR(60),
        UsuarioAsociado              NVARCHAR(50)
    );
    CREATE INDEX IX_V_TA_TECNICOS_Usuario ON dbo.V_TA_TECNICOS (UsuarioAsociado);
END;
GO

-- Budget templates: code '0012' is the menu key R12.
IF OBJECT_ID(N'dbo.TA_TIPICOS') IS NULL
BEGIN
    CREATE TABLE dbo.TA_TIPICOS (
        Codigo                       NVARCHAR(4) NOT NULL PRIMARY KEY,
        Descripcion                  NVARCHAR(100)
    );
END;
GO

-- TipoMP: the kind of service the list view shows for a next-service type.
IF OBJECT_ID(N'dbo.TA_TIPOSMANTENIMIENTO') IS NULL
BEGIN
    CREATE TABLE dbo.TA_TIPOSMANTENIMIENTO (
        Tipo                         NVARCHAR(20) NOT NULL PRIMARY KEY,
        TipoMP                       NVARCHAR(20) NOT NULL
    );
    INSERT INTO dbo.TA_TIPOSMANTENIMIENTO (Tipo, TipoMP) VALUES
        ('PEM', 'Mp Comun'), ('INICIAL', 'Mp Comun'), ('1 SERVICIO', 'Mp Comun'),
        ('2 SERVICIO', 'Mp Comun'), ('COMUN', 'Mp Comun'),
        ('COMPLETO', 'Mp Completo'), ('E12', 'Mp Completo'), ('E24', 'Mp Completo');
END;
GO

-- After a service of type TipoUltimo, for a daily use between HsDesde and HsHasta hours
-- (both included), the next one falls Cantidad days ('d') or calendar months ('m') later
-- and is of type TipoSiguiente. A month count keeps the day of the month, or takes the
-- last day of the target month when that day does not exist.
IF OBJECT_ID(N'dbo.TA_REGLAS_MANTENIMIENTO') IS NULL
BEGIN
    CREATE TABLE dbo.TA_REGLAS_MANTENIMIENTO (
        TipoUltimo                   NVARCHAR(20) NOT NULL,
        HsDesde                      INT NOT NULL,
        HsHasta                      INT NOT NULL,
        Cantidad                     INT NOT NULL,
        Unidad                       NVARCHAR(1) NOT NULL,
        TipoSiguiente                NVARCHAR(20) NOT NULL,
        PRIMARY KEY (TipoUltimo, HsDesde)
    );
    INSERT INTO dbo.TA_REGLAS_MANTENIMIENTO (TipoUltimo, HsDesde, HsHasta, Cantidad, Unidad, TipoSiguiente) VALUES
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
END;
GO

-- The program reads and updates rows, never inserts or deletes them. IdClasificacion,
-- IdAceite and the second and third next services feed the list view; the trigger
-- TR_MANT_PROXIMOS (below) keeps the second and third next services from the first one.
IF OBJECT_ID(N'dbo.V_MA_MANTENIMIENTOS') IS NULL
BEGIN
    CREATE TABLE dbo.V_MA_MANTENIMIENTOS (
        CODIGO                       NVARCHAR(25) NOT NULL PRIMARY KEY,
        Descripcion                  NVARCHAR(100),
        CUENTA                       NVARCHAR(15),
        matricula                    NVARCHAR(20),
        modelo                       NVARCHAR(50),
        serie                        NVARCHAR(50),
        Caracteristicas              NVARCHAR(MAX),
        Ubicacion                    NVARCHAR(150),
        Imagen                       VARBINARY(MAX),
        HsActuales                   DECIMAL(12,2),
        HsDiario                     DECIMAL(5,2),
        HsSemanales                  DECIMAL(7,2),
        HsMantenimiento              DECIMAL(9,2),
        HsMantenimientoEsp           DECIMAL(9,2),
        fecha_inicio                 DATETIME,
        FhUltimoMantenimiento        DATETIME,
        TUltMantenimiento            NVARCHAR(20),
        FhProximoMantenimiento       DATETIME,
        TProxMantenimiento1          NVARCHAR(20),
        FhUltimoMantenimientoEsp     DATETIME,
        FhProximoMantenimientoEsp    DATETIME,
        UltimaSecuencia              INT,
        Reparacion                   INT,
        OTReparacion                 NVARCHAR(13),
        fhsuspendido                 DATETIME,
        IdClasificacion              NVARCHAR(4),
        IdAceite                     NVARCHAR(25),
        TProxMantenimiento2          NVARCHAR(20),
        FhProximoMantenimiento2      DATETIME,
        FhProximoMantenimiento3      DATETIME
    );
    CREATE INDEX IX_V_MA_MANTENIMIENTOS_CUENTA ON dbo.V_MA_MANTENIMIENTOS (CUENTA);
    -- The main searches (next service in a range, not suspended, in use) read this index alone
    -- (the clustered key CODIGO is in every index).
    CREATE INDEX IX_V_MA_MANTENIMIENTOS_Proximo ON dbo.V_MA_MANTENIMIENTOS (FhProximoMantenimiento, fhsuspendido, HsDiario);
    CREATE INDEX IX_V_MA_MANTENIMIENTOS_Matricula ON dbo.V_MA_MANTENIMIENTOS (matricula);
    CREATE INDEX IX_V_MA_MANTENIMIENTOS_Serie ON dbo.V_MA_MANTENIMIENTOS (serie);
    CREATE INDEX IX_V_MA_MANTENIMIENTOS_Horas ON dbo.V_MA_MANTENIMIENTOS (HsActuales);
    CREATE INDEX IX_V_MA_MANTENIMIENTOS_Reparacion ON dbo.V_MA_MANTENIMIENTOS (Reparacion) WHERE Reparacion = 1;
END;
GO

-- Mirror of the next service, written only by the next-service calculation.
IF OBJECT_ID(N'dbo.V_MA_MANTENIMIENTOS_AUX') IS NULL
BEGIN
    CREATE TABLE dbo.V_MA_MANTENIMIENTOS_AUX (
        CODIGO                       NVARCHAR(25) NOT NULL PRIMARY KEY,
        matricula                    NVARCHAR(20),
        modelo                       NVARCHAR(50),
        serie                        NVARCHAR(50),
        descripcion                  NVARCHAR(100),
        FhProximoMantenimiento       DATETIME,
        TProxMantenimiento1          NVARCHAR(20)
    );
END;
GO

-- Programmed-maintenance rules; values are compared as texts by their reader.
IF OBJECT_ID(N'dbo.MA_PROGRAMACION_MANTENIMIENTO') IS NULL
BEGIN
    CREATE TABLE dbo.MA_PROGRAMACION_MANTENIMIENTO (
        ID                           INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        Codigo                       NVARCHAR(10) NOT NULL,
        SECUENCIA                    INT,
        ACTIVO                       INT DEFAULT 1,
        Condicion                    NVARCHAR(100),
        HsDesde                      INT,
        HsHasta                      INT,
        CadaHs                       INT,
        CadaMes                      INT,
        Mantenimiento                NVARCHAR(100)
    );
    CREATE INDEX IX_MA_PROGRAMACION_Codigo ON dbo.MA_PROGRAMACION_MANTENIMIENTO (Codigo, SECUENCIA);
END;
GO

-- Schedule rows of the rule analysis; every value arrives as a text literal.
IF OBJECT_ID(N'dbo.AUX_RECURRENCIAS_MANTENIMIENTO') IS NULL
BEGIN
    CREATE TABLE dbo.AUX_RECURRENCIAS_MANTENIMIENTO (
        ID                           INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        CLIENTE                      NVARCHAR(15),
        RAZON_SOCIAL                 NVARCHAR(100),
        ZONA                         NVARCHAR(60),
        MODELO_EQUIPO                NVARCHAR(50),
        CODIGO_EQUIPO                NVARCHAR(25),
        HsACTUALES                   NVARCHAR(20),
        PROXIMOMP1                   NVARCHAR(25),
        PROXIMOMP2                   NVARCHAR(25),
        PROXIMOMP3                   NVARCHAR(25),
        ACEITE                       NVARCHAR(25),
        CLASIFICACION                NVARCHAR(50),
        FHULTIMOMP                   NVARCHAR(25),
        ANTEULTIMO_MP                NVARCHAR(25),
        ULTIMO_MP                    NVARCHAR(25),
        Descripcion_Equipo           NVARCHAR(100),
        Usuario                      NVARCHAR(50),
        MantenimientoEjecutar        NVARCHAR(100)
    );
END;
GO

-- IDCOMPROBANTE: branch (4 digits) + number (8 digits) + letter.
-- FechaFinalizacion is text 'dd/mm/yy hh:mm', as the repair close-out writes it.
IF OBJECT_ID(N'dbo.V_MV_CPTE') IS NULL
BEGIN
    CREATE TABLE dbo.V_MV_CPTE (
        ID                           INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        TC                           NVARCHAR(4) NOT NULL,
        IDCOMPROBANTE                NVARCHAR(13) NOT NULL,
        SUCURSAL                     NVARCHAR(4),
        NUMERO                       NVARCHAR(8),
        LETRA                        NVARCHAR(1),
        Fecha                        DATETIME,
        CUENTA                       NVARCHAR(15),
        Nombre                       NVARCHAR(100),
        CODIGOMANT                   NVARCHAR(25),
        FINALIZADA                   INT NOT NULL DEFAULT 0,
        ANULADA                      INT NOT NULL DEFAULT 0,
        FECHAESTINICIO               DATETIME,
        FechaFinalizacion            NVARCHAR(20),
        Comentarios                  NVARCHAR(MAX),
        CONSTRAINT UQ_V_MV_CPTE UNIQUE (TC, IDCOMPROBANTE)
    );
    CREATE INDEX IX_V_MV_CPTE_IDCOMPROBANTE ON dbo.V_MV_CPTE (IDCOMPROBANTE);
    CREATE INDEX IX_V_MV_CPTE_CODIGOMANT ON dbo.V_MV_CPTE (CODIGOMANT);
END;
GO

-- At most one schedule per work order.
IF OBJECT_ID(N'dbo.V_QZ_RECURRENCIAS') IS NULL
BEGIN
    CREATE TABLE dbo.V_QZ_RECURRENCIAS (
        IdComprobante                NVARCHAR(13) NOT NULL PRIMARY KEY,
        cuenta                       NVARCHAR(15),
        CodigoMant                   NVARCHAR(25),
        Medidas                      NVARCHAR(1),
        frecuencia                   NVARCHAR(1),
        cada                         INT,
        fecha_inicio                 DATETIME,
        km_inicial                   DECIMAL(12,2),
        solodiaslaborables           BIT,
        repeticiones                 INT,
        total_repeticiones           INT,
        total_kilometros             DECIMAL(12,2),
        finalizado                   BIT,
        actualizado                  BIT,
        usuarios_no_fin              NVARCHAR(500),
        usuarios_si_fin              NVARCHAR(500)
    );
END;
GO

-- INICIO, FIN and TIEMPO are 'hh:mm:ss' texts (FIN may be '...'). Numero counts per
-- business unit, unique within it (the constraint below).
IF OBJECT_ID(N'dbo.MV_AGENDANOVEDADES') IS NULL
BEGIN
    CREATE TABLE dbo.MV_AGENDANOVEDADES (
        ID                           INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        FECHAHORA                    DATETIME,
        USUARIO                      NVARCHAR(50),
        IDTAREA                      NVARCHAR(4),
        CUENTA                       NVARCHAR(15),
        DETALLE                      NVARCHAR(MAX),
        ADJUNTO                      NVARCHAR(255),
        INICIO                       NVARCHAR(10),
        FIN                          NVARCHAR(10),
        PRIORIDAD                    INT,
        PARA                         NVARCHAR(50),
        TIEMPO                       NVARCHAR(10),
        CodigoEstado                 NVARCHAR(4),
        Numero                       INT,
        Unegocio                     NVARCHAR(4),
        CodigoMant                   NVARCHAR(25)
    );
    CREATE INDEX IX_MV_AGENDANOVEDADES_Fecha ON dbo.MV_AGENDANOVEDADES (FECHAHORA);
    CREATE INDEX IX_MV_AGENDANOVEDADES_Mant ON dbo.MV_AGENDANOVEDADES (CodigoMant);
    CREATE INDEX IX_MV_AGENDANOVEDADES_Usuario ON dbo.MV_AGENDANOVEDADES (USUARIO);
    CREATE INDEX IX_MV_AGENDANOVEDADES_Para ON dbo.MV_AGENDANOVEDADES (PARA);
END;
GO

-- A constraint, so that a duplicate number fails with 2627; a table made
-- before it gets it here (its duplicates, if any, must go first).
IF OBJECT_ID(N'dbo.UQ_MV_AGENDANOVEDADES_Numero') IS NULL
    ALTER TABLE dbo.MV_AGENDANOVEDADES ADD CONSTRAINT UQ_MV_AGENDANOVEDADES_Numero UNIQUE (Unegocio, Numero);
GO

-- One row per (owner, viewer); the same pair may appear twice.
IF OBJECT_ID(N'dbo.MV_AGENDASCOMPARTIDAS') IS NULL
BEGIN
    CREATE TABLE dbo.MV_AGENDASCOMPARTIDAS (
        USUARIO                      NVARCHAR(50) NOT NULL,
        USUARIOCOMPARTIDO            NVARCHAR(50) NOT NULL
    );
    CREATE INDEX IX_MV_AGENDASCOMPARTIDAS_Owner ON dbo.MV_AGENDASCOMPARTIDAS (USUARIO);
    CREATE INDEX IX_MV_AGENDASCOMPARTIDAS_Viewer ON dbo.MV_AGENDASCOMPARTIDAS (USUARIOCOMPARTIDO);
END;
GO

-- Calendar reminders of the suite's calendar.
IF OBJECT_ID(N'dbo.CalendarEvents') IS NULL
BEGIN
    CREATE TABLE dbo.CalendarEvents (
        EventID                      INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
        NombreAgenda                 NVARCHAR(50),
        Subject                      NVARCHAR(255),
        Body                         NVARCHAR(MAX),
        StartDateTime                DATETIME,
        EndDateTime                  DATETIME,
        IsReminder                   INT,
        ReminderMinutesBeforeStart   INT,
        RecurrenceState              INT,
        BusyStatus                   INT,
        location                     NVARCHAR(255),
        ImportanceLevel              INT,
        LabelID                      INT,
        ScheduleID                   INT,
        RecurrencePatternID          INT,
        IsRecurrenceExceptionDeleted INT,
        IsAllDayEvent                INT,
        IsMeeting                    INT,
        IsPrivate                    INT,
        RemainderSoundFile           NVARCHAR(255),
        CustomPropertiesXMLData      NVARCHAR(MAX),
        CustomIconsIDs               NVARCHAR(255),
        tc                           NVARCHAR(4),
        IdComprobante                NVARCHAR(20),
        Mantenimiento                NVARCHAR(25),
        Cuenta                       NVARCHAR(15)
    );
    CREATE INDEX IX_CalendarEvents_Agenda ON dbo.CalendarEvents (NombreAgenda, StartDateTime);
END;
GO


-- Second next service from the first, third from the second, by the rule table; only on
-- a V_MA_MANTENIMIENTOS table this script made (it carries FhProximoMantenimiento2).
-- DATEADD by months already takes the last day of a shorter target month.
IF OBJECT_ID(N'dbo.TR_MANT_PROXIMOS') IS NULL
   AND OBJECTPROPERTY(OBJECT_ID(N'dbo.V_MA_MANTENIMIENTOS'), N'IsUserTable') = 1
   AND COL_LENGTH(N'dbo.V_MA_MANTENIMIENTOS', N'FhProximoMantenimiento2') IS NOT NULL
    EXEC (N'CREATE TRIGGER dbo.TR_MANT_PROXIMOS ON dbo.V_MA_MANTENIMIENTOS AFTER INSERT, UPDATE AS
BEGIN
    SET NOCOUNT ON;
    IF NOT (UPDATE(FhProximoMantenimiento) OR UPDATE(TProxMantenimiento1) OR UPDATE(HsDiario)) RETURN;
    UPDATE m SET
        TProxMantenimiento2 = r2.TipoSiguiente,
        FhProximoMantenimiento2 = p2.Fecha,
        FhProximoMantenimiento3 = CASE r3.Unidad
            WHEN ''d'' THEN DATEADD(day, r3.Cantidad, p2.Fecha)
            WHEN ''m'' THEN DATEADD(month, r3.Cantidad, p2.Fecha) END
    FROM dbo.V_MA_MANTENIMIENTOS m
    JOIN inserted i ON i.CODIGO = m.CODIGO
    LEFT JOIN dbo.TA_REGLAS_MANTENIMIENTO r2
        ON r2.TipoUltimo = LTRIM(RTRIM(m.TProxMantenimiento1)) AND m.HsDiario BETWEEN r2.HsDesde AND r2.HsHasta
    CROSS APPLY (SELECT CASE r2.Unidad
            WHEN ''d'' THEN DATEADD(day, r2.Cantidad, m.FhProximoMantenimiento)
            WHEN ''m'' THEN DATEADD(month, r2.Cantidad, m.FhProximoMantenimiento) END AS Fecha) p2
    LEFT JOIN dbo.TA_REGLAS_MANTENIMIENTO r3
        ON r3.TipoUltimo = r2.TipoSiguiente AND m.HsDiario BETWEEN r3.HsDesde AND r3.HsHasta;
END');
GO

-- Equipment with its customer, classification, oil and next three services.
-- Localidad is the customer's main address.
IF OBJECT_ID(N'dbo.VT_MANTENIMIENTOS_PRO') IS NULL
    EXEC (N'CREATE VIEW dbo.VT_MANTENIMIENTOS_PRO AS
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
FROM dbo.V_MA_MANTENIMIENTOS m
LEFT JOIN dbo.MA_CUENTAS c             ON c.Codigo = m.CUENTA
LEFT JOIN dbo.MA_CUENTASADIC a         ON a.Codigo = m.CUENTA AND a.Sucursal = ''0''
LEFT JOIN dbo.TA_CLASIFICACIONES cl    ON cl.CODIGO = m.IdClasificacion
LEFT JOIN dbo.V_TA_TIPOACEITES ac      ON ac.CODIGO = m.IdAceite
LEFT JOIN dbo.TA_TIPOSMANTENIMIENTO t  ON t.Tipo = m.TProxMantenimiento1');
GO

-- Customer branches with their address, for the map pages. A row is one account branch.
IF OBJECT_ID(N'dbo.VT_PARA_MAPAS') IS NULL
    EXEC (N'CREATE VIEW dbo.VT_PARA_MAPAS AS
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
FROM dbo.MA_CUENTAS c
JOIN dbo.MA_CUENTASADIC a   ON a.Codigo = c.Codigo
LEFT JOIN dbo.TA_ESTADOS e  ON e.Codigo = a.Provincia
WHERE c.TIPOVISTA = ''CL''');
GO

-- Equipment master, for the registration and serial checks of the schedule window.
IF OBJECT_ID(N'dbo.V_MA_MAQUINAS') IS NULL
    EXEC (N'CREATE VIEW dbo.V_MA_MAQUINAS AS
SELECT m.CODIGO       AS Codigo,
       m.matricula    AS Matricula,
       m.serie        AS Serie,
       m.modelo       AS Modelo,
       m.Descripcion  AS Descripcion,
       m.CUENTA       AS Cuenta
FROM dbo.V_MA_MANTENIMIENTOS m');
GO

-- Internal memo to the assignee of an agenda event. The suite has its own; this stand-in
-- keeps the memo in AUX_MEMOS_ADMIN.
IF OBJECT_ID(N'dbo.QV_ENVIAR_MEMO_ADMIN') IS NULL
    EXEC (N'CREATE PROCEDURE dbo.QV_ENVIAR_MEMO_ADMIN
    @USUARIO_DESDE NVARCHAR(50),
    @USUARIO_PARA NVARCHAR(50),
    @ASUNTO NVARCHAR(255),
    @TEXTO NVARCHAR(MAX)
AS
BEGIN
    SET NOCOUNT ON;
    INSERT INTO dbo.AUX_MEMOS_ADMIN (FECHA, USUARIO_DESDE, USUARIO_PARA, ASUNTO, TEXTO)
    VALUES (GETDATE(), @USUARIO_DESDE, @USUARIO_PARA, @ASUNTO, @TEXTO);
END');
GO
