/*
 * Runs SQL over one libpq connection and reads every returned value as text, so that a benchmark
 * can time the bare client library. ConnectBarePq opens the connection from environment variables
 * and Db::ConnDatabase, so the connection values must be loaded first; BarePq keeps it until it is
 * destroyed. Plain selects go through readWhole or readRows, while run prepares a statement once
 * and reuses it by its SQL text. runInTransaction puts a list of such runs between BEGIN and
 * COMMIT. The connection serves one command at a time, so each method takes its results to the end
 * before it returns.
 */
#pragma once

#include "benchsupport.h"

#include "core/connectionvalues.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <vector>

// libpq on the test cluster's database: the server's strongest anchor. One
// warm connection, values read as text, statements prepared once.

// A warm connection to the test cluster's database the connection values
// name; a failure is printed (the caller checks PQstatus).
inline PGconn *ConnectBarePq()
{
    // The quotes let a value be empty or hold spaces. Port and password are not named, so libpq
    // takes them from its own environment variables and defaults.
    const QByteArray info = QStringLiteral("host='%1' user='%2' dbname='%3'")
                                .arg(qEnvironmentVariable("VORLUNE_TEST_PG_HOST"),
                                     qEnvironmentVariable("VORLUNE_TEST_PG_USER", QStringLiteral("postgres")),
                                     Db::ConnDatabase)
                                .toUtf8();
    // A failed attempt also gives a connection object that holds the error text, so the caller
    // owns it and must call PQfinish either way.
    PGconn *conn = PQconnectdb(info.constData());
    if (PQstatus(conn) != CONNECTION_OK)
        std::fprintf(stderr, "libpq: %s", PQerrorMessage(conn));
    return conn;
}

class BarePq
{
public:
    // To the database the connection values name.
    BarePq()
        : m_conn(ConnectBarePq())
    {
    }
    ~BarePq() { PQfinish(m_conn); }
    // A copy would hold the same connection, and the second destructor would finish it again.
    BarePq(const BarePq &) = delete;
    BarePq &operator=(const BarePq &) = delete;

    bool isOpen() const { return PQstatus(m_conn) == CONNECTION_OK; }

    // Every value of the result read as text, the whole result at once;
    // the bytes read, or -1.
    qint64 readWhole(const QByteArray &sql)
    {
        PGresult *result = PQexec(m_conn, sql.constData());
        qint64 bytes = -1;
        if (PQresultStatus(result) == PGRES_TUPLES_OK) {
            bytes = 0;
            const int rows = PQntuples(result);
            const int fields = PQnfields(result);
            for (int r = 0; r < rows; ++r) {
                // Text results end in a zero byte, so qstrlen walks the whole value. A NULL reads
                // as an empty string and adds 0.
                for (int f = 0; f < fields; ++f)
                    bytes += qint64(qstrlen(PQgetvalue(result, r, f)));
            }
        } else {
            std::fprintf(stderr, "libpq: %s", PQresultErrorMessage(result));
        }
        PQclear(result);
        return bytes;
    }

    // The same a row at a time (single-row mode).
    qint64 readRows(const QByteArray &sql)
    {
        // Single-row mode can be chosen only right after the query is sent, before the first
        // PQgetResult.
        if (!PQsendQuery(m_conn, sql.constData()) || !PQsetSingleRowMode(m_conn))
            return -1;
        qint64 bytes = 0;
        // The loop must run until PQgetResult gives null, also after an error, or the connection
        // would refuse the next command. Rows come as one PGRES_SINGLE_TUPLE each; an empty
        // PGRES_TUPLES_OK then closes the set.
        while (PGresult *result = PQgetResult(m_conn)) {
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_SINGLE_TUPLE) {
                const int fields = PQnfields(result);
                for (int f = 0; f < fields; ++f)
                    bytes += qint64(qstrlen(PQgetvalue(result, 0, f)));
            } else if (status != PGRES_TUPLES_OK) {
                std::fprintf(stderr, "libpq: %s", PQresultErrorMessage(result));
                bytes = -1;
            }
            PQclear(result);
        }
        return bytes;
    }

    // One statement with "?" placeholders, prepared on first use; a query's
    // values are all read as text. False on a failure (printed).
    bool run(const QString &sql, const QVariantList &params = {})
    {
        QByteArray &name = m_prepared[sql];
        if (name.isEmpty()) {
            // The lookup above has already added the entry, so the size counts it: the first
            // statement is "s1", the second "s2". A failed prepare takes its entry out again, and
            // its name is free for the next one.
            name = "s" + QByteArray::number(m_prepared.size());
            QByteArray text;
            int number = 0;
            // Numbers the placeholders from left to right: "a = ? and b = ?" becomes "a = $1 and b
            // = $2". Every question mark counts, so the SQL may not hold one in a literal.
            for (const QChar c : sql) {
                if (c == u'?')
                    text += '$' + QByteArray::number(++number);
                else
                    text += QString(c).toUtf8();
            }
            PGresult *prepared = PQprepare(m_conn, name.constData(), text.constData(), 0, nullptr);
            const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
            if (!ok)
                std::fprintf(stderr, "libpq prepare: %s", PQresultErrorMessage(prepared));
            PQclear(prepared);
            if (!ok) {
                m_prepared.remove(sql);
                return false;
            }
        }
        // Owns the bytes that the pointers in values refer to, so it has to live until
        // PQexecPrepared returns.
        std::vector<QByteArray> texts;
        std::vector<const char *> values;
        texts.reserve(size_t(params.size()));
        for (const QVariant &value : params) {
            if (!value.isValid() || value.isNull()) {
                // A null pointer is how libpq takes an SQL NULL; an empty text stays an empty
                // string.
                values.push_back(nullptr);
                continue;
            }
            if (value.typeId() == QMetaType::QDate)
                texts.push_back(value.toDate().toString(Qt::ISODate).toUtf8());
            else if (value.typeId() == QMetaType::QDateTime)
                texts.push_back(value.toDateTime().toString(Qt::ISODateWithMs).toUtf8());
            else if (value.typeId() == QMetaType::Double)
                texts.push_back(QByteArray::number(value.toDouble(), 'g', 17));
            else
                texts.push_back(value.toString().toUtf8());
            values.push_back(texts.back().constData());
        }
        PGresult *result = PQexecPrepared(m_conn, name.constData(), int(values.size()), values.data(), nullptr,
                                          nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (ok && status == PGRES_TUPLES_OK) {
            qint64 bytes = 0;
            for (int r = 0; r < PQntuples(result); ++r) {
                for (int f = 0; f < PQnfields(result); ++f)
                    bytes += qint64(qstrlen(PQgetvalue(result, r, f)));
            }
            m_sink += bytes;
        }
        if (!ok)
            std::fprintf(stderr, "libpq: %s: %s", qPrintable(sql.left(60)), PQresultErrorMessage(result));
        PQclear(result);
        return ok;
    }

    bool exec(const char *sql)
    {
        PGresult *result = PQexec(m_conn, sql);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        PQclear(result);
        return ok;
    }

    // The statements in one transaction, as the program runs them.
    bool runInTransaction(const QList<QPair<QString, QVariantList>> &statements)
    {
        bool ok = exec("BEGIN");
        // After the first failure the remaining statements are skipped. A ROLLBACK that succeeds
        // still returns false, because ok is false.
        for (const auto &s : statements)
            ok = ok && run(s.first, s.second);
        return exec(ok ? "COMMIT" : "ROLLBACK") && ok;
    }

private:
    PGconn *m_conn = nullptr;
    QHash<QString, QByteArray> m_prepared;
    qint64 m_sink = 0;
};
