#pragma once

#include "designs/ownerlist.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class FieldOrder;
class ParameterLabel;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
namespace sheet { class SheetGrid; }

// 采购入库: one new purchase receipt. 100 ms after it opens as a new
// document ("新单据" in Combo4) it reserves the day's next number with a
// placeholder header; its lines come from the line dialogs, which keep
// each as a working row of ls_cgrk_table; the save stores header and
// lines in one transaction and starts the next receipt.
class Form2001 final : public QWidget, public OwnerList
{
    Q_OBJECT
public:
    Form2001();

    void load();

    void Command1_Click();   // 保存()
    void Command6_Click();   // 关闭()
    void Command7_Click();   // ..
    void Command8_Click();   // 新增()
    void Command9_Click();   // 修改()
    void Command10_Click();  // 删除()
    void Command12_Click();  // 表格()
    void Timer1_Timer();

    // The line dialogs' writes: a saved working row into the grid, then the
    // receipt total.
    bool appendRecord(DbScope &scope, const RecordSet &record, QString *errorText) override;
    bool rewriteRow(int row, DbScope &scope, const RecordSet &record, QString *errorText) override;

    // Lays the grid out again and writes the window's lines back into it.
    void layOutLines();
    // The working rows of this window's lines, in grid order.
    const QStringList &lineCodes() const { return m_lineCodes; }

    int CurrentRow = 0;

    QFrame *Frame1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command6 = nullptr;
    QComboBox *Combo4 = nullptr;
    ParameterLabel *Lab_code = nullptr;
    ParameterLabel *Lab_stcode = nullptr;
    QTimer *Timer1 = nullptr;

    QFrame *Frame2 = nullptr;
    QList<QLabel *> Lab;
    QList<QLineEdit *> Text;
    QList<QDateEdit *> DT;
    QList<QComboBox *> Combo;
    QPushButton *Command7 = nullptr;

    QFrame *Frame3 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Command9 = nullptr;
    QPushButton *Command10 = nullptr;
    QPushButton *Command12 = nullptr;
    sheet::SheetGrid *Grid1 = nullptr;

    QFrame *Frame4 = nullptr;
    QLineEdit *Text1 = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *Label1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTopBar();
    void createHeader();
    void createLines();
    void connectActions();
    void layOut();
    void startReceipt();
    void Lab_code_Change();
    void retotal();
    void openSupplierPicker(int box, const QString &typed);

    FieldOrder *m_fields;
    QStringList m_lineCodes;
    bool m_unloaded = false;
};

// Lays the open Form2001 out from its column settings, keeping its lines.
void FrmInit2001();
