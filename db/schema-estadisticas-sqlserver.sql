-- Orvalis: the statistics database QV_ESTADISTICAS on SQL Server, for installs that
-- lack it. The program only keeps settings here.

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
