#pragma once

#include "designs/ownerlist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class KeyPreview;
class ListWindow;
class QComboBox;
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

// One button of the bar, with the key that presses it from any focus.
struct ListButton
{
    QString name;       // objectName, "Command7"
    QString caption;    // "导出打印(F9)"
    double left = 0;    // twips, within the bar
    double width = 1170;
    int key = 0;        // Qt::Key; 0: none
    std::function<void(ListWindow &)> action;
};

// One caption and box of the totals band under the list, optionally with a
// drop-down of units after the box. Geometry in twips, within the band.
struct ListTotalBox
{
    QString labelName;  // "Label3"
    QString caption;    // "押金合计"
    double labelLeft = 0;
    QString boxName;    // "Text2"
    double boxLeft = 0;
    double boxWidth = 1200;
    double boxHeight = 315;
    QString unitName;   // "Combo1"; empty: no unit box
    QStringList units;
    // The unit shown on opening, read when the window is built.
    std::function<QString()> unitText;
    double unitLeft = 0;
    double unitWidth = 1100;

    static ListTotalBox box(QString labelName, QString caption, double labelLeft, QString boxName,
                            double boxLeft, double boxWidth = 1200, double boxHeight = 315)
    {
        ListTotalBox t;
        t.labelName = std::move(labelName);
        t.caption = std::move(caption);
        t.labelLeft = labelLeft;
        t.boxName = std::move(boxName);
        t.boxLeft = boxLeft;
        t.boxWidth = boxWidth;
        t.boxHeight = boxHeight;
        return t;
    }
    ListTotalBox withUnit(QString name, QStringList entries, std::function<QString()> shown, double left,
                          double width = 1100) const
    {
        ListTotalBox t = *this;
        t.unitName = std::move(name);
        t.units = std::move(entries);
        t.unitText = std::move(shown);
        t.unitLeft = left;
        t.unitWidth = width;
        return t;
    }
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
    // The bar's buttons from left to right, also the tab order; empty: the
    // standard six (standardButtons()). The separator lines sit at `dividers`.
    QList<ListButton> buttons;
    QList<double> dividers = {3795, 6375};
    // The totals band; empty: the count box 数量 (Label2, Text1).
    QList<ListTotalBox> totals;
    // The band's box a query and a delete write the row count into; empty:
    // the list shows no count.
    QString countBox = QStringLiteral("Text1");
    // Run whenever the rows change: the first layout, a delete, a dialog's
    // save, any query run (also a failed one), the column settings' rerun.
    std::function<void(ListWindow &, ListRowsChange)> rowsChanged;
};

// The record list window: a button bar (by default 新增 修改 删除 | 查询
// 表格 | 关闭, F6 F7 F8 F3 F2 Esc), the grid laid out from the column
// settings, a totals band (by default the count box), a note panel and the
// wait picture the query dialog shows. It shows
// no record of its own: the add, modify and query dialogs write its rows;
// modify reads the chosen record again, delete asks first.
class ListWindow : public QWidget, public OwnerList
{
    Q_OBJECT
public:
    explicit ListWindow(ListWindowDescriptor descriptor);

    // Lays the columns out; the list starts empty.
    void load();

    // 新增(F6) 修改(F7) 删除(F8) 查询(F3) 表格(F2) 关闭(Esc) at their places.
    static QList<ListButton> standardButtons();
    // The close button every bar ends with, at `left`.
    static ListButton closeButton(double left);
    static ListButton settingsButton(double left);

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

    // The bar's button, the band's box, caption or unit box by objectName;
    // null when the descriptor has none of that name.
    QPushButton *button(const QString &name) const;
    QLineEdit *totalBox(const QString &name) const;
    QLabel *totalLabel(const QString &name) const;
    QComboBox *unitBox(const QString &name) const;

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
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    sheet::SheetGrid *Grid1 = nullptr;
    QFrame *Frame2 = nullptr;
    // The band's Label2 and Text1 when it has them (the count box by default).
    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    WaitPicture *picLOAD = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createButtons();
    void createTotals();
    void createListAndCount();
    void connectActions();
    // The chosen row's record code, or empty when nothing is chosen.
    QString chosenCode() const;
    void layOutContainers();
    void rowsChanged(ListRowsChange change);

    ListWindowDescriptor m_descriptor;
    KeyPreview *m_keys;
    QList<QPushButton *> m_buttons;
    QList<QWidget *> m_bandControls;
};
