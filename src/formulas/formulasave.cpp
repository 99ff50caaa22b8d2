/*
 * Saves the edited header and lines of one formula inside a single transaction. SaveFormula checks
 * the product against the state the editor read, writes the header, then walks the stored lines
 * and lets writeLine fill those the grid shows. Captions lead to fields through the ordinals that
 * readOrdinals loads, and codes lead to grid rows through a second map. A failing step returns
 * before the commit. What was written is gathered apart in `saved` and replaces the caller's
 * records only after the commit succeeds.
 */
#include "formulas/formulasave.h"

#include "core/databasefailure.h"
#include "core/numberparse.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"
#include "grids/gridsettingstable.h"
#include "platform/grid/sheetgrid.h"
#include "platform/messageservice.h"

#include <QSet>

namespace {

const QString Title = QStringLiteral("系统提示");

void tell(const QString &text)
{
    MessageService::box(text, Title, MessageButtons::Ok, MessageIcon::Information);
}

// Serves the header's weight and volume as well as the numeric cells of the lines, so both follow
// one rule: Val reads a text only once IsNumeric has accepted it.
QVariant numberOf(const QString &text)
{
    return IsNumeric(text) ? Val(text) : 0.0;
}

// Field ordinal by caption, read at save time: another user may have moved
// the columns since the grid was laid out, which rewrites the ids only.
bool readOrdinals(DbScope &scope, QHash<QString, int> *ordinals)
{
    const GridSettingsTable &t = GridSettingsTables::get(u"cppf");
    DbResult rs = RunSql(scope, QStringLiteral("SELECT %1, %2 FROM %3")
                                    .arg(t.column("name2"), t.column("code"), t.tableName()));
    if (!rs) {
        ShowDatabaseFailure(rs);
        return false;
    }
    for (; !rs->eof(); rs->moveNext()) {
        // A row whose code gives no number stays out of the map; writeLine then finds no ordinal
        // for its caption and skips that column.
        if (const std::optional<int> ordinal = SettingsNumber(rs->field(t.column("code"))))
            ordinals->insert(rs->text(t.column("name2")), *ordinal);
    }
    return true;
}

// Writes the cells of grid row r into the line's fields.
bool writeLine(RecordSet &line, const TableDef &def, const sheet::SheetGrid &grid, int r,
               const QHash<QString, int> &ordinals)
{
    // Starts at 2 because column 1 holds the line's code, by which SaveFormula pairs the row with
    // its record; it is a key here, not an edited value.
    for (int c = 2; c < grid.cols(); ++c) {
        // The ordinal indexes def.columns directly, so a cell reaches its field wherever its
        // column stands: a caption mapped to 3 writes columns.at(3) even from grid column 7. A
        // caption without an ordinal gives -1 and is skipped below.
        const int ordinal = ordinals.value(grid.cellText(0, c), -1);
        if (ordinal <= 0 || ordinal >= def.columns.size())
            continue;
        const QString text = grid.cellText(r, c);
        const ColumnType type = def.columns.at(ordinal).type;
        const bool numeric = type == ColumnType::Double || type == ColumnType::Integer;
        if (!line.setField(def.columns.at(ordinal).name, numeric ? numberOf(text) : QVariant(text)))
            return false;
    }
    return line.update();
}

// Names a line for a message by its number and material name in grid order, or by its row number
// when neither cell has text.
QString lineName(const sheet::SheetGrid &grid, int r)
{
    QStringList parts;
    for (int c = 2; c < grid.cols(); ++c) {
        const QString caption = grid.cellText(0, c);
        if ((caption == QStringLiteral("序号") || caption == QStringLiteral("原料名称"))
            && !grid.cellText(r, c).isEmpty())
            parts << grid.cellText(r, c);
    }
    return parts.isEmpty() ? QStringLiteral("第%1行").arg(r) : parts.join(QLatin1Char(' '));
}

} // namespace

