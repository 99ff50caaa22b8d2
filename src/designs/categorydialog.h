#pragma once

#include <QDialog>

#include <QList>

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
class RecordSet;
struct CategoryTable;

// One text box of a category dialog.
struct CategoryDialogField
{
    int box = 0;           // its index in Text (and Lab): "Text(3)"
    QString label;         // "区  号:"
    QString column;        // "dq_id"
    QString blankMessage;  // shown when the box is empty after trimming
    // A text that another row already has in `column` is refused with the
    // message these give for the typed text and the row found; none: any
    // text is accepted.
    std::function<QString(const QString &typed, const RecordSet &found)> duplicateOnAdd;
    std::function<QString(const QString &typed, const RecordSet &found)> duplicateOnModify;
    // On modify the check is left out while the box holds the text the
    // opener wrote into this hidden label ("Lab_name", "Lab_id").
    QString loadedLabel;
};

// "<prefix>" + typed + "]已存在！", the usual clash message.
std::function<QString(const QString &, const RecordSet &)> ClashMessage(const QString &prefix);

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

    // The boxes from top to bottom, which is also their Enter order. Empty:
    // the three category boxes, built from table, labels, blankMessages and
    // duplicateOnModify, the leaf unique.
    QList<CategoryDialogField> fields;
    // The box that has the focus after an add.
    int focusAfterAdd = 0;
    QString addedMessage = QStringLiteral("添加成功!");
    // Client area in twips and the distance between the boxes' tops.
    double clientWidth = 6690;
    double clientHeight = 4515;
    double fieldStep = 500;
    // The labels' and boxes' font family at 10.5 points; empty: the dialog's.
    QString fieldFont;
    // The upper levels of the level picture, above pictureLeaf.
    QStringList pictureLevels = {QStringLiteral("爷分类"), QStringLiteral("父分类")};
};

// The add or modify dialog of a category table: name boxes (by default
// leaf, middle, top), 保存(F12) and 关闭(Esc). A save refuses blank names and
// a unique name that another row already has, writes the row and the
// owner's list row. The add stays open for the next leaf; the modify closes.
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
    // For the modify dialog: writes the record into the boxes and the hidden
    // labels (Lab_row the list row), then takes it as loaded.
    void showRecord(int row, const RecordSet &record);

    // Indexed by each field's box; a box no field names stays null.
    QList<QLineEdit *> Text;
    QList<QLabel *> Lab;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label1;
    QWidget *Picture2 = nullptr;          // the level picture, add only
    // Written by the opener of a modify dialog; null on the add dialog.
    ParameterLabel *Lab_code = nullptr;
    ParameterLabel *Lab_row = nullptr;
    ParameterLabel *Lab_name = nullptr;
    ParameterLabel *Lab_id = nullptr;

    const CategoryDialogDescriptor &descriptor() const { return m_descriptor; }

private:
    bool checkBlanks();
    // False, with the message shown, when a unique box holds a text another
    // row has or the query could not run.
    bool checkUnique(DbScope &scope);
    ParameterLabel *loadedLabel(const QString &name) const;
    void saveNew();
    void saveChange();

    CategoryDialogDescriptor m_descriptor;
    KeyPreview *m_keys;
    FieldOrder *m_fields;
    LoadedRecord m_loaded;
};
