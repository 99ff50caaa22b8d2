#pragma once

#include "formulas/formulasave.h"
#include "platform/reentryguard.h"

#include <QString>
#include <QWidget>

#include <array>

class KeyPreview;
class FieldOrder;
class LoadTimer;
class NumberBox;
class ParameterLabel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class WaitPicture;
namespace sheet { class SheetGrid; }

// 产品配方修改: the formula of one product: its standard slab weight and
// volume with their units, its process text, and its lines, one raw
// material each with its share in percent, edited in place in the grid.
// The product and its lines are read 500 ms after Lab_code names a product
// (and after 刷新); the save writes the header and every line in one
// transaction, to the product that was read.
class Form3003 final : public QWidget
{
    Q_OBJECT
public:
    static const QString NumberCaption;   // "序号"
    static const QString PercentCaption;  // "原料用量(%)"

    Form3003();

    // Lays the grid out, fills the unit boxes and arms the timer.
    void load();

    void Command1_Click();  // 配方保存(F12)
    void command3_Click();  // 清空(F7)
    void Command2_Click();  // 添加原料(F6)
    void command4_Click();  // 删除原料(F8)
    void Command6_Click();  // 刷新(F5)
    void Command5_Click();  // 关闭(Esc)

    // The data row whose hidden column 1 holds the line code, or 0.
    int rowOfLine(const QString &code) const;
    // The product whose values the editor shows and saves.
    const QString &loadedProduct() const { return m_records.product; }

    QFrame *Frame1;
    QPushButton *Command1;
    QPushButton *command3;
    QPushButton *Command2;
    QPushButton *command4;
    QPushButton *Command6;
    QPushButton *Command5;
    QFrame *Frame3;                    // the header band
    std::array<QLineEdit *, 5> Text{};
    QComboBox *Combo1;
    QComboBox *Combo2;
    QLabel *Label3;                    // "制作工艺及方法"
    QPlainTextEdit *Text2;
    sheet::SheetGrid *Grid1;
    QFrame *Frame2;                    // the total band
    QLineEdit *Text1;
    QFrame *Picture1;
    QLabel *Label1;
    ParameterLabel *Lab_code;
    WaitPicture *picLOAD;
    LoadTimer *Timer1 = nullptr;

    // The grid row last reported by the grid; 0 while none is chosen.
    int CurrentRow = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createHeader();
    void createGridAndBands();
    void connectActions();
    void loadFormula();
    void showProduct(const class RecordSet &product);
    void percentChanged(int row, int col);
    void showTotal();
    int percentColumn() const;
    // Runs a command unless the load or another command is under way.
    template<class F> void guarded(F &&command);
    void save();
    void addLine();
    void deleteLine();
    void clearLines();
    void layOut();

    KeyPreview *m_keys;
    FieldOrder *m_fields;
    ReentryGuard m_guard;
    // The product read by the last load, and what it and each line held
    // when read or last saved.
    FormulaRecords m_records;
};
