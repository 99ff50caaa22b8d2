#pragma once

#include "core/schema.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

class DbConnection;
class DbScope;
class OdbcBlockReader;
class SqlCipherStatement;
namespace sheet {
class RowBlock;
}

// A forward-only read of one select for the lists: rows go from the
// engine into a grid's row block as cell texts, a block at a time, with
// no copy of the whole result on the way. Each value gets the text a
// record set of the same select would show for it (ValueText of its value
// converted to the column's declared type), on both engines.
//
// The statement is released as soon as the last row is read, when a read
// fails and when the stream goes away, so a finished fill holds nothing
// open. Windows that change rows keep using RunSql and its record set.
class RowStream
{
public:
    RowStream(DbScope &scope, const QString &sql, const QVariantList &params = {});
    ~RowStream();
    RowStream(const RowStream &) = delete;
    RowStream &operator=(const RowStream &) = delete;

    // The select could not run, or a read failed part way (the file locked
    // or damaged, the server gone); errorText() says why.
    bool failed() const { return !m_error.isEmpty(); }
    const QString &errorText() const { return m_error; }
    bool atEnd() const { return m_atEnd; }

    int columnCount() const { return int(m_columns.size()); }

    // Appends up to `rows` further rows to the block: the row's cell i (grid
    // column i + 1) takes result column cells[i], or stays empty for -1.
    // False once no row is left or on a failure.
    bool read(sheet::RowBlock &block, const QList<int> &cells, int rows = 500);

private:
    struct Column
    {
        bool typed = false;
        ColumnType type = ColumnType::Text;
    };
    bool readLocal(sheet::RowBlock &block, const QList<int> &cells, int rows);
    bool readServer(sheet::RowBlock &block, const QList<int> &cells, int rows);
    void typeColumns(const QString &table, const QStringList &names);
    bool fail(const QString &error);

    std::shared_ptr<DbConnection> m_connection;
    std::unique_ptr<SqlCipherStatement> m_local;
    std::unique_ptr<OdbcBlockReader> m_server;
    std::vector<Column> m_columns;
    // The server's rows come a block at a time; the next one to hand out.
    int m_serverRows = 0;
    int m_serverNext = 0;
    bool m_atEnd = false;
    QString m_error;
};
