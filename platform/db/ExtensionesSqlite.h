#pragma once
// What a SQLite connection needs before it can run the system's SQL Server
// text and hold its data: the collations QVTEXTO (text columns: case ignored,
// accents kept, trailing blanks ignored) and QVFECHA (date-time columns stored
// as text: chronological for ISO and day-first texts, dates before any other
// text), a case-insensitive Unicode LIKE, UPPER and LOWER for every alphabet,
// and the functions getdate, len, charindex, scope_identity, and qv_isnull and
// qv_convert (the stand-ins for ISNULL, a keyword to SQLite, and CONVERT,
// whose first argument is a type).
// Every tool that opens one of the system's database files calls this first.

struct sqlite3;

void registrarExtensiones(sqlite3* db);

// The settings every connection of the program runs with: WAL, foreign keys,
// a 64 MB page cache and memory-mapped reads (scans of large tables do not
// re-read the file through small system calls). Whatever measures the
// program's work against raw SQLite opens its raw side with the same.
extern const char* const kAjustesConexion;
