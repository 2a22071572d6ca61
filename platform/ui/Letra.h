#pragma once
// The program's letter: the small sans face at 8 points that every window's
// geometry was drawn for. Chosen here once; windows that name a face of their
// own keep it.

#include <QFont>

// Tahoma 8: on Windows the system's own; elsewhere the metric twin that
// scripts/install-deps installs, registered with the application on first use.
// Without it the platform's sans face stands in at the same size.
QFont LetraDelPrograma();

// Makes LetraDelPrograma() every widget's default. Called once, right after
// the QApplication is built (the program and the test harness alike).
void FijarLetraDelPrograma();
