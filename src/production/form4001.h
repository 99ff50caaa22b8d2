#pragma once

#include "production/orderview.h"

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
class QTimer;
class WaitPicture;
namespace sheet { class SheetGrid; }

// 生产指令单: a new production order. Its number is reserved with a
// placeholder header row 100 ms after it opens (when an opener has written
// "新单据" into Combo4); the product comes from the picker, the material
// lines from the product's formula and the tasks' weight total; the save
// stores the whole order in one transaction.
class Form4001 final : public QWidget
{
    Q_OBJECT
public:
    Form4001();

    void load();

    void Command1_Click();   // 指令单保存(F12)
    void Command2_Click();   // 清空(F7)
    void Command5_Click();   // 关闭(Esc)
    void Command8_Click();   // 刷新配方(F5)
    void Command9_Click();   // 生产任务添加(F6)
    void Command10_Click();  // 普通单据查看(F9)
    void Command11_Click();  // 生产任务删除(F8)
    void Command12_Click();  // 图形单据查看(F10)
    void Timer1_Timer();

    // The task hook: appends a task row of fourteen texts and retotals.
    void AddTask(const QStringList &cells);

    OrderView &view() { return m_view; }

    // The task grid row last reported by its current-cell notification.
    int SelectedTaskRow = 0;

    QFrame *Frame1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command10 = nullptr;
    QPushButton *Command12 = nullptr;
    QPushButton *Command5 = nullptr;
    QComboBox *Combo4 = nullptr;
    ParameterLabel *scd_code = nullptr;
    QTimer *Timer1 = nullptr;

    QFrame *Frame2 = nullptr;
    QList<QLineEdit *> Text;
    QList<QDateEdit *> DT;
    QList<QComboBox *> Combo;
    ParameterLabel *Lab_code = nullptr;

    QFrame *Frame3 = nullptr;
    QPushButton *Command9 = nullptr;
    QPushButton *Command11 = nullptr;
    QPushButton *Command2 = nullptr;
    sheet::SheetGrid *Grid1 = nullptr;

    QFrame *Frame4 = nullptr;
    QLineEdit *Text1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QComboBox *Combo2 = nullptr;

    QFrame *Frame5 = nullptr;
    QPushButton *Command8 = nullptr;
    QTabWidget *SSTab1 = nullptr;
    sheet::SheetGrid *Grid2 = nullptr;
    QPlainTextEdit *txt_zzgy = nullptr;

    QFrame *Frame6 = nullptr;
    QLineEdit *Text3 = nullptr;
    QComboBox *Combo3 = nullptr;

    QFrame *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;
    WaitPicture *picLOAD = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTopBar();
    void createHeader();
    void createTasks();
    void createFormula();
    void createNotes();
    void connectActions();
    void layOut();
    void loadWorkshops();
    void productBoxChanged(const QString &text);
    void Lab_code_Change();
    void Text2_Change();
    void resetForNextOrder();

    OrderView m_view;
    KeyPreview *m_keys;
    FieldOrder *m_fields;
    // The product load writes the product boxes; that is not the user
    // emptying them.
    bool m_loadingProduct = false;
    bool m_clearingProduct = false;
    // Several writes of Text2 that need only one fill afterwards.
    bool m_fillHeld = false;
    bool m_unloaded = false;
};

// Lays out the open Form4001's task and material grids from their column
// settings; does nothing when the window is not open.
void FrmInit4001();
