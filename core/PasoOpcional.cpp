/*
 * Runs a step and swallows a vb::ErrorVB it raises; other exceptions still reach the caller.
 */
#include "core/PasoOpcional.h"

#include "platform/vb.h"

void PasoOpcional(const std::function<void()>& paso) {
    try {
        paso();
    } catch (const vb::ErrorVB&) {
    }
}
