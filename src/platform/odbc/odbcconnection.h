#pragma once

// What the program asks of an open ODBC connection (the driver's SQLHDBC)
// beyond the statements Qt runs on it: whether a kept connection still
// reaches its server, and ending what a finished operation left open.
namespace OdbcConnection {

// One round trip to the server; false when the connection is gone (the
// server restarted, the backend ended, the network dropped it).
bool answers(void *connection);

// Rolls back a transaction still open on the connection and returns it to
// autocommit; false when that fails, and the connection must not be used again.
bool endOpenTransaction(void *connection);

} // namespace OdbcConnection
