/*
 * Describes the raw-material and product list windows as constants and makes the sample records
 * that fit their tables. An accessor fills its description on the first call and returns the same
 * object afterwards, so configuredLists() can hand out plain pointers. record() takes its layout
 * from the description: comboTables, captions and columns decide which values a row gets and how
 * many.
 */
#include "configuredlist.h"

#include "core/pinyincode.h"
#include "materials/form1001.h"
#include "materials/form1002.h"
#include "materials/form1003.h"
#include "materials/form1004.h"
#include "products/form1030.h"
#include "products/form1031.h"
#include "products/form1032.h"
#include "products/form1033.h"

// Pads n with zeros to twelve decimal digits, so sampleCode(1) ends in 000000000001 and codes of
// non-negative numbers sort in numeric order.
QString sampleCode(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Values are appended in stored column order, so a step moved here puts later values into the
// wrong columns. Raw materials end with 20 values, products with 25.
QVariantList ConfiguredList::record(int n, const QString &recordName) const
{
    // Joins the column name and the number, so text("bm") for n = 2 is "bm-2" and a misplaced
    // value shows where it came from.
    const auto text = [n](const char *column) { return QStringLiteral("%1-%2").arg(QLatin1String(column)).arg(n); };
    QVariantList row{sampleCode(n), idPrefix + QString::number(n), recordName, text("bm"), text("xh"), text("gg")};
    // Raw materials have dq_table among their choice boxes and get this extra value; products lack
    // it and go straight on to the next three.
    if (comboTables.contains(QStringLiteral("dq_table")))
        row.append(text("cd"));
    for (const char *column : {"bz", "jldw", "yllb"})
        row.append(text(column));
    row << QVariant(1.5 * n) << QVariant(100.0 * n) << QVariant(10.0 * n) << text("sm");
    // Fills up to the caption count plus one for the leading code, 19 in both cases. Raw materials
    // arrive with 14 values and get five spares, products with 13 and get six.
    for (int spare = 1; row.size() < captions.size() + 1; ++spare)
        row.append(QStringLiteral("zdy%1-%2").arg(spare).arg(n));
    // The code is made from the name passed in, so it has to follow recordName. It is value 20,
    // which completes a raw-material row; a product row still lacks five.
    row.append(PinyinCode(recordName));
    // What only the formula editor writes.
    if (columns > row.size())
        row << QVariant(2.5 * n) << QVariant(40.0 * n) << QStringLiteral("立方米") << QStringLiteral("千克")
            << text("zzgy");
    return row;
}

const ConfiguredList &rawMaterialList()
{
    static const ConfiguredList list = [] {
        ConfiguredList l;
        l.name = "raw materials";
        l.list = windowRef<Form1001, ListWindow>();
        l.add = windowRef<Form1002, RecordDialog>();
        l.modify = windowRef<Form1003, RecordDialog>();
        l.query = windowRef<Form1004, QueryDialog>();
        l.listDesign = &Form1001::design;
        l.queryDesign = &Form1004::design;
        l.prefix = QStringLiteral("ylsx");
        l.menuEntry = QStringLiteral("M_ylsxb");
        l.columnSettingsKey = QStringLiteral("form1001");
        l.title = QStringLiteral("   原料属性表     ");
        l.note = QStringLiteral("注释：对原料信息进行管理，在产品配方中会使用到原料信息。");
        // The number of captions also steers record(): adding one here adds a spare value to each
        // sample row.
        l.captions = QStringList{"编号", "原料名称", "别名", "型号", "规格", "产地", "包装", "计量单位", "原料类别",
                                 "进货单价", "库存上限", "库存下限", "说明", "自定义1", "自定义2", "自定义3",
                                 "自定义4", "自定义5"};
        l.categoryCaption = QStringLiteral("原料类别");
        l.priceCaption = QStringLiteral("进货单价");
        l.categoryTable = QStringLiteral("yllb_table");
        l.idPrefix = QStringLiteral("YL");
        l.addCaption = QStringLiteral("原料属性添加");
        l.addNote = QStringLiteral("注释：对原料信息进行添加，录入完整信息后点击“保存”按钮。");
        l.modifyCaption = QStringLiteral("原料属性修改");
        l.modifyNote = QStringLiteral("注释：对原料信息进行修改，修改完成后点击“保存”按钮。");
        l.queryCaption = QStringLiteral("原料属性查询");
        l.queryName = QStringLiteral("Form1004");
        l.comboTables = QStringList{"dq_table", "bz_table", "jldw_table", "yllb_table"};
        l.addDialogSize = QSize(808, 486);
        l.modifyClosesFirstInTabOrder = false;
        l.modifyFormatsNumbers = true;
        l.storesWidth = true;
        l.queriedRows = 8;
        l.listShot = QStringLiteral("raw-material-list.png");
        l.addShot = QStringLiteral("form1002.png");
        l.queryShot = QStringLiteral("query-dialog.png");
        // Code, 18 captioned values and the pinyin code make 20, so record() skips its last five
        // values.
        l.columns = 20;
        return l;
    }();
    return list;
}

const ConfiguredList &productList()
{
    static const ConfiguredList list = [] {
        ConfiguredList l;
        l.name = "products";
        l.list = windowRef<Form1030, ListWindow>();
        l.add = windowRef<Form1031, RecordDialog>();
        l.modify = windowRef<Form1032, RecordDialog>();
        l.query = windowRef<Form1033, QueryDialog>();
        l.listDesign = &Form1030::design;
        l.queryDesign = &Form1033::design;
        l.prefix = QStringLiteral("cpsx");
        l.menuEntry = QStringLiteral("M_cpsxb");
        l.columnSettingsKey = QStringLiteral("form1030");
        l.title = QStringLiteral("   产品属性表     ");
        l.note = QStringLiteral("注释：对产品信息的管理，包括“添加”、“修改”、“删除”等操作。");
        l.captions = QStringList{"编号", "产品名称", "别名", "型号", "规格", "包装", "计量单位", "产品类别",
                                 "销售单价", "库存上限", "库存下限", "说明", "自定义1", "自定义2", "自定义3",
                                 "自定义4", "自定义5", "自定义6"};
        l.categoryCaption = QStringLiteral("产品类别");
        l.priceCaption = QStringLiteral("销售单价");
        l.categoryTable = QStringLiteral("cplb_table");
        l.idPrefix = QStringLiteral("CP");
        l.addCaption = QStringLiteral("产品属性添加");
        l.addNote = QStringLiteral("注释：填写完整产品信息后，点击“保存”按钮。");
        l.modifyCaption = QStringLiteral("产品属性修改");
        l.modifyNote = QStringLiteral("注释：对产品信息进行修改，修改完成后点击“保存”按钮。");
        l.queryCaption = QStringLiteral("产品属性查询");
        l.queryName = QStringLiteral("Form1033");
        // Without dq_table, record() leaves out the cd value and makes up for it with a sixth
        // spare.
        l.comboTables = QStringList{"bz_table", "jldw_table", "cplb_table"};
        l.addDialogSize = QSize(808, 486);
        l.modifyClosesFirstInTabOrder = true;
        l.modifyFormatsNumbers = false;
        l.storesWidth = false;
        l.queriedRows = 5;
        // Set for products alone; the raw-material list keeps the default of false.
        l.badBoundKeepsList = true;
        l.listShot = QStringLiteral("product-list.png");
        l.addShot = QStringLiteral("form1031.png");
        l.queryShot = QStringLiteral("product-query-dialog.png");
        // Five more than the 20 values common to both lists, which makes record() append the
        // formula values.
        l.columns = 25;
        return l;
    }();
    return list;
}

QList<const ConfiguredList *> configuredLists()
{
    return {&rawMaterialList(), &productList()};
}
