#pragma once

#include "designs/loadedrecord.h"
#include "designs/ownerlist.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class DbScope;
class FieldOrder;
class KeyPreview;
class ParameterLabel;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordDialog;
class RecordSet;
struct GridSettingsTable;
struct TableDef;

// One rule of a choice list rebuilt each time it opens: when the box of the
// field `whenFilled` holds a text (or always, when it is empty), the items
// are the distinct list values of the rows whose `matchColumn` equals that
// text. The first rule that applies counts.
struct ChoiceRule
{
    QString whenFilled;    // "kh_dq", a column of another field of the dialog
    QString matchColumn;   // "dq_dname", a column of the field's listTable
};

// A text box whose typed digit or ASCII letter opens the record picker
// over `table` (the typed key goes to the picker's search, never into the
// box); the pick's code goes into the dialog's PickLabel.
struct RecordPicker
{
    QString table;           // "ylsx_table"
    QString codeColumn;      // "ylsx_code"
    QString searchedColumn;  // "ylsx_id" or "ylsx_pym"
    QString nameColumn;      // "ylsx_name"
    bool numberMode = false; // the picker's caption says it searches numbers
};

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
    bool date = false;       // a DT date picker (no check box); otherwise as `choice` says
    int box = 0;             // index into Text, Combo or DT
    // A number box: normalised and shown in this shared format when the
    // focus leaves it. Read at that moment, so the places loaded at
    // start-up apply.
    const QString *format = nullptr;
    QString initialText;     // "0.00", "0"
    // A choice box's list: `listColumn` of every row of `listTable`, in the
    // order the database returns them. Program text, never user input.
    QString listTable;       // "dq_table"
    QString listColumn;      // "dq_cname"
    // A choice box with fixed words instead of a table.
    QStringList words;
    // Rules of a list rebuilt from `listTable` each time it opens, ordered
    // by name; the box keeps its text. Empty: the list is filled once.
    QList<ChoiceRule> dropDownRules;
    // A date picker's date when the dialog opens; unset: today.
    QDate startDate;
    // Runs on Enter in the field, before the focus moves on.
    std::function<void(RecordDialog &)> onEnter;
    // A text box's typed key (its text, one character or none); true takes
    // the key, so it never reaches the box (a picker it opened).
    std::function<bool(RecordDialog &, QLineEdit *box, const QString &typed)> onKeyPress;
    // A number box: runs once the box has been left and normalised.
    std::function<void(RecordDialog &)> onLeave;
    // A text box that opens the record picker; empty table: none.
    RecordPicker picker;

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
    static RecordField fixedList(QString column, int label, QString caption, int box,
                                 QStringList words)
    {
        RecordField f = text(std::move(column), label, std::move(caption), box);
        f.choice = true;
        f.words = std::move(words);
        return f;
    }
    static RecordField dropDown(QString column, int label, QString caption, int box,
                                QString listTable, QString listColumn, QList<ChoiceRule> rules)
    {
        RecordField f = list(std::move(column), label, std::move(caption), box,
                             std::move(listTable), std::move(listColumn));
        f.dropDownRules = std::move(rules);
        return f;
    }
    static RecordField datePicker(QString column, int label, QString caption, int box,
                                  QDate startDate)
    {
        RecordField f = text(std::move(column), label, std::move(caption), box);
        f.date = true;
        f.startDate = startDate;
        return f;
    }
};

// A label of fixed text that no settings row captions, right of a field's
// box ("%" after a discount).
struct RecordFixedLabel
{
    int label = 0;        // index into Lab
    QString text;
    QString besideColumn; // the field whose box it follows
    double pointSize = 12;
    bool bold = true;
};

// A column that only the insert writes, with its value taken at the save
// (a start value, a default unit from the settings).
struct RecordInsertValue
{
    QString column;
    std::function<QVariant()> value;
};

// A hidden label that a picker writes a record key into (the dialog's
// PickerTarget). Each write runs `changed`; the save stores the text in
// `column`.
struct RecordKeyLabel
{
    QString name;     // objectName, "Lab_code"
    QString column;   // "ybjl_khcode"
    std::function<void(RecordDialog &, const QString &)> changed;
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
    // Layout of the fields, in twips: box width and row-to-row step.
    int boxWidth = 4200;
    int rowStep = 555;
    QList<RecordFixedLabel> fixedLabels;
    // Tab order after the last field: 关闭 before 保存, or 保存 first.
    bool closeFirstInTabOrder = true;
    QList<RecordInsertValue> insertValues;
    QList<RecordKeyLabel> keyLabels;
    // The list the saved record is written into.
    std::function<OwnerList *()> owner;
    // The button captions, and whether F12 saves and Esc closes.
    QString saveCaption = QStringLiteral("保存(F12)");
    QString closeCaption = QStringLiteral("关闭(Esc)");
    bool keyMap = true;
    // After a save the focus stays on 保存 and the update kind stays open
    // (instead of the focus going to the first field, or closing).
    bool staysOnSave = false;
    // The update kind's label of the record code.
    QString codeLabelName = QStringLiteral("Lab_code");
    // A pick from a field's picker, its code just written into PickLabel.
    std::function<void(RecordDialog &, const QString &code)> onPicked;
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
    std::vector<QDateEdit *> DT;
    std::vector<QLabel *> Lab;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label1 = nullptr;
    // The update kind's parameters, written by the list before it shows
    // the dialog; null for the insert kind.
    ParameterLabel *Lab_code = nullptr;
    ParameterLabel *Lab_row = nullptr;
    // The picker's target when a field has a picker ("Lab_code"), shown
    // left above the fields; empty until the first pick.
    ParameterLabel *PickLabel = nullptr;

    const RecordDialogDescriptor &descriptor() const { return m_descriptor; }

    // The text of the box that edits `column`, and writing it (for the
    // fields' hooks); empty and nothing for a column no field edits.
    QString fieldText(const QString &column) const;
    void setFieldText(const QString &column, const QString &text);
    // The key label of that name, or null.
    ParameterLabel *keyLabel(const QString &name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPickLabel();
    QWidget *createBox(const RecordField &field);
    void createFields();
    void createNote();
    QString boxText(const RecordField &field) const;
    QVariant boxValue(const RecordField &field) const;
    const RecordField *fieldOf(const QString &column) const;
    void rebuildList(const RecordField &field);
    void createFixedLabels();
    bool setFields(RecordSet &record);
    bool insertRecord();
    bool updateRecord();
    bool numbersAreValid();
    const TableDef &dataTable() const;

    RecordDialogDescriptor m_descriptor;
    KeyPreview *m_keys = nullptr;
    FieldOrder *m_order = nullptr;
    LoadedRecord m_loaded;
    std::vector<ParameterLabel *> m_keyLabels;
    int m_height = 0;   // twips, from the rows of the fields
};
