#pragma once

#include "designs/loadedrecord.h"
#include "designs/ownerlist.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class DbScope;
class FieldOrder;
class KeyPreview;
class ParameterLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordSet;
struct GridSettingsTable;
struct TableDef;

// One field of an edit dialog: a column of the data table, the box that
// edits it and the label that shows its caption. Fields are listed in their
// Enter order; the first `leftRows` fill the left column of the layout, the
// rest the right one.
struct RecordField
{
    QString column;          // "ylsx_id"
    int label = 0;           // index into Lab, as the settings' <t>_grid_label
    QString caption;         // the label's own caption until the load replaces it
    bool choice = false;     // a Combo box; otherwise a Text box
    int box = 0;             // index into Text or Combo
    // A number box: normalised and shown in this shared format when the
    // focus leaves it. Read at that moment, so the places loaded at
    // start-up apply.
    const QString *format = nullptr;
    QString initialText;     // "0.00", "0"
    // A choice box's list: `listColumn` of every row of `listTable`, in the
    // order the database returns them. Program text, never user input.
    QString listTable;       // "dq_table"
    QString listColumn;      // "dq_cname"

    static RecordField text(QString column, int label, QString caption, int box)
    {
        RecordField f;
        f.column = std::move(column);
        f.label = label;
        f.caption = std::move(caption);
        f.box = box;
        return f;
    }
    static RecordField number(QString column, int label, QString caption, int box,
                              const QString *format, QString initialText)
    {
        RecordField f = text(std::move(column), label, std::move(caption), box);
        f.format = format;
        f.initialText = std::move(initialText);
        return f;
    }
    static RecordField list(QString column, int label, QString caption, int box,
                            QString listTable, QString listColumn)
    {
        RecordField f = text(std::move(column), label, std::move(caption), box);
        f.choice = true;
        f.listTable = std::move(listTable);
        f.listColumn = std::move(listColumn);
        return f;
    }
};

// A column that only the insert writes, with its value taken at the save
// (a start value, a default unit from the settings).
struct RecordInsertValue
{
    QString column;
    std::function<QVariant()> value;
};

// What one add or modify dialog of the edit-dialog design sets for itself.
struct RecordDialogDescriptor
{
    enum class Save { Insert, Update };

    QString name;        // objectName, "Form1002"
    QString caption;     // "原料属性添加"
    QString note;        // the red note at the bottom
    Save save = Save::Insert;
    QString dataTable;   // "ylsx_table"
    QString keyColumn;   // "ylsx_code"
    QString pinyinColumn;  // "ylsx_pym", the pinyin code of `pinyinSource`
    QString pinyinSource;  // "ylsx_name"
    // The settings table whose rows give the label captions and the list
    // columns of each field.
    const GridSettingsTable *settings = nullptr;
    QList<RecordField> fields;   // in Enter order
    int leftRows = 9;
    int labels = 18;             // size of Lab
    // Tab order after the last field: 关闭 before 保存, or 保存 first.
    bool closeFirstInTabOrder = true;
    QList<RecordInsertValue> insertValues;
    // The list the saved record is written into.
    std::function<OwnerList *()> owner;
};

// The edit dialog: labelled boxes whose captions come from the list's
// column settings, choice lists from reference tables, a fixed Enter order,
// number boxes that normalise themselves when left, F12 saves and Esc
// closes. The insert kind appends each saved record to the owner list and
// stays open; the update kind rewrites the record named by Lab_code and the
// list row named by Lab_row, then closes. Every value reaches the statement
// as a bound parameter.
class RecordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RecordDialog(RecordDialogDescriptor descriptor);

    // Captions from the settings rows, choice lists from their tables.
    void load();

    void Command1_Click();  // 保存(F12)
    void Command2_Click();  // 关闭(Esc)

    // For the update kind: the record as the opener read it. The save writes
    // only while the stored record still holds these values.
    void setLoadedRecord(const RecordSet &record);

    std::vector<QLineEdit *> Text;
    std::vector<QComboBox *> Combo;
    std::vector<QLabel *> Lab;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label1 = nullptr;
    // The update kind's parameters, written by the list before it shows
    // the dialog; null for the insert kind.
    ParameterLabel *Lab_code = nullptr;
    ParameterLabel *Lab_row = nullptr;

    const RecordDialogDescriptor &descriptor() const { return m_descriptor; }

private:
    QWidget *createBox(const RecordField &field);
    void createFields();
    void createNote();
    QString boxText(const RecordField &field) const;
    bool setFields(RecordSet &record);
    bool insertRecord();
    bool updateRecord();
    bool numbersAreValid();
    const TableDef &dataTable() const;

    RecordDialogDescriptor m_descriptor;
    KeyPreview *m_keys = nullptr;
    FieldOrder *m_order = nullptr;
    LoadedRecord m_loaded;
};
