#pragma once
// The program's shared lookup component, made on first use and reading through
// the main connection. The end of a run leaves it in place.

class Consultas;

Consultas& gConsultas();
