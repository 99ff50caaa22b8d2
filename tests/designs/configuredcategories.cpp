/*
 * Builds the descriptions of two category windows, raw materials and products, that the design
 * tests take as data. Each description is filled on the first call of its accessor and then lives
 * as a constant, so the pointers from configuredCategories() stay usable through the run and can
 * be compared by address. The two share the row height of 20 and some label texts, and differ in
 * window classes, table prefix, titles and screenshot names.
 */
#include "configuredcategories.h"

#include "materials/form1005.h"
#include "materials/form1006.h"
#include "materials/form1007.h"
#include "products/form1034.h"
#include "products/form1035.h"
#include "products/form1036.h"

namespace {

// Both constants are built with this file's statics and read when an accessor first runs, so an
// accessor must not be called from another file's static initializer.
const QString WindowNoteEnd = QStringLiteral("进行管理，当新添加类别在树型列表中没有显示时，请点击“刷新”按钮。");
const QString ModifyNote = QStringLiteral("注释：修改各分类的名称后，请点击“保存”按钮，对修改信息进行保存。");

} // namespace

const ConfiguredCategories &rawMaterialCategories()
{
    static const ConfiguredCategories categories = [] {
        ConfiguredCategories c;
        c.name = "raw-material categories";
        c.window = windowRef<Form1005, CategoryWindow>();
        c.add = windowRef<Form1006, CategoryDialog>();
        c.modify = windowRef<Form1007, CategoryDialog>();
        c.prefix = QStringLiteral("yllb");
        c.title = QStringLiteral("    原料类别    ");
        c.note = QStringLiteral("注释：对原料类别") + WindowNoteEnd;
        c.leafCaption = QStringLiteral("原料分类");
        c.leafBlank = QStringLiteral("原料类别不允许为空!");
        c.leafTaken = QStringLiteral("原料类别名称重复,请重新录入!");
        // The order matters: a test compares the list as a whole with the window title, Lab[0] to
        // Lab[2] and Label1.
        c.addTexts = QStringList{"原料类别添加", "原料分类:", "父 分 类:", "爷 分 类:", "注释：原料类别分为三级，如下图"};
        c.modifyTexts = QStringList{QStringLiteral("原料类别修改"), ModifyNote};
        c.defaultRowHeight = 20;
        c.windowShot = QStringLiteral("category-window.png");
        c.addShot = QStringLiteral("category-add.png");
        return c;
    }();
    return categories;
}

const ConfiguredCategories &productCategories()
{
    static const ConfiguredCategories categories = [] {
        ConfiguredCategories c;
        c.name = "product categories";
        c.window = windowRef<Form1034, CategoryWindow>();
        c.add = windowRef<Form1035, CategoryDialog>();
        c.modify = windowRef<Form1036, CategoryDialog>();
        c.prefix = QStringLiteral("cplb");
        c.title = QStringLiteral("    产品类别    ");
        c.note = QStringLiteral("注释：对产品类别") + WindowNoteEnd;
        c.leafCaption = QStringLiteral("产品分类");
        c.leafBlank = QStringLiteral("产品类别不允许为空!");
        c.leafTaken = QStringLiteral("产品类别名称重复,请重新录入!");
        c.addTexts = QStringList{"产品类别添加", "产品分类:", "父 分 类:", "爷 分 类:", "注释：产品类别分为三级，如下图"};
        c.modifyTexts = QStringList{QStringLiteral("产品类别修改"), ModifyNote};
        c.defaultRowHeight = 20;
        c.windowShot = QStringLiteral("product-categories.png");
        c.addShot = QStringLiteral("product-category-add.png");
        return c;
    }();
    return categories;
}

QList<const ConfiguredCategories *> configuredCategories()
{
    // The order here is the order in which the test rows are added, raw materials first.
    return {&rawMaterialCategories(), &productCategories()};
}
