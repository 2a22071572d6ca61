-- Orvalis: the statistics database QV_ESTADISTICAS for the embedded engine, the file
-- QV_ESTADISTICAS.db beside the main database. The program only keeps settings here.

CREATE TABLE TA_CONFIGURACION (
    ID               INTEGER PRIMARY KEY,
    Grupo            NVARCHAR(50)  COLLATE QVTEXTO,
    Clave            NVARCHAR(50)  COLLATE QVTEXTO NOT NULL,
    Valor            NVARCHAR(255) COLLATE QVTEXTO,
    ValorAux         NTEXT         COLLATE QVTEXTO,
    PoliticaNegocio  BIT           NOT NULL DEFAULT 0,
    CONSTRAINT UQ_TA_CONFIGURACION_Clave UNIQUE (Clave)
);
