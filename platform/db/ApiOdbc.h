#pragma once
// The ODBC C API as the engine uses it, the same on unixODBC and on the
// Windows driver manager: the W (UTF-16) entry points, statement handles freed
// on scope exit, and diagnostic records turned into the connection's errors.

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include "platform/db/AccesoDatos.h"

#include <functional>

// Both driver managers pass text as UTF-16 code units (unixODBC's default
// SQLWCHAR is 2 bytes, Windows' is wchar_t), so a QString goes through as is.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "SQLWCHAR is expected to hold UTF-16");

inline SQLWCHAR* textoOdbc(const QString& s) {
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(s.utf16()));
}

inline QString deTextoOdbc(const SQLWCHAR* texto, qsizetype unidades) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(texto), unidades);
}

// A statement handle of one operation.
struct SentenciaOdbc {
    SQLHSTMT h = SQL_NULL_HSTMT;
    SentenciaOdbc() = default;
    SentenciaOdbc(const SentenciaOdbc&) = delete;
    SentenciaOdbc& operator=(const SentenciaOdbc&) = delete;
    ~SentenciaOdbc() {
        if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

// Rewrites a diagnostic's text before it is kept (hides the password of a
// failed connection).
using LimpiezaOdbc = std::function<QString(const QString&)>;

// Appends every diagnostic record of the handle to `errores`, in order: the
// native number, the SQLSTATE and the message. Returns how many records the
// driver left; when it left none, one error saying so is appended instead, so
// that a failure always reaches the caller with a reason.
int anotarDiagnosticos(SQLSMALLINT tipoHandle, SQLHANDLE handle, Errores& errores,
                       const LimpiezaOdbc& limpiar = LimpiezaOdbc());