bool SaveFormula(const FormulaHeader &header, const sheet::SheetGrid &grid, FormulaRecords *records)
{
    const TableDef &products = *Schema::shipped().table(QStringLiteral("cpsx_table"));
    const TableDef &lines = *Schema::shipped().table(QStringLiteral("cppf_table"));
    DbScope scope;
    DbTransaction transaction(scope);
    if (!transaction.isActive()) {
        ShowDatabaseFailure(transaction.errorText());
        return false;
    }

    // Without a record of what the editor read there is nothing to compare the stored product
    // with, so the save stops before reading it.
    if (records->productRecord.isEmpty()) {
        tell(QStringLiteral("该产品已不存在，配方未保存！"));
        return false;
    }
    RecordForChange product = ReadRecordForChange(scope, products, QStringLiteral("cpsx_code"),
                                                  records->product, records->productRecord);
    // Only Missing is reported here; any other state except Ready ends the save without a message
    // from this function.
    if (product.state == RecordForChange::State::Missing)
        tell(QStringLiteral("该产品已不存在，配方未保存！"));
    if (product.state != RecordForChange::State::Ready)
        return false;
    RecordSet &row = *product.result;
    // The chain stops at the first field that cannot be set, so update() runs only when all five
    // were accepted.
    if (!row.setField(QStringLiteral("cpsx_bzzlsl"), numberOf(header.weight))
        || !row.setField(QStringLiteral("cpsx_bztjsl"), numberOf(header.volume))
        || !row.setField(QStringLiteral("cpsx_bzzldw"), header.weightUnit)
        || !row.setField(QStringLiteral("cpsx_bztjdw"), header.volumeUnit)
        || !row.setField(QStringLiteral("cpsx_zzgy"), header.process) || !row.update()) {
        ShowDatabaseFailure(row.errorText());
        return false;
    }
    FormulaRecords saved;
    saved.product = records->product;
    // Taken after update(), so the next save compares with the row as this one left it and not
    // with the older read.
    saved.productRecord.take(row);

    QHash<QString, int> ordinals;
    if (!readOrdinals(scope, &ordinals))
        return false;
    // Row 0 holds the captions, so 0 can mean "not on the grid" in the lookup below. If a code
    // stood on two rows, the later row would win.
    QHash<QString, int> gridRows;
    for (int r = 1; r < grid.rows(); ++r)
        gridRows.insert(grid.cellText(r, 1), r);

    // All the product's lines in one read, locked until the end.
    DbResult stored = RunSql(scope, TableStatements::selectByKeyForUpdate(lines, QStringLiteral("cppf_sscp")),
                             {records->product});
    if (!stored) {
        ShowDatabaseFailure(stored);
        return false;
    }
    for (; !stored->eof(); stored->moveNext()) {
        const QString code = stored->text(QStringLiteral("cppf_code"));
        const int r = gridRows.value(code, 0);
        // A stored line that the grid does not show is neither changed nor deleted.
        if (r == 0)
            continue;
        // The comparison has to come before writeLine, which puts this save's own values into the
        // row.
        if (!records->lines.value(code).matches(*stored)) {
            tell(QStringLiteral("原料“%1”已被其他用户修改，配方未保存，请刷新后再修改！").arg(lineName(grid, r)));
            return false;
        }
        if (!writeLine(*stored, lines, grid, r, ordinals)) {
            ShowDatabaseFailure(stored->errorText());
            return false;
        }
        // The entry also marks the code as found, which the check after this loop relies on.
        saved.lines.insert(code, LoadedRecord());
        saved.lines[code].take(*stored);
    }
    // A grid row whose code met no stored line stops the save. With three rows and two stored
    // lines, two updates have already run by now, and returning here leaves them uncommitted.
    for (int r = 1; r < grid.rows(); ++r) {
        if (!saved.lines.contains(grid.cellText(r, 1))) {
            tell(QStringLiteral("原料“%1”已不存在，配方未保存！").arg(lineName(grid, r)));
            return false;
        }
    }
    if (!transaction.commit()) {
        ShowDatabaseFailure(transaction.errorText());
        return false;
    }
    *records = std::move(saved);
    return true;
}
