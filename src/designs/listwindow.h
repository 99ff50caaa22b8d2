#pragma once

#include "designs/ownerlist.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class KeyPreview;
class ListWindow;
class QDialog;
class RecordDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class WaitPicture;
struct GridLayout;
namespace sheet { class SheetGrid; }

// One column of the record that modify copies into a control of the modify
// dialog, found there by its objectName ("Text(5)", "Combo(0)"). A number
// column names the shared format it is shown in (FmtMoney, FmtQuantity);
// the format is read when modify runs, so the places loaded at start-up
// apply.
struct ListModifyCopy
{
    QString control;
    QString column;
    const QString *format = nullptr;
};

// A further button of the bar, after 表格 and before 关闭, with its key.
struct ListExtraButton
{
    QString name;       // objectName, "Command7"; empty: no such button
    QString caption;    // "导出打印(F9)"
    double left = 0;    // twips, within the bar
    double width = 1215;
    int key = 0;        // Qt::Key that presses it from any focus
    std::function<void(ListWindow &)> action;
};

// What changed the list's rows, for a list that keeps totals of them.
enum class ListRowsChange { Loaded, Deleted, Appended, Rewritten, Queried, LaidOut };

// What a record list of the list-window design sets for itself.
struct ListWindowDescriptor
{
    QString name;        // objectName, "Form1001"
    QString title;       // window title, blanks included
    QString note;        // the red note under the list
    QString dataTable;   // "ylsx_table"
    QString keyColumn;   // "ylsx_code", held in grid column 1
    // The list's layout from its column settings table, and which of the
    // user's column moves and width drags that table stores.
    const GridLayout *layout = nullptr;
    bool storesOrder = true;
    bool storesWidth = true;
    // The key written into the column settings dialog's Lab_Form; the list
    // registers its layout under it while it is open.
    QString columnSettingsKey;
    // The last column a saved record is written into.
    int lastColumn = 19;
    // The grid's multiselect switch; on is the grid's own default.
    bool multiSelect = true;
    // Refer to the add, modify and query dialogs (creating them on first
    // use); the list shows each modally. Unset: the button does nothing.
    std::function<QDialog *()> addDialog;
    std::function<RecordDialog *()> modifyDialog;
    std::function<QDialog *()> queryDialog;
    // The columns modify copies into its dialog, in the order they are
    // written; the dialog's Lab_row and Lab_code are written after them.
    QList<ListModifyCopy> modifyCopies;
    // Written after Lab_row and Lab_code, for a control whose change
    // handler reads the record's other fields back (a customer key).
    QList<ListModifyCopy> modifyCopiesLast;
    ListExtraButton extraButton;
    // Run whenever the rows change: the first layout, a delete, a dialog's
    // save, any query run (also a failed one), the column settings' rerun.
    std::function<void(ListWindow &, ListRowsChange)> rowsChanged;
};

// The record list window: a button bar (新增 修改 删除 | 查询 表格 | 关闭,
// F6 F7 F8 F3 F2 Esc), the grid laid out from the column settings, a count
// box, a note panel and the wait picture the query dialog shows. It shows
// no record of its own: the add, modify and query dialogs write its rows;
// modify reads the chosen record again, delete asks first.
class ListWindow : public QWidget, public OwnerList
{
    Q_OBJECT
public:
    explicit ListWindow(ListWindowDescriptor descriptor);

    // Lays the columns out; the list starts empty.
    void load();

    void Command1_Click();  // 新增(F6)
    void Command2_Click();  // 修改(F7)
    void command3_Click();  // 删除(F8)
    void command4_Click();  // 查询(F3)
    void Command5_Click();  // 表格(F2)
    void Command6_Click();  // 关闭(Esc)

    // Empties the list to its header row, lays the columns out again and
    // sets the count box to "0". A failure is shown; false then.
    bool layOutColumns();
    // What the column settings dialog runs after its save.
    void columnSettingsSaved();

    // The list as its add, modify and query dialogs write it.
    bool appendRecord(DbScope &scope, const RecordSet &record, QString *errorText) override;
    bool rewriteRow(int row, DbScope &scope, const RecordSet &record, QString *errorText) override;

    void queryEnded() override;

    const ListWindowDescriptor &descriptor() const { return m_descriptor; }

    // The row last reported by the grid's current-cell notification; 0 (the
    // header row) or a row past the last one means nothing is chosen.
    int CurrentRow = 0;

    QFrame *Frame1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *command3 = nullptr;
    QPushButton *command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    // The descriptor's further button, or null.
    QPushButton *extraButton = nullptr;
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    sheet::SheetGrid *Grid1 = nullptr;
    QFrame *Frame2 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    WaitPicture *picLOAD = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createButtons();
    void createListAndCount();
    void connectActions();
    // The chosen row's record code, or empty when nothing is chosen.
    QString chosenCode() const;
    void layOutContainers();
    void rowsChanged(ListRowsChange change);

    ListWindowDescriptor m_descriptor;
    KeyPreview *m_keys;
};
