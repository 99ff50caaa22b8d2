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
};

// The category window: on the left a tree of the category table (tops,
// their middles, their leaves), on the right a list of its rows with a count
// box, and a button bar: 新增(F6), 修改(F7), 删除(F8), 刷新(F5), 关闭(Esc).
// The tree and the list are loaded 500 ms after the window opens, each by
// its own one-shot timer under the wait picture; 刷新 rebuilds the tree only.
// The list keeps the record code in its hidden column 0 and the top, middle
// and leaf names in columns 1 to 3.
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
    LoadTimer *Timer1;  // the tree
    LoadTimer *Timer2;  // the list

    // The list row last reported by the grid; 0 while none is chosen.
    int CurrentRow = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTree();
    void fillList();
    // The code in cell 0 of CurrentRow, or empty when CurrentRow names no
    // data row (none chosen, or past the last row after a delete).
    QString chosenCode() const;
    void layOut();

    CategoryWindowDescriptor m_descriptor;
    KeyPreview *m_keys;
};
