#pragma once

#include "designs/ownerlist.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class KeyPreview;
class KeyedTree;
class LoadTimer;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class WaitPicture;
struct CategoryTable;
struct GridLayout;
namespace sheet { class SheetGrid; }

// What a window of the tree-with-records design sets for itself.
struct TreeListWindowDescriptor
{
    QString name;            // objectName, "Form3001"
    QString caption;         // window title, blanks included
    QString note;            // the red note under the list
    QString noteName = QStringLiteral("Label1");
    const CategoryTable *tree = nullptr;
    // The list's layout; its settings table also names the listed fields.
    const GridLayout *layout = nullptr;
    QString keyColumn;       // "cpsx_code", held in the hidden column 1
    QString categoryColumn;  // "cpsx_yllb": a record's leaf category name
    // A window of its own with this fixed size in twips; empty: the window
    // follows its size (a maximised child).
    QSize fixedSize;
};

// The category tree on the left and, on the right, the records of the leaf
// the user chooses (a click or the arrow keys), laid out from the list's
// column settings, with a count box, a note and the wait picture. The tree
// is built 500 ms after the window opens and again 500 ms after each
// refresh; the list starts empty.
// A window adds its own buttons to the bar, left to right.
class TreeListWindow : public QWidget, public OwnerList
{
    Q_OBJECT
public:
    explicit TreeListWindow(TreeListWindowDescriptor descriptor);

    // Lays the list out and arms the tree's timer.
    void load();

    // Rebuilds the tree 500 ms later; the list keeps its rows.
    void refreshTree();
    // Lists the records of a leaf; any other node changes nothing.
    void TreeView1_NodeClick(QTreeWidgetItem *node);
    // The record code of CurrentRow, or empty while no data row is chosen.
    QString chosenCode() const;

    // A query dialog refills the list; nothing else writes into it.
    bool appendRecord(DbScope &, const RecordSet &, QString *) override { return false; }
    bool rewriteRow(int, DbScope &, const RecordSet &, QString *) override { return false; }
    void listEmptied() override { CurrentRow = 0; }

    const TreeListWindowDescriptor &descriptor() const { return m_descriptor; }

    QFrame *Frame1;
    KeyedTree *TreeView1;
    sheet::SheetGrid *Grid1;
    QFrame *Frame2;
    QLabel *Label2;
    QLineEdit *Text1;
    QFrame *Picture1;
    QLabel *Note;    // the note in Picture1, named by the descriptor
    WaitPicture *picLOAD;
    LoadTimer *Timer1 = nullptr;

    // The list row last reported by the grid; 0 while none is chosen.
    int CurrentRow = 0;

protected:
    // The next button of the bar; `key` runs its action as well.
    QPushButton *addButton(const QString &name, const QString &caption, Qt::Key key,
                           std::function<void()> action);
    void resizeEvent(QResizeEvent *event) override;

private:
    void listLeaf(const QString &leaf);
    void layOut();

    TreeListWindowDescriptor m_descriptor;
    KeyPreview *m_keys;
    int m_buttons = 0;
};
