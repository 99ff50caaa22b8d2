/*
 * Browses products by category and opens the formula editor on the chosen one. The base window
 * builds the tree, list and button bar from design(), and the constructor adds four buttons whose
 * keys run the same handlers. The editor and the query dialog come from the window registry, and
 * the product travels as text in the editor's Lab_code.
 */
#include "formulas/form3001.h"

#include "designs/categorytable.h"
#include "formulas/form3002.h"
#include "formulas/form3003.h"
#include "grids/gridlayout.h"
#include "platform/childwindows.h"
#include "platform/parameterlabel.h"
#include "platform/windowregistry.h"

TreeListWindowDescriptor Form3001::design()
{
    TreeListWindowDescriptor d;
    d.name = QStringLiteral("Form3001");
    d.caption = QStringLiteral("    产品配方    ");
    d.note = QStringLiteral("注释：产品记录时点击“修改配方”按钮，对配方进行修改。");
    d.tree = &CategoryTables::cplb();
    d.layout = &GridLayouts::cpsx();
    d.keyColumn = QStringLiteral("cpsx_code");
    d.categoryColumn = QStringLiteral("cpsx_yllb");
    return d;
}

// Members initialise in the order the header declares them, and addButton() fills the bar left to
// right, so reordering the declarations moves the buttons.
Form3001::Form3001()
    : TreeListWindow(design())
    , Command1(addButton(QStringLiteral("Command1"), QStringLiteral("修改配方(F6)"), Qt::Key_F6,
                         [this] { Command1_Click(); }))
    , Command2(addButton(QStringLiteral("Command2"), QStringLiteral("查询(F3)"), Qt::Key_F3,
                         [this] { Command2_Click(); }))
    , command4(addButton(QStringLiteral("command4"), QStringLiteral("刷新(F5)"), Qt::Key_F5,
                         [this] { command4_Click(); }))
    , Command5(addButton(QStringLiteral("Command5"), QStringLiteral("关闭(Esc)"), Qt::Key_Escape,
                         [this] { Command5_Click(); }))
{
}

void Form3001::Command1_Click()
{
    const QString code = chosenCode();
    if (code.isEmpty())
        return;
    // The editor loads on its first reference; a new code makes it read that
    // product afresh.
    Form3003 *editor = WindowRegistry::get<Form3003>();
    // Choosing the product the editor has already loaded starts no reload, so values typed there
    // stay.
    editor->Lab_code->setText(code);
    ChildWindows::showMaximised(editor);
}

void Form3001::Command2_Click()
{
    WindowRegistry::get<Form3002>()->exec();
}

void Form3001::command4_Click()
{
    refreshTree();
}

void Form3001::Command5_Click()
{
    close();
}
