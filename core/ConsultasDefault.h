#pragma once
// The lookup-definitions file "consultas.qvx" that the suite's lookup component
// reads: fixed 1202-byte Windows-1252 records (Titulo 100, Tabla 100, Campos
// 500, Extra 500, CR LF), no header.

// Writes the eleven default records into the file named by the lookup
// component's ArchivoConsultas. Only a file that does not exist is written, in
// one piece, so a failure never leaves a partial file and a hidden file is
// never appended to; an existing file is left alone. A failure to write
// raises vb::ErrorVB(75).
void CrearConsultasDefault();
