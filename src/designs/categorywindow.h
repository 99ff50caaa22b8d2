#pragma once

#include <QWidget>

#include <functional>

#include "designs/ownerlist.h"

class CategoryDialog;
class KeyedTree;
class KeyPreview;
class LoadTimer;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class WaitPicture;
struct CategoryTable;
struct GridLayout;
namespace sheet { class SheetGrid; }

// What a three-level category window sets for itself.
struct CategoryWindowDescriptor
{
    QString name;      // objectName, "Form1005"
    QString caption;   // "    原料类别    "
    const CategoryTable *table = nullptr;
    // The list's layout; its settings table stores the list's width drags.
    const GridLayout *layout = nullptr;
    QString note;      // the text of Label1 in Picture1
    // The registry's add and modify dialogs, each shown modally.
    std::function<QDialog *()> addDialog;
    std::function<CategoryDialog *()> modifyDialog;
    // Shown when a delete finds the chosen record gone.
    QString deleteMissing = QStringLiteral("该记录已不存在，未删除，请重新操作！");

    // Tree levels: 3 (top, middle, leaf) or 2 (top, leaf; no middle column).
    int depth = 3;
    // The column whose text orders the leaves of one parent (by code unit);
    // empty: the table's own order.
    QString leafOrder;
    // Where the list holds the record code; the fields follow it, by
    // position. Empty fields: top, middle, leaf.
    int codeColumn = 0;
    QStringList listFields;
    // Height of the rows the fill writes; 0: the list's default row height.
    int fillRowHeight = 23;
    // One timer loads tree, list and count, and 刷新 reloads all three;
    // otherwise the tree and the list have a timer each and 刷新 rebuilds
    // the tree only.
    bool oneTimer = false;
    // Whether width drags are stored, and whether the count follows the
    // list's data cells (the one-timer fill sets it as well).
    bool storesWidths = true;
    bool countFollowsCells = true;
};

// The category window: on the left a tree of the category table (tops,
// their middles, their leaves), on the right a list of its rows with a count
// box, and a button bar: 新增(F6), 修改(F7), 删除(F8), 刷新(F5), 关闭(Esc).
// The tree and the list are loaded 500 ms after the window opens under the
// wait picture, by one timer or by one each (see the descriptor). The tree
// comes from one query, ordered in memory, so both engines show the same.
// By default the list keeps the record code in its hidden column 0 and the
// top, middle and leaf names in columns 1 to 3.
class CategoryWindow : public QWidget, public OwnerList
{
    Q_OBJECT
public:
    explicit CategoryWindow(CategoryWindowDescriptor descriptor);

    // Lays the list out, then lets both timers run.
    void load();

    void Command1_Click();  // 新增(F6)
    void Command2_Click();  // 修改(F7)
    void command3_Click();  // 删除(F8)
    void command4_Click();  // 刷新(F5)
    void Command5_Click();  // 关闭(Esc)

    // Lays the empty list out from its settings, the record code column
    // hidden; a failure is shown.
    void layOutList();

    // The list as the add and modify dialogs write it: the record code in
    // column 0, then top, middle and leaf.
    bool appendRecord(DbScope &scope, const RecordSet &record, QString *errorText) override;
    bool rewriteRow(int row, DbScope &scope, const RecordSet &record, QString *errorText) override;
    const CategoryWindowDescriptor &descriptor() const { return m_descriptor; }

    QFrame *Frame1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *command3;
    QPushButton *command4;
    QPushButton *Command5;
    KeyedTree *TreeView1;
    sheet::SheetGrid *Grid1;
    QFrame *Frame2;
    QLabel *Label2;
    QLineEdit *Text1;
    QFrame *Picture1;
    QLabel *Label1;
    WaitPicture *picLOAD;
    LoadTimer *Timer1;  // the tree (with one timer: tree, list and count)
    LoadTimer *Timer2;  // the list; null with one timer

    // The list row last reported by the grid; 0 while none is chosen.
    int CurrentRow = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTree();
    void fillList();
    // Writes the fields of `record` into row `row` from the column after the code.
    void writeFields(int row, const RecordSet &record);
    QStringList listFields() const;
    // The code in cell 0 of CurrentRow, or empty when CurrentRow names no
    // data row (none chosen, or past the last row after a delete).
    QString chosenCode() const;
    void layOut();

    CategoryWindowDescriptor m_descriptor;
    KeyPreview *m_keys;
};
