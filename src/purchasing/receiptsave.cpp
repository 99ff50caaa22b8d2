/*
 * Turns a filled receipt window into stored rows. SaveReceipt checks the typed date and amount
 * before it touches the database, then opens one transaction and runs its steps in order: number
 * check, header, lines, deletion of the working rows, commit. Each helper returns false with its
 * message in error, and SaveReceipt then leaves before the commit. The result either has ok set,
 * or carries a refusal or an error text.
 */
#include "purchasing/receiptsave.h"

#include "core/numberparse.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"
#include "platform/grid/sheetgrid.h"

#include <QHash>

namespace {

// Grid columns 0 and 1 are not stored; the line's values start at column 2.
constexpr int FirstLineColumn = 2;

const TableDef &table(const char *name)
{
    return *Schema::shipped().table(QString::fromLatin1(name));
}

ReceiptSave refused(const QString &text)
{
    ReceiptSave save;
    save.refusal = text;
    return save;
}

ReceiptSave failed(const QString &error)
{
    ReceiptSave save;
    save.error = error;
    return save;
}

// Caption -> cgrk_mx_table column, read once per save.
bool readColumnMap(DbScope &scope, QHash<QString, QString> *columns, QString *error)
{
    DbResult rs = RunSql(scope, QStringLiteral("select ls_cgrk_grid_name2, ls_cgrk_grid_zd from ls_cgrk_grid_set"));
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    for (; !rs->eof(); rs->moveNext()) {
        const QString caption = rs->text(QStringLiteral("ls_cgrk_grid_name2"));
        // When a caption occurs twice, the first row read wins and later ones are ignored.
        if (!columns->contains(caption))
            columns->insert(caption, rs->text(QStringLiteral("ls_cgrk_grid_zd")));
    }
    rs->close();
    return true;
}

bool numberHeldElsewhere(DbScope &scope, const ReceiptHeader &header, bool *held, QString *error)
{
    // The receipt's own placeholder normally holds this number already, so its code is excluded;
    // otherwise the save would clash with itself.
    DbResult rs = RunSql(scope, QStringLiteral("select count(*) from cgrk_table where cgrk_id = ? and cgrk_code <> ?"),
                         {header.number, header.code});
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    *held = !rs->eof() && rs->field(0).toLongLong() > 0;
    rs->close();
    return true;
}

bool writeHeader(DbScope &scope, const ReceiptHeader &header, QString *error)
{
    // Fetches the row the reservation left under this code. When it is there it is updated in
    // place, and its state goes from "0" to "1" through writeTo.
    DbResult rs = RunSql(scope, TableStatements::selectByKeyForUpdate(table("cgrk_table")), {header.code});
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    RecordSet &record = *rs;
    // A header deleted since the number was reserved is written again.
    const bool ok = (!record.eof() || (record.addNew() && record.setField(QStringLiteral("cgrk_code"), header.code)))
                    && header.writeTo(record, ReceiptSavedState) && record.update();
    if (!ok)
        *error = record.errorText();
    record.close();
    return ok;
}

bool writeLines(DbScope &scope, const ReceiptHeader &header, const sheet::SheetGrid &grid, QString *error)
{
    QHash<QString, QString> columns;
    if (!readColumnMap(scope, &columns, error))
        return false;
    const TableDef &lines = table("cgrk_mx_table");
    DbResult rs = RunSql(scope, TableStatements::selectNone(lines));
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    RecordSet &record = *rs;
    const QVariant made = QDate::fromString(header.madeDate, QStringLiteral("yyyy-MM-dd"));
    // Starts below the fixed rows, so the captions are not stored as a line. A grid without lines
    // writes nothing here and still succeeds.
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        // The header's values are repeated on every line. They are set before the grid's cells, so
        // a settings row naming one of these columns would overwrite the value.
        bool ok = record.addNew() && record.setField(QStringLiteral("cgrk_mx_id"), header.number)
                  && record.setField(QStringLiteral("cgrk_mx_cgrq"), header.purchaseDate)
                  && record.setField(QStringLiteral("cgrk_mx_cgy"), header.buyer)
                  && record.setField(QStringLiteral("cgrk_mx_zdrq"), made)
                  && record.setField(QStringLiteral("cgrk_mx_gysid"), header.supplierId)
                  && record.setField(QStringLiteral("cgrk_mx_gysmc"), header.supplierName)
                  && record.setField(QStringLiteral("cgrk_mx_jsfs"), header.payment);
        for (int c = FirstLineColumn; ok && c < grid.cols(); ++c) {
            // The column is found by the caption in row 0, not by position, so moving a grid
            // column does not change where its values go.
            const QString column = columns.value(grid.cellText(0, c));
            // Skips a caption without a settings row, and one whose settings row names a column
            // that cgrk_mx_table does not have. Such a column is shown but not stored.
            if (column.isEmpty() || lines.indexOf(column) < 0)
                continue;
            // Trimming only decides whether the cell is empty: a cell of two spaces is passed as
            // no value, while " 5" is passed on with its space.
            const QString text = grid.cellText(r, c);
            // An empty number cell stays empty; any other text must fit.
            ok = record.setField(column, text.trimmed().isEmpty() ? QVariant() : QVariant(text));
        }
        // A refused field ends the inner loop through ok, and the short circuit then skips update,
        // so the error reported is that field's.
        if (!ok || !record.update()) {
            *error = record.errorText();
            record.close();
            return false;
        }
    }
    record.close();
    return true;
}

bool deleteWorkingRows(DbScope &scope, const QStringList &codes, QString *error)
{
    // Runs in the same transaction as the new lines, so a save that fails later does not lose the
    // working rows.
    for (const QString &code : codes) {
        const DbResult deleted = RunSql(scope, QStringLiteral("delete from ls_cgrk_table where ls_cgrk_code = ?"), {code});
        if (deleted.failed()) {
            *error = deleted.errorText();
            return false;
        }
    }
    return true;
}

} // namespace

ReceiptSave SaveReceipt(const ReceiptHeader &header, const sheet::SheetGrid &lines, const QStringList &lineCodes)
{
    // Tested here because writeTo and writeLines parse the same text again and use the result
    // unchecked.
    if (!QDate::fromString(header.madeDate, QStringLiteral("yyyy-MM-dd")).isValid())
        return refused(QStringLiteral("制单日期不是有效的日期(yyyy-MM-dd)，请重新输入！"));
    // writeTo passes the amount through Val, which does not report bad text, so the test has to
    // come first.
    if (!IsNumeric(header.amount))
        return refused(QStringLiteral("金额不是有效的数字，请重新输入！"));

    DbScope scope;
    DbTransaction transaction(scope);
    if (!transaction.isActive())
        return failed(transaction.errorText());
    QString error;
    bool held = false;
    if (!numberHeldElsewhere(scope, header, &held, &error))
        return failed(error);
    // The transaction is open at this point, but nothing has been written in it yet.
    if (held)
        return refused(QStringLiteral("入库单号[") + header.number + QStringLiteral("]已存在！"));
    // Stops at the first step that fails; the working rows are deleted only once the header and
    // all lines are in.
    if (!writeHeader(scope, header, &error) || !writeLines(scope, header, lines, &error)
        || !deleteWorkingRows(scope, lineCodes, &error))
        return failed(error);
    if (!transaction.commit())
        return failed(transaction.errorText());
    ReceiptSave save;
    save.ok = true;
    return save;
}
