#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "designs/loadedrecord.h"
#include "designs/ownerlist.h"

class FieldOrder;
class KeyPreview;
class ParameterLabel;
class QLabel;
class QLineEdit;
class QPushButton;
struct CategoryTable;

// What one category dialog sets for itself. Index 0 is the leaf, 1 the
// middle level, 2 the top level.
struct CategoryDialogDescriptor
{
    QString name;      // objectName, "Form1006"
    QString caption;   // "原料类别添加"
    // Adds a row, or changes the row the opener names in Lab_code.
    bool modifies = false;
    const CategoryTable *table = nullptr;
    std::array<QString, 3> labels;          // "原料分类:", "父 分 类:", "爷 分 类:"
    std::array<QString, 3> blankMessages;   // "原料类别不允许为空!", ...
    // A leaf name that another row has, on modify (the add says
    // "分类名称[" + name + "]已存在！").
    QString duplicateOnModify;
    QString note;      // the text of Label1
    // The leaf caption of the small picture of the three levels; empty: no picture.
    QString pictureLeaf;
    // The list the dialog writes its result into.
    std::function<OwnerList *()> owner;
    // Shown when the modify finds its row gone.
    QString modifyMissing = QStringLiteral("该记录已不存在，未保存，请重新操作！");
};

// The add or modify dialog of a category table: three name boxes (leaf,
// middle, top), 保存(F12) and 关闭(Esc). A save refuses blank names and a
// leaf name that another row already has, writes the row and the owner's
// list row. The add stays open for the next leaf; the modify closes.
class CategoryDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CategoryDialog(CategoryDialogDescriptor descriptor);

    void load();

    void Command1_Click();  // 保存(F12)
    void Command2_Click();  // 关闭(Esc)

    // For the modify dialog: the row as the opener read it. The save writes
    // only while the stored row still holds these values.
    void setLoadedRecord(const RecordSet &record);

    std::array<QLineEdit *, 3> Text;
    std::array<QLabel *, 3> Lab;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label1;
    QWidget *Picture2 = nullptr;          // the level picture, add only
    // Written by the opener of a modify dialog; null on the add dialog.
    ParameterLabel *Lab_code = nullptr;
    ParameterLabel *Lab_row = nullptr;
    ParameterLabel *Lab_name = nullptr;

private:
    bool checkBlanks();
    void saveNew();
    void saveChange();

    CategoryDialogDescriptor m_descriptor;
    KeyPreview *m_keys;
    FieldOrder *m_fields;
    LoadedRecord m_loaded;
};
