#pragma once
// The state of the main connection's transaction, as the server tells it.

// Whether a transaction begun on the main connection is still open (SQL
// Server's @@TRANCOUNT above 0): false once the engine ended it on its own (a
// trigger's rollback, a deadlock victim), which undid its writes, and when the
// server cannot be asked. Leaves the connection's error list empty unless the
// question failed.
bool TransaccionAbierta();
