#pragma once
// The import of last-service dates and types from a tab-separated text file:
// each equipment named in it gets its last service stored and its next one
// recomputed. Guarded by the import password; any failure closes the progress
// notice and goes to the error dialog (4 runs the step again, 5 goes on with
// the next, any other answer ends the import).

void ImportarUltimosMantenimientos();
