#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

// What the benchmarks share: generated tables and best-of timing.

// An insert of generated rows into `table`, one per i = 1 up to the bound
// parameter: `values` are expressions of i. Each engine counts its own way.
inline QString GeneratedRowsInsert(const QString &table, const QString &columns, const QString &values,
                                   bool server)
{
    if (server)
        return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM generate_series(1, ?) AS g(i)")
            .arg(table, columns, values);
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM "
                          "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "SELECT i FROM n)")
        .arg(table, columns, values);
}

// A date expression: `days` (an expression of i) after the ISO date `start`.
inline QString GeneratedDay(const QString &start, const QString &days, bool server)
{
    return server ? QStringLiteral("DATE '%1' + (%2)").arg(start, days)
                  : QStringLiteral("date('%1', '+' || (%2) || ' days')").arg(start, days);
}

// The median of the times; 0 for none.
inline double MedianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double ElapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The fastest of `runs` runs, in milliseconds.
inline double BestOfMilliseconds(int runs, const std::function<void()> &run)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// One row of the table scripts/bench prints after every benchmark has run:
// appended to the file VORLUNE_BENCH_RATIOS names (nothing when it is unset,
// as when a benchmark runs on its own). Times in milliseconds; `goal` is the
// ratio the measure should stay within, 0 when it has none.
inline void RecordRatio(const QString &benchmark, const QString &measure, const QString &backend, double oursMs,
                        double anchorMs, double goal)
{
    const QString path = qEnvironmentVariable("VORLUNE_BENCH_RATIOS");
    if (path.isEmpty() || anchorMs <= 0)
        return;
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out << benchmark << '\t' << measure << '\t' << backend << '\t' << QString::number(oursMs, 'f', 1) << '\t'
        << QString::number(anchorMs, 'f', 1) << '\t' << QString::number(oursMs / anchorMs, 'f', 2) << '\t'
        << (goal > 0 ? QString::number(goal, 'f', 1) : QStringLiteral("-")) << '\n';
}
