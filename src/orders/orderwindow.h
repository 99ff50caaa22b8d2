#pragma once

#include "orders/orderview.h"

#include <QList>
#include <QWidget>

class FieldOrder;
class KeyPreview;
class ParameterLabel;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class WaitPicture;
namespace sheet { class SheetGrid; }

// What sets one order window apart from the other on the shared layout.
struct OrderWindowConfig
{
    QString name;        // objectName, "Form4001"
    QString title;       // caption, blanks included
    QString note;        // the red note line
    QString secondNote;  // a second red line under it; empty: none
    // The product boxes take typing (the picker) or are locked.
    bool productTyped = true;
    // 清空(F7) beside the task buttons and 刷新配方(F5) above the tabs.
    bool entryButtons = true;
    // Which column changes of the two grids the settings tables store.
    bool storesTaskWidths = true;
    bool storesMaterialColumns = true;
};

// The layout both order windows share: the button bar (save, the two sheets,
// close), the header band, the task grid with its buttons and totals, the
// formula and process tabs with the raw-material total, the note band and
// the wait picture; the layout rule on resize; the workshop list; the
// buttons both windows have, with their keys, connected to what each
// window does.
class OrderWindow : public QWidget
{
    Q_OBJECT
public:
    explicit OrderWindow(const OrderWindowConfig &config);

    OrderView &view() { return m_view; }

    // Lays out the task and material grids from their column settings; a
    // failure is shown.
    void loadGridLayouts();

    virtual void Command1_Click() = 0;   // 指令单保存(F12)
    virtual void Command5_Click() = 0;   // 关闭(Esc)
    virtual void Command9_Click() = 0;   // 生产任务添加(F6)
    virtual void Command10_Click() = 0;  // 普通单据查看(F9)
    virtual void Command11_Click() = 0;  // 生产任务删除(F8)
    virtual void Command12_Click() = 0;  // 图形单据查看(F10)

    // The task grid row last reported by its current-cell notification.
    int SelectedTaskRow = 0;

    QFrame *Frame1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command10 = nullptr;
    QPushButton *Command12 = nullptr;
    QPushButton *Command5 = nullptr;
    ParameterLabel *scd_code = nullptr;

    QFrame *Frame2 = nullptr;
    QList<QLineEdit *> Text;
    QList<QDateEdit *> DT;
    QList<QComboBox *> Combo;
    ParameterLabel *Lab_code = nullptr;

    QFrame *Frame3 = nullptr;
    QPushButton *Command9 = nullptr;
    QPushButton *Command11 = nullptr;
    QPushButton *Command2 = nullptr;   // null without the entry buttons
    sheet::SheetGrid *Grid1 = nullptr;

    QFrame *Frame4 = nullptr;
    QLineEdit *Text1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QComboBox *Combo2 = nullptr;

    QFrame *Frame5 = nullptr;
    QPushButton *Command8 = nullptr;   // null without the entry buttons
    QTabWidget *SSTab1 = nullptr;
    sheet::SheetGrid *Grid2 = nullptr;
    QPlainTextEdit *txt_zzgy = nullptr;

    QFrame *Frame6 = nullptr;
    QLineEdit *Text3 = nullptr;
    QComboBox *Combo3 = nullptr;

    QFrame *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;          // null without a second note
    WaitPicture *picLOAD = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Fills the workshop list from sccj_table; a failure is shown and the
    // workshop can still be typed.
    void loadWorkshops();

    KeyPreview *m_keys;
    FieldOrder *m_fields;
    OrderView m_view;

private:
    void createTopBar();
    void createHeader(const OrderWindowConfig &config);
    void createTasks(const OrderWindowConfig &config);
    void createFormula(const OrderWindowConfig &config);
    void createNotes(const OrderWindowConfig &config);
    void connectSharedActions();
    void layOut();
};
