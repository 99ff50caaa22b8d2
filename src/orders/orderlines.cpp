/*
 * Writes the task and material lines of an order, copying header fields into each line. A task
 * line is taken from fixed grid columns, while a material line finds its cells by caption and is
 * completed with its kilograms and cost from two lookups. Inserts go through one prepared
 * statement per writer or call, whose values are bound by position to the column lists. A failure
 * returns false at once and leaves the lines already inserted to the caller's transaction.
 */
#include "orders/orderlines.h"

#include "core/guidcode.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "core/preparedstatement.h"
#include "core/runsql.h"
#include "core/unitconversion.h"
#include "platform/grid/sheetgrid.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

#include <array>

namespace {

const QString Kilogram = QStringLiteral("千克");
const QString CostFormat = QStringLiteral("#########0.00");

QString insertStatement(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QVariant dateOf(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

bool failed(const QString &text, QString *error)
{
    if (error)
        *error = text;
    return false;
}

// The values in TaskLineWriter::write follow this order, 24 of each; the first column holds the
// line's own key, the last the order's.
const QStringList TaskColumns{
    "scd_mx_code", "scd_mx_dh", "scd_mx_scrq", "scd_mx_zdr", "scd_mx_zdrq", "scd_mx_cpid", "scd_mx_cpmc",
    "scd_mx_cpcode", "scd_mx_sccj", "scd_mx_sm", "scd_mx_yslb", "scd_mx_ysmc", "scd_mx_khmc", "scd_mx_sl",
    "scd_mx_cd", "scd_mx_kd", "scd_mx_gd", "scd_mx_tj", "scd_mx_tjhj", "scd_mx_tjdw", "scd_mx_zl",
    "scd_mx_zlhj", "scd_mx_zldw", "scd_mx_sscode"};

// Matched by position with the 25 values in InsertMaterialLines. Unlike the task lines, these have
// no product code.
const QStringList MaterialColumns{
    "scd_pf_code", "scd_pf_dh", "scd_pf_scrq", "scd_pf_zdr", "scd_pf_zdrq", "scd_pf_cpid", "scd_pf_cpmc",
    "scd_pf_sccj", "scd_pf_sm", "scd_pf_xuhao", "scd_pf_ylid", "scd_pf_ylmc", "scd_pf_bm", "scd_pf_bfb",
    "scd_pf_yl", "scd_pf_jldw", "scd_pf_xh", "scd_pf_gg", "scd_pf_cd", "scd_pf_sscode", "scd_pf_bzyl",
    "scd_pf_bzjldw", "scd_pf_yldj", "scd_pf_djdw", "scd_pf_cbje"};

// The ten captions of a material grid, in the order of their columns
// scd_pf_xuhao to scd_pf_cd; 百分比 and 用量 are the number columns.
enum Caption { Number, Id, Name, Alias, Percent, Usage, Unit, Model, Size, Origin, CaptionCount };
// Indexed by Caption, so the texts must keep the enum's order.
const std::array<QString, CaptionCount> Captions{
    QStringLiteral("序号"), QStringLiteral("编号"), QStringLiteral("原料名称"), QStringLiteral("别名"),
    QStringLiteral("百分比"), QStringLiteral("用量"), QStringLiteral("计量单位"), QStringLiteral("型号"),
    QStringLiteral("规格"), QStringLiteral("产地")};

// The formula line a material row came from: its cost price and unit.
struct CostPrice
{
    // Tells a missing formula line from one with a price of 0.
    bool found = false;
    double price = 0;
    QString unit;
};

// No matching line is a success that leaves *cost at its defaults; false means the statement
// failed.
bool readCostPrice(DbScope &scope, const QString &lineCode, CostPrice *cost, QString *error)
{
    DbResult rs = RunSql(scope, QStringLiteral("select cppf_cbdj, cppf_jldw from cppf_table where cppf_code = ?"),
                         {lineCode});
    if (!rs)
        return failed(rs.errorText(), error);
    if (!rs->eof()) {
        cost->found = true;
        // A line whose price was never entered costs nothing.
        cost->price = rs->field(0).isNull() ? 0.0 : rs->field(0).toDouble();
        cost->unit = rs->text(QStringLiteral("cppf_jldw"));
    }
    rs->close();
    return true;
}

} // namespace

// The header is kept by reference and read at each write, so it must outlive the writer and carry
// its final code and number before the first line is written.
TaskLineWriter::TaskLineWriter(DbScope &scope, const OrderHeader &header)
    : m_header(header)
    , m_insert(std::make_unique<PreparedStatement>(scope, insertStatement(QStringLiteral("scd_mx_table"), TaskColumns)))
{
}

// Defined here, where PreparedStatement is a complete type, as unique_ptr needs it to delete the
// object.
TaskLineWriter::~TaskLineWriter() = default;

bool TaskLineWriter::write(const sheet::SheetGrid &tasks, int row, QString *error)
{
    // The constructor cannot return a failed prepare, so it is reported here, on the first write.
    if (!m_insert->isReady())
        return failed(m_insert->errorText(), error);
    const auto text = [&](int c) { return TextValue(tasks.cellText(row, c)); };
    const auto number = [&](int c) { return NumberValue(tasks.cellText(row, c)); };
    const OrderHeader &h = m_header;
    const QVariantList values{
        text(1), TextValue(h.number), dateOf(h.productionDate), TextValue(h.maker), DateValue(h.madeDate),
        TextValue(h.productId), TextValue(h.productName), TextValue(h.productCode), TextValue(h.workshop),
        TextValue(h.remark), text(2), text(3), text(4), number(5),
        number(6), number(7), number(8), number(9), number(10), text(11), number(12), number(13),
        text(14), h.code};
    if (!m_insert->run(values))
        return failed(m_insert->errorText(), error);
    return true;
}

bool InsertTaskLine(DbScope &scope, const sheet::SheetGrid &tasks, int row, const OrderHeader &header,
                    QString *error)
{
    TaskLineWriter writer(scope, header);
    return writer.write(tasks, row, error);
}

bool InsertMaterialLines(DbScope &scope, const sheet::SheetGrid &materials, const OrderHeader &header,
                         const QString &orderCode, QString *error, QStringList *codes)
{
    // Which column holds each caption; a caption shown twice: the later wins.
    std::array<int, CaptionCount> columnOf;
    // -1 marks a caption the grid does not show. Its cells read as null texts and are stored as an
    // empty text or 0, so a missing column does not stop the save.
    columnOf.fill(-1);
    for (int c = 2; c < materials.cols(); ++c) {
        const QString caption = materials.cellText(0, c);
        for (int k = 0; k < CaptionCount; ++k) {
            if (caption == Captions[size_t(k)])
                columnOf[size_t(k)] = c;
        }
    }

    PreparedStatement insert(scope, insertStatement(QStringLiteral("scd_pf_table"), MaterialColumns));
    if (!insert.isReady())
        return failed(insert.errorText(), error);
    // Each unit and each formula line is looked up once per save.
    QHash<QString, double> kilograms;
    QHash<QString, CostPrice> costs;
    for (int r = 1; r < materials.rows(); ++r) {
        const auto cell = [&](Caption k) {
            const int c = columnOf[size_t(k)];
            return c < 0 ? QString() : materials.cellText(r, c);
        };
        const double usage = NumberValue(cell(Usage));
        const QString unit = cell(Unit);
        auto factor = kilograms.constFind(unit);
        if (factor == kilograms.cend())
            factor = kilograms.insert(unit, ConvertUnit(scope, unit, Kilogram));
        // -1 stands for a unit without a conversion: the kilograms are then stored as 0 with an
        // empty unit. Otherwise a usage of 500 with a factor of 0.001 is stored as 0.5 千克.
        const bool converts = *factor != -1;

        const QString lineCode = materials.cellText(r, 1);
        auto cost = costs.constFind(lineCode);
        // A line that was not found is remembered too, so its code is not looked up again.
        if (cost == costs.cend()) {
            CostPrice read;
            if (!readCostPrice(scope, lineCode, &read, error))
                return false;
            cost = costs.insert(lineCode, read);
        }
        // Formatted to two decimals and read back, so the stored amount is rounded: a usage of 3
        // at 1.256 is 3.768 and becomes 3.77. The usage counts as entered, not in kilograms.
        const double amount = cost->found ? Val(Format(usage * cost->price, CostFormat)) : 0.0;

        const QString code = NewGuidCode();
        const QVariantList values{
            code, TextValue(header.number), dateOf(header.productionDate), TextValue(header.maker),
            DateValue(header.madeDate), TextValue(header.productId), TextValue(header.productName),
            TextValue(header.workshop), TextValue(header.remark), TextValue(cell(Number)), TextValue(cell(Id)),
            TextValue(cell(Name)), TextValue(cell(Alias)), NumberValue(cell(Percent)), usage, TextValue(unit),
            TextValue(cell(Model)), TextValue(cell(Size)), TextValue(cell(Origin)), orderCode,
            converts ? usage * *factor : 0.0, TextValue(converts ? Kilogram : QString()),
            cost->found ? cost->price : 0.0, TextValue(cost->found ? cost->unit : QString()), amount};
        if (!insert.run(values))
            return failed(insert.errorText(), error);
        // Added after the insert succeeded, so on a later failure the list still holds the codes
        // of the rows before it.
        if (codes)
            codes->append(code);
    }
    return true;
}

bool DeleteMaterialLines(DbScope &scope, const QString &orderCode, QString *error)
{
    const DbResult result = RunSql(scope, QStringLiteral("delete from scd_pf_table where scd_pf_sscode = ?"),
                                   {orderCode});
    if (result.failed())
        return failed(result.errorText(), error);
    return true;
}
