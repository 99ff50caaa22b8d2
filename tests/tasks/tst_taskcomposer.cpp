/*
 * Checks the row of text cells that ComposeTask builds for one production task, and the slab
 * volume text from SlabVolumeText. Data rows pair a source and product standards with the cells
 * expected, and the test compares them as exact strings. The rows pin one rule above all: weights
 * and totals are worked out from the rounded figures on show, not from the raw measurements.
 * Others pin which cells go blank when the customer, the product or its standards are missing.
 */
#include "core/numberformat.h"
#include "tasks/taskcomposer.h"

#include <QTest>

#include <optional>

// Qt Test stores column values by meta type, so these declarations let addColumn and QFETCH carry
// the two types.
Q_DECLARE_METATYPE(TaskSource::Kind)
Q_DECLARE_METATYPE(TaskProduct)

namespace {

const QString Code = QStringLiteral("{00000000-0000-0000-0000-000000000001}");

// Builds a product that counts as found. A weight is expected as volume × factor ÷ standard volume
// × standard weight, where the factor converts the row's volume unit into that of the standard
// volume.
TaskProduct standards(double weight, double volume, double factor)
{
    TaskProduct product;
    product.found = true;
    product.standardWeight = weight;
    product.standardVolume = volume;
    product.weightUnit = QStringLiteral("千克");
    product.factor = factor;
    return product;
}

} // namespace

// Qt Test runs each slot once for every row its _data partner adds, so a new case needs only a new
// row.
class TaskComposerTests : public QObject
{
    Q_OBJECT

private slots:
    void cellsFollowTheShownVolumeAndWeight_data();
    void cellsFollowTheShownVolumeAndWeight();
    void slabVolumeKeepsThreeDecimals_data();
    void slabVolumeKeepsThreeDecimals();
};

void TaskComposerTests::cellsFollowTheShownVolumeAndWeight_data()
{
    QTest::addColumn<TaskSource::Kind>("kind");
    QTest::addColumn<QStringList>("dimensions");   // length, width, height
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("volumeUnit");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("customer");         // "-" for none found
    QTest::addColumn<TaskProduct>("product");
    QTest::addColumn<int>("volumeDecimals");
    QTest::addColumn<QStringList>("expected");     // columns 4 to 14

    using K = TaskSource::Kind;
    // In millimetres 1000 × 500 × 20 is 10,000,000, which is 0.010 cubic metres. With 25 per 0.01
    // that gives a unit weight of 25.00.
    const QStringList slab{"1000", "500", "20"};
    const QStringList none{"", "", ""};
    // The volume format touches only the total here: 0.03 has two decimals while the unit volume
    // keeps its 0.010. The empty unit comes out as 立方米.
    QTest::newRow("custom slab, two-decimal volumes")
        << K::CustomSlab << slab << "0.010" << "" << 3 << "客户甲" << standards(25, 0.01, 1) << 2
        << QStringList{"客户甲", "3", "1000", "500", "20", "0.010", "0.03", "立方米", "25.00", "75.00", "千克"};
    // The exact volume is 0.0072, but the shown 0.007 counts: 0.007 ÷ 0.02 × 50 = 17.50, where the
    // exact figure would give 18.00.
    QTest::newRow("size style 600 x 600 x 20")
        << K::SizeStyle << QStringList{"600", "600", "20"} << "0.007" << "" << 10 << "客户甲" << standards(50, 0.02, 1)
        << 3 << QStringList{"客户甲", "10", "600", "600", "20", "0.007", "0.070", "立方米", "17.50", "175.00", "千克"};
    // The factor takes 25000 to 0.025 for the weight, so 0.025 × 2400 = 60.00. The volume cells
    // stay in the row's own unit.
    QTest::newRow("volume style in cubic centimetres")
        << K::VolumeStyle << none << "25000" << "立方厘米" << 4 << "客户甲" << standards(2400, 1, 0.000001) << 3
        << QStringList{"客户甲", "4", "", "", "", "25000.000", "100000.000", "立方厘米", "60.00", "240.00", "千克"};
    // 0.001 × 2456 = 2.456 is shown as 2.46, and ten of those make 24.60. Multiplying before
    // rounding would give 24.56.
    QTest::newRow("total weight from the shown unit weight")
        << K::CustomSlab << QStringList{"1000", "1000", "1"} << "0.001" << "" << 10 << "客户甲"
        << standards(2456, 1, 1) << 3
        << QStringList{"客户甲", "10", "1000", "1000", "1", "0.001", "0.010", "立方米", "2.46", "24.60", "千克"};
    // A zero volume still yields 0.00 weights with their unit; blank weights are kept for missing
    // standards.
    QTest::newRow("a zero dimension")
        << K::CustomSlab << QStringList{"0", "500", "20"} << "0.000" << "" << 2 << "客户甲" << standards(25, 0.01, 1)
        << 3 << QStringList{"客户甲", "2", "0", "500", "20", "0.000", "0.000", "立方米", "0.00", "0.00", "千克"};
    // 0.0004 cubic metres rounds to 0.000, so the weight is zero too.
    QTest::newRow("200 x 200 x 10 counts as shown")
        << K::SizeStyle << QStringList{"200", "200", "10"} << "0.000" << "" << 5 << "客户甲" << standards(25, 0.01, 1)
        << 3 << QStringList{"客户甲", "5", "200", "200", "10", "0.000", "0.000", "立方米", "0.00", "0.00", "千克"};
    // The density 50 ÷ 0.03 is rounded to 1666.666667 before it is multiplied by 1000000, hence
    // 1666666667.00. Without that step the result would end in 666.67.
    QTest::newRow("density with six decimals")
        << K::VolumeStyle << none << "1000000" << "立方米" << 1 << "客户甲" << standards(50, 0.03, 1) << 3
        << QStringList{"客户甲", "1", "", "", "", "1000000.000", "1000000.000", "立方米", "1666666667.00",
                       "1666666667.00", "千克"};
    // From here on the weight cannot be worked out: no product, a zero standard weight, a zero
    // standard volume or a factor of -1. Both weights and the weight unit must then be blank
    // together, while the volume cells stay filled.
    TaskProduct missing;
    QTest::newRow("no product")
        << K::CustomSlab << slab << "0.010" << "" << 3 << "客户甲" << missing << 3
        << QStringList{"客户甲", "3", "1000", "500", "20", "0.010", "0.030", "立方米", "", "", ""};
    QTest::newRow("zero standard weight")
        << K::CustomSlab << slab << "0.010" << "" << 3 << "客户甲" << standards(0, 0.01, 1) << 3
        << QStringList{"客户甲", "3", "1000", "500", "20", "0.010", "0.030", "立方米", "", "", ""};
    QTest::newRow("empty standard volume")
        << K::CustomSlab << slab << "0.010" << "" << 3 << "客户甲" << standards(25, 0, 1) << 3
        << QStringList{"客户甲", "3", "1000", "500", "20", "0.010", "0.030", "立方米", "", "", ""};
    QTest::newRow("no conversion factor")
        << K::VolumeStyle << none << "2" << "立方毫米" << 3 << "客户甲" << standards(25, 0.01, -1) << 3
        << QStringList{"客户甲", "3", "", "", "", "2.000", "6.000", "立方毫米", "", "", ""};
    // A missing customer blanks only its own cell; the weights are still computed.
    QTest::newRow("no customer")
        << K::CustomSlab << slab << "0.010" << "" << 3 << "-" << standards(25, 0.01, 1) << 3
        << QStringList{"", "3", "1000", "500", "20", "0.010", "0.030", "立方米", "25.00", "75.00", "千克"};
}

