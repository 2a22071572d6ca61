#pragma once
// The one map window of the run, made on first use. Its window-level values
// (noAsignaOrdinal, ArchivoPagina) live as long as it does; each opening
// loads its controls afresh.

class FrmMapa;

FrmMapa& frmMapa();
// Destroys the window (the end of a run, or a test that wants a new one).
void liberarFrmMapa();
