#include "designs/filllistrow.h"

#include "core/valuetext.h"
#include "core/runsql.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/sheetgrid.h"

bool FillListRow(DbScope &scope, sheet::SheetGrid &grid, int row, const RecordSet &record,
                 const GridSettingsTable &settings, int lastColumn, QString *errorText)
{
    // One read of the settings serves every column: a header finds the
    // first row captioned like it, as a lookup per column would.
    DbResult rs = RunSql(scope, QStringLiteral("SELECT %1, %2, %3 FROM %4")
                                    .arg(settings.column("name2"), settings.column("id"),
                                         settings.column("code"), settings.tableName()));
    if (!rs) {
        if (errorText)
            *errorText = rs.errorText();
        return false;
    }
    struct Target { QString caption; int column; int ordinal; };
    QList<Target> targets;
    for (; !rs->eof(); rs->moveNext())
        targets.append({rs->text(settings.column("name2")),
                        SettingsNumber(rs->field(settings.column("id"))).value_or(0) - 10,
                        SettingsNumber(rs->field(settings.column("code"))).value_or(0)});
    rs->close();

    for (int c = 2; c <= lastColumn; ++c) {
        const QString header = grid.cellText(0, c);
        for (const Target &t : targets) {
            if (t.caption != header)
                continue;
            // Columns 0 and 1 (fixed column, record code) are never written.
            if (t.column >= 2 && t.column < grid.cols() && t.ordinal >= 0
                && t.ordinal < record.fieldCount())
                grid.setCellText(row, t.column, ValueText(record.field(t.ordinal)));
            break;
        }
    }
    return true;
}