void TaskComposerTests::cellsFollowTheShownVolumeAndWeight()
{
    QFETCH(TaskSource::Kind, kind);
    QFETCH(QStringList, dimensions);
    QFETCH(QString, volume);
    QFETCH(QString, volumeUnit);
    QFETCH(int, quantity);
    QFETCH(QString, customer);
    QFETCH(TaskProduct, product);
    QFETCH(int, volumeDecimals);
    QFETCH(QStringList, expected);

    TaskSource source;
    source.kind = kind;
    source.code = Code;
    source.category = QStringLiteral("方形");
    source.style = QStringLiteral("样式A");
    source.length = dimensions.at(0);
    source.width = dimensions.at(1);
    source.height = dimensions.at(2);
    source.volume = volume;
    source.volumeUnit = volumeUnit;
    // The "-" marker becomes nullopt, which keeps "no customer found" distinct from any real name.
    const std::optional<QString> name =
        customer == QStringLiteral("-") ? std::nullopt : std::optional<QString>(customer);
    // The quantity is narrowed to qint16, so row values must stay within 32767. Volumes take the
    // row's decimals, weights always two.
    const QStringList cells = ComposeTask(source, qint16(quantity), name, product,
                                          TaskFormats{FormatForDecimals(volumeDecimals), FormatForDecimals(2)});
    QCOMPARE(cells.size(), 14);
    // The first three cells are copied from the source unchanged, so they are checked here once
    // instead of in every row.
    QCOMPARE(cells.mid(0, 3), (QStringList{Code, "方形", "样式A"}));
    QCOMPARE(cells.mid(3), expected);
}

void TaskComposerTests::slabVolumeKeepsThreeDecimals_data()
{
    QTest::addColumn<QStringList>("dimensions");
    QTest::addColumn<QString>("volume");
    QTest::newRow("1000 x 500 x 20") << QStringList{"1000", "500", "20"} << "0.010";
    QTest::newRow("600 x 600 x 20") << QStringList{"600", "600", "20"} << "0.007";
    QTest::newRow("200 x 200 x 10") << QStringList{"200", "200", "10"} << "0.000";
    // An empty dimension counts as zero and gives 0.000, not an empty text.
    QTest::newRow("an empty length") << QStringList{"", "600", "20"} << "0.000";
}

void TaskComposerTests::slabVolumeKeepsThreeDecimals()
{
    QFETCH(QStringList, dimensions);
    QFETCH(QString, volume);
    QCOMPARE(SlabVolumeText(dimensions.at(0), dimensions.at(1), dimensions.at(2)), volume);
}

QObject *makeTaskComposerTests()
{
    // The object has no parent, so whoever calls this owns it.
    return new TaskComposerTests;
}

#include "tst_taskcomposer.moc"
