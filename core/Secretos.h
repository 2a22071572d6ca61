#pragma once
// Passwords never reach the error log, the error rows or a message: every text
// bound for them passes through here first.

#include <QString>

// The text with the value of every "password=" / "pwd=" item of a connection
// string hidden, and every standalone occurrence of the passwords this run
// knows (both connections' and the statistics setting) replaced by "****".
QString SinClaves(const QString& texto);
