#pragma once

#include "core/dbscope.h"
#include "core/runsql.h"

#include <QString>
#include <QStringList>

// Makes the server end the connection that reads `table` once it has handed
// out `rows` rows of it, as a restart of the server or an administrator's
// pg_terminate_backend ends it, but at a known row instead of a moment: the
// table is put behind a view of the same name that counts the rows it
// gives. For the server back end only.
inline bool loseServerAfterRows(const QString &table, int rows)
{
    const QStringList statements{
        QStringLiteral("create sequence vorlune_rows_read"),
        QStringLiteral("create function vorlune_row_read() returns boolean language plpgsql as $$ begin "
                       "if nextval('vorlune_rows_read') = %1 then perform pg_terminate_backend(pg_backend_pid()); "
                       "end if; return true; end $$")
            .arg(rows),
        QStringLiteral("alter table %1 rename to %1_kept").arg(table),
        QStringLiteral("create view %1 as select * from %1_kept where vorlune_row_read()").arg(table),
    };
    DbScope scope;
    for (const QString &sql : statements) {
        if (RunSql(scope, sql).failed())
            return false;
    }
    return true;
}
