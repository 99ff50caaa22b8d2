#pragma once

#include "platform/reentryguard.h"
#include "tasks/stylecatalogueowner.h"

#include <QDialog>
#include <QList>

#include <functional>

class FieldOrder;
class KeyPreview;
class LoadTimer;
class ParameterLabel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SlabPicture;
class WaitPicture;
namespace sheet { class SheetGrid; }

// 选取样式: the modal window through which tasks enter an order. It keeps
// the style catalogue (categories, volume styles with pictures, size styles
// of "方形"), the customer and the slab's dimensions; the task adders are
// hooks its opener's side fills.
class Form4002 final : public QDialog, public StyleCatalogueOwner
{
    Q_OBJECT

public:
    // The task adders. Command6 runs on "添 加(F6)" and F6; the double
    // clicks run only on a style row of their list, with that row.
    struct Hooks
    {
        std::function<void(Form4002 &)> Command6;
        std::function<void(Form4002 &, int row)> Grid1_DblClick;
        std::function<void(Form4002 &, int row)> Grid2_DblClick;
    };
    // The hooks every window made from now on starts with.
    static void setDefaultHooks(Hooks hooks);
    Hooks hooks;

    Form4002();
    void load();

    void Command1_Click();   // 新增() category
    void Command2_Click();   // 删除() category
    void command3_Click();   // 新增() volume style
    void Command8_Click();   // 新增() size style
    void command4_Click();   // 删除() volume style
    void Command7_Click();   // 删除() size style
    void Command5_Click();   // 取消(Esc)
    void Command6_Click();   // 添 加(F6)
    void Grid1_Click();
    void Grid1_DblClick();
    void Grid2_DblClick();
    void Image1_Click();
    // The category choice of a click or of Enter in the tree.
    void TreeView1_NodeClick();

    // The category of the last choice; empty before the first.
    const QString &keptCategory() const { return m_category; }
    // Whether the size-style layout ("方形") is shown.
    bool showsSizeStyles() const;
    QString productCode() const;
    QString callerTag() const;
    // The remembered row when it names a style row of its list, else 0.
    int chosenVolumeStyleRow() const;
    int chosenSizeStyleRow() const;
    // Copies a size style's length, width and height into Text(0) to Text(2).
    void copySizeStyle(int row);

    void appendCategoryNode(const StyleCatalogue::Category &category) override;
    void appendVolumeStyleRow(const StyleCatalogue::Style &style) override;
    void appendSizeStyleRow(const StyleCatalogue::Style &style) override;

    int Grid1Row = 0;
    int Grid2Row = 0;

    QFrame *Frame4 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command5 = nullptr;
    ParameterLabel *cp_code = nullptr;
    ParameterLabel *Label14 = nullptr;
    ParameterLabel *Lab_code = nullptr;
    // Text(0) to Text(2) the slab's dimensions, Text(3) and Text(4) the
    // customer, Text(5) the slab's volume.
    QList<QLineEdit *> Text;

    QTreeWidget *TreeView1 = nullptr;
    sheet::SheetGrid *Grid1 = nullptr;
    sheet::SheetGrid *Grid2 = nullptr;

    QFrame *Frame2 = nullptr;
    SlabPicture *Picture1 = nullptr;
    QPushButton *Command6 = nullptr;
    QFrame *Frame3 = nullptr;
    QLabel *Image1 = nullptr;

    QFrame *Frame1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *command3 = nullptr;
    QPushButton *Command7 = nullptr;
    QPushButton *command4 = nullptr;

    WaitPicture *picLOAD = nullptr;
    LoadTimer *Timer1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createCustomer();
    void createLists();
    void createSlabPanel();
    void createPicturePanel();
    void createButtons();
    void connectActions();
    void Timer1_Timer();
    void choose(bool byEnter);
    void showLayout(bool sizeStyles);
    void deleteStyle(sheet::SheetGrid *grid, int row, int firstRow);
    void showPicture(const QString &storedPath);
    void Lab_code_Change();
    void Text_Change(int index);
    bool customerKey(QLineEdit *box, QKeyEvent *key);

    KeyPreview *m_keys;
    FieldOrder *m_fields;
    QString m_category;
    ReentryGuard m_choosing;
    // A choice that arrived while the tree or a list was loading.
    bool m_choiceHeld = false;
    bool m_heldByEnter = false;
    // The customer load writes the boxes; that is not the user emptying them.
    bool m_loadingCustomer = false;
    bool m_clearingCustomer = false;
};
