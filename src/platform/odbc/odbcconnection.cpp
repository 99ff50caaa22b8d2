#include "platform/odbc/odbcconnection.h"

#include <sql.h>
#include <sqlext.h>

namespace {

bool succeeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

} // namespace

namespace OdbcConnection {

bool answers(void *connection)
{
    if (!connection)
        return false;
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (succeeded(SQLGetConnectAttr(connection, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE)
        return false;
    SQLHANDLE stmt = SQL_NULL_HSTMT;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection, &stmt)))
        return false;
    // An empty statement: no select, which the driver may wrap in a cursor.
    static SQLCHAR ping[] = ";";
    const bool ok = succeeded(SQLExecDirect(stmt, ping, SQL_NTS));
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ok;
}

bool endOpenTransaction(void *connection)
{
    if (!connection)
        return false;
    // The driver knows whether it is inside a transaction; outside one the
    // rollback sends nothing.
    if (!succeeded(SQLEndTran(SQL_HANDLE_DBC, connection, SQL_ROLLBACK)))
        return false;
    SQLULEN autocommit = SQL_AUTOCOMMIT_ON;
    if (!succeeded(SQLGetConnectAttr(connection, SQL_ATTR_AUTOCOMMIT, &autocommit, 0, nullptr)))
        return false;
    if (autocommit == SQL_AUTOCOMMIT_ON)
        return true;
    return succeeded(SQLSetConnectAttr(connection, SQL_ATTR_AUTOCOMMIT, SQLPOINTER(SQL_AUTOCOMMIT_ON), 0));
}

} // namespace OdbcConnection
