#pragma once

// The raw-material list on the local file, in this process: the real list
// and its query dialog open offscreen, timed from the query to the painted
// list, interleaved with the SQLCipher C API reading the same select's
// every column as text (sqlite3_column_text) on a warm connection of its
// own. Medians of interleaved runs, for 100,000 and 1,000,000 rows.

#include "support/testdatabase.h"

#include "benchdatabase.h"
#include "benchsupport.h"

#include "core/connectionvalues.h"
#include "core/dbconnection.h"
#include "core/dbscope.h"
#include "core/runsql.h"
#include "materials/form1001.h"
#include "materials/form1004.h"
#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace listfilllocal {

// The list's select as the query dialog runs it: the record code and the
// fields of the column settings, the condition's value bound.
inline QString listSelect()
{
    QStringList fields{QStringLiteral("ylsx_code")};
    DbScope scope;
    DbResult settings = RunSql(scope, QStringLiteral("SELECT ylsx_grid_zd FROM ylsx_grid_set ORDER BY ylsx_grid_id"));
    for (; settings && !settings->eof(); settings->moveNext())
        fields << settings->text(QStringLiteral("ylsx_grid_zd"));
    return QStringLiteral("SELECT %1 FROM ylsx_table WHERE ylsx_name <> ?").arg(fields.join(QStringLiteral(", ")));
}

// The file on a connection of the C API's own, its key derived once.
inline sqlite3 *openWarm()
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(Db::localDatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    const QByteArray key = QStringLiteral("PRAGMA key = '%1'").arg(QuotedLocalKey()).toUtf8();
    if (sqlite3_exec(db, key.constData(), nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Every column of every row read as text; the rows read, or -1.
inline long readAllAsText(sqlite3 *db, const QByteArray &sql, const QByteArray &value, size_t *bytes)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        return -1;
    sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_STATIC);
    const int columns = sqlite3_column_count(stmt);
    long rows = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_text(stmt, c))
                *bytes += size_t(sqlite3_column_bytes(stmt, c));
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? rows : -1;
}

struct Times
{
    double ours = 0;
    double anchor = 0;
};

// One size: a fresh file with `rows` generated rows, the windows opened
// once, then `runs` interleaved pairs after one unmeasured pair.
inline bool measure(int rows, int runs, const QString &insert, const QString &caption, const QString &notEqual,
                    const QString &noName, Times *out)
{
    TestDatabase db(Backend::Local);
    if (!db.isReady()) {
        std::fprintf(stderr, "local/%d: %s\n", rows, qPrintable(db.error()));
        return false;
    }
    {
        DbScope scope;
        const DbResult inserted = RunSql(scope, insert, {rows});
        if (inserted.failed()) {
            std::fprintf(stderr, "local/%d: %s\n", rows, qPrintable(inserted.errorText()));
            return false;
        }
    }
    const QByteArray sql = listSelect().toUtf8();
    const QByteArray value = noName.toUtf8();
    sqlite3 *bare = openWarm();
    if (!bare) {
        std::fprintf(stderr, "local/%d: the C API cannot open the file\n", rows);
        return false;
    }

    Form1001 *list = WindowRegistry::get<Form1001>();
    list->resize(1200, 800);
    list->show();
    Form1004 *dialog = WindowRegistry::get<Form1004>();
    dialog->Com_zd[0]->setCurrentIndex(dialog->Com_zd[0]->findText(caption));
    dialog->Com_zd_Click(0);
    dialog->Com_tj[0]->setEditText(notEqual);
    dialog->txt_nr1[0]->setText(noName);

    std::vector<double> ours;
    std::vector<double> anchor;
    bool ok = true;
    for (int run = 0; ok && run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        dialog->Command1_Click();
        QImage image(list->Grid1->viewport()->size(), QImage::Format_RGB32);
        list->Grid1->viewport()->render(&image);
        const double oursMs = ElapsedMs(timer);
        ok = list->Grid1->rows() - 1 == rows;

        size_t bytes = 0;
        timer.restart();
        const long read = readAllAsText(bare, sql, value, &bytes);
        const double anchorMs = ElapsedMs(timer);
        ok = ok && read == rows;
        if (run > 0) {
            ours.push_back(oursMs);
            anchor.push_back(anchorMs);
        }
    }
    if (!ok)
        std::fprintf(stderr, "local/%d: the list or the C API did not read every row\n", rows);
    sqlite3_close(bare);
    delete WindowRegistry::find<Form1004>();
    delete WindowRegistry::find<Form1001>();
    QApplication::processEvents();
    DbConnection::releaseLocal();
    out->ours = MedianOf(ours);
    out->anchor = MedianOf(anchor);
    return ok;
}

// Both sizes, printed and added to scripts/bench's table.
inline bool run(const QString &insert, const QString &caption, const QString &notEqual, const QString &noName)
{
    constexpr int Runs = 5;
    Times small;
    Times large;
    if (!measure(100000, Runs, insert, caption, notEqual, noName, &small)
        || !measure(1000000, Runs, insert, caption, notEqual, noName, &large))
        return false;
    std::printf("\nlocal list, medians of %d interleaved runs (ours: query to painted list; anchor: the C API "
                "reading every column as text)\n",
                Runs);
    std::printf("%8s %10s %10s %7s\n", "rows", "ms", "C API ms", "ratio");
    std::printf("%8d %10.1f %10.1f %7.2f\n", 100000, small.ours, small.anchor, small.ours / small.anchor);
    std::printf("%8d %10.1f %10.1f %7.2f\n", 1000000, large.ours, large.anchor, large.ours / large.anchor);
    std::printf("1,000,000 / 100,000 rows: %.2f (goal 11)\n", large.ours / small.ours);
    const QString name = QStringLiteral("raw-material list fill");
    const QString local = QStringLiteral("local");
    RecordRatio(name, QStringLiteral("100000 rows, query to painted list / C API as text"), local, small.ours,
                small.anchor, 1.3);
    RecordRatio(name, QStringLiteral("1000000 rows, query to painted list / C API as text"), local, large.ours,
                large.anchor, 1.3);
    RecordRatio(name, QStringLiteral("1000000 rows / 100000 rows"), local, large.ours, small.ours, 11);
    return true;
}

} // namespace listfilllocal
