#pragma once
// DoEvents: lets pending window events run in the middle of a long loop.

namespace platform {

// Processes every pending event once.
void bombearMensajes();
// Pumps only when at least ~16 ms passed since the last pump from a loop, so a
// loop over many rows stays responsive without paying for a pump per row.
void bombearSiToca();

}  // namespace platform
