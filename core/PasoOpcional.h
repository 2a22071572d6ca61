#pragma once
// A step of a routine whose failure is passed over: a raised error ends the
// step and the routine goes on with the next one.

#include <functional>

void PasoOpcional(const std::function<void()>& paso);
