/*
 * Reads and changes the category and style rows with SQL run on the caller's DbScope. Both kinds
 * of insert share one template, which looks the name up, inserts the row and reads it back by its
 * code, so the caller gets the texts the database holds and not the values it passed in. Failures
 * go back as an error text or an Outcome for the caller to show. A record set is turned into a
 * Category or Style by one reader function per table, used by loads and inserts alike.
 */
#include "tasks/stylecatalogue.h"

#include "core/guidcode.h"
#include "core/runsql.h"
#include "core/schema.h"
#include "core/tablestatements.h"

namespace StyleCatalogue {

namespace {

const QString CategoryTable = QStringLiteral("sc_yslb_table");
const QString StyleTable = QStringLiteral("sc_ysmc_table");

const TableDef &definition(const QString &table)
{
    // The result is dereferenced at once, so `table` must be one that the shipped schema defines.
    return *Schema::shipped().table(table);
}

Category categoryOf(const RecordSet &rs)
{
    return {rs.text(QStringLiteral("sc_yslb_code")), rs.text(QStringLiteral("sc_yslb_name"))};
}

Style styleOf(const RecordSet &rs)
{
    // The values go into Style by position, and every field is a QString, so a swapped pair would
    // still compile. Keep this order in step with the struct: code, name, length, width, height,
    // volume, unit, path, category.
    return {rs.text(QStringLiteral("sc_ysmc_code")), rs.text(QStringLiteral("sc_ysmc_name")),
            rs.text(QStringLiteral("sc_ysmc_l")),    rs.text(QStringLiteral("sc_ysmc_w")),
            rs.text(QStringLiteral("sc_ysmc_h")),    rs.text(QStringLiteral("sc_ysmc_tj")),
            rs.text(QStringLiteral("sc_ysmc_dw")),   rs.text(QStringLiteral("sc_ysmc_path")),
            rs.text(QStringLiteral("sc_ysmc_sslb"))};
}

// Whether a row of `table` has exactly this name in *taken; false with
// *error set when the look-up failed.
bool nameTaken(DbScope &scope, const QString &table, const QString &column, const QString &name, bool *taken,
               QString *error)
{
    // SQL cannot bind table or column names, so these two are put into the text and must come from
    // this file's own constants; the name is user input and is bound.
    const DbResult rs =
        RunSql(scope, QStringLiteral("select count(*) from %1 where %2 = ?").arg(table, column), {name});
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    *taken = rs->field(0).toLongLong() > 0;
    rs->close();
    return true;
}

// Runs the insert of a new row named `name`. A refused insert whose name
// is now taken lost the race to another station: Exists.
template<class Row>
Result<Row> insertNamed(DbScope &scope, const QString &table, const QString &nameColumn, const QString &name,
                        const QString &insert, const QVariantList &params,
                        Row (*read)(const RecordSet &))
{
    // The outcome starts as Failed, so the returns that set only the error already report a
    // failure.
    Result<Row> result;
    bool taken = false;
    if (!nameTaken(scope, table, nameColumn, name, &taken, &result.error))
        return result;
    if (taken) {
        result.outcome = Outcome::Exists;
        return result;
    }
    const DbResult inserted = RunSql(scope, insert, params);
    if (inserted.failed()) {
        // An error of this second look-up is dropped on purpose: the caller is to learn why the
        // insert was refused, not why the check after it failed.
        QString ignored;
        if (nameTaken(scope, table, nameColumn, name, &taken, &ignored) && taken)
            result.outcome = Outcome::Exists;
        else
            result.error = inserted.errorText();
        return result;
    }
    // The first parameter must be the new row's code, because it is used here as the key. The
    // callers put NewGuidCode() first for this reason.
    const DbResult stored = RunSql(scope, TableStatements::selectByKey(definition(table)), {params.at(0)});
    if (!stored) {
        result.error = stored.errorText();
        return result;
    }
    // The insert succeeded but the row is no longer found, for instance because another station
    // deleted it in between.
    if (stored->eof()) {
        result.outcome = Outcome::Missing;
        return result;
    }
    result.row = read(*stored);
    stored->close();
    result.outcome = Outcome::Stored;
    return result;
}

} // namespace

QString WithoutBlanks(const QString &text)
{
    // Narrows the range [first, last) from both ends. "  a b " has size 6 and ends with first 2
    // and last 5, giving "a b". For three blanks first runs up to 3 and meets last, so the result
    // is empty; the test first < last is what stops it there.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

bool LoadCategories(DbScope &scope, QList<Category> *rows, QString *error)
{
    DbResult rs = RunSql(scope, QStringLiteral("select * from sc_yslb_table"));
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    // Rows are added after whatever the list already holds, so a caller that reloads must clear it
    // first.
    for (; !rs->eof(); rs->moveNext())
        rows->append(categoryOf(*rs));
    rs->close();
    return true;
}

bool LoadStyles(DbScope &scope, const QString &category, QList<Style> *rows, QString *error)
{
    DbResult rs = RunSql(scope, QStringLiteral("select * from sc_ysmc_table where sc_ysmc_sslb = ?"), {category});
    if (!rs) {
        *error = rs.errorText();
        return false;
    }
    for (; !rs->eof(); rs->moveNext())
        rows->append(styleOf(*rs));
    rs->close();
    return true;
}

Result<Category> InsertCategory(DbScope &scope, const QString &name)
{
    // The trimmed text serves only the two checks below. " 方形 " is therefore refused as built in,
    // while the look-up and the insert work with the name and its blanks.
    const QString trimmed = WithoutBlanks(name);
    if (trimmed.isEmpty())
        return {Outcome::Blank, {}, {}};
    if (trimmed == SquareSlab)
        return {Outcome::BuiltIn, {}, {}};
    return insertNamed<Category>(
        scope, CategoryTable, QStringLiteral("sc_yslb_name"), name,
        QStringLiteral("insert into sc_yslb_table (sc_yslb_code, sc_yslb_name) values (?, ?)"),
        {NewGuidCode(), name}, &categoryOf);
}

Result<Style> InsertVolumeStyle(DbScope &scope, const QString &name, double volume, const QString &unit,
                                const QString &category)
{
    if (WithoutBlanks(name).isEmpty())
        return {Outcome::Blank, {}, {}};
    // The name is looked up in the whole style table, without regard to the category, so a name
    // used in one category is refused as Exists in another, and a size style can block a volume
    // style.
    return insertNamed<Style>(scope, StyleTable, QStringLiteral("sc_ysmc_name"), name,
                              QStringLiteral("insert into sc_ysmc_table (sc_ysmc_code, sc_ysmc_name, sc_ysmc_tj, "
                                             "sc_ysmc_dw, sc_ysmc_path, sc_ysmc_sslb) values (?, ?, ?, ?, ?, ?)"),
                              {NewGuidCode(), name, volume, unit, QString(""), category}, &styleOf);
}

Result<Style> InsertSizeStyle(DbScope &scope, const QString &name, double length, double width, double height,
                              const QString &category)
{
    if (WithoutBlanks(name).isEmpty())
        return {Outcome::Blank, {}, {}};
    // Volume, unit and path are not named in this insert; the dimensions are what describes a size
    // style. InsertVolumeStyle does the reverse and names no dimensions.
    return insertNamed<Style>(scope, StyleTable, QStringLiteral("sc_ysmc_name"), name,
                              QStringLiteral("insert into sc_ysmc_table (sc_ysmc_code, sc_ysmc_name, sc_ysmc_l, "
                                             "sc_ysmc_w, sc_ysmc_h, sc_ysmc_sslb) values (?, ?, ?, ?, ?, ?)"),
                              {NewGuidCode(), name, length, width, height, category}, &styleOf);
}

DeleteOutcome DeleteCategory(DbScope &scope, const QString &code)
{
    return DeleteRecordByCode(scope, definition(CategoryTable), QString(), code);
}

DeleteOutcome DeleteStyle(DbScope &scope, const QString &code)
{
    return DeleteRecordByCode(scope, definition(StyleTable), QString(), code);
}

Result<Style> SetPicturePath(DbScope &scope, const QString &code, const QString &path)
{
    Result<Style> result;
    DbResult rs = RunSql(scope, TableStatements::selectByKey(definition(StyleTable)), {code});
    if (!rs) {
        result.error = rs.errorText();
        return result;
    }
    if (rs->eof()) {
        result.outcome = Outcome::Missing;
        return result;
    }
    // The update runs only when the field was set, and errorText then belongs to whichever of the
    // two steps failed.
    if (!rs->setField(QStringLiteral("sc_ysmc_path"), path) || !rs->update()) {
        result.error = rs->errorText();
        return result;
    }
    // Read from the same record set after the update, so the returned style carries the new path;
    // this must happen before the close.
    result.row = styleOf(*rs);
    rs->close();
    result.outcome = Outcome::Stored;
    return result;
}

} // namespace StyleCatalogue
