#pragma once

#include <QDialog>
#include <QHash>
#include <QPointF>
#include <QSet>

#include "designs/loadedrecord.h"

class KeyPreview;
class LoadTimer;
class QFrame;
class QLabel;
class QPushButton;
class WaitPicture;
namespace sheet { class SheetGrid; }

// What one in-grid code list sets for itself: a table of a record code, a
// sequence text (序号) and a name, shown in grid columns 0 (hidden), 1 and 2.
struct CodeListDescriptor
{
    QString name;        // objectName, "Form1009"
    QString caption;     // "计量单位"
    QString table;       // "jldw_table"
    QString codeColumn;  // "jldw_code"
    QString idColumn;    // "jldw_id", the list order
    QString nameColumn;  // "jldw_name"
    QString nameHeader;  // the header of grid column 2, "计量单位"
    QString note;        // the text of Label1
    bool modal = true;   // false: a separate window beside the others
    double clientWidth = 6930;
    // Where the containers sit, in twips.
    QPointF frame1{45, -30};
    QPointF grid{45, 645};
    QPointF frame2{-30, 4965};
    QPointF picture1{0, 5085};
    QPointF picLoad{998, 2775};
};

// The table <prefix>_table with <prefix>_code, _id and _name, its grid
// column 2 headed `nameHeader` and the note naming it.
CodeListDescriptor CodeListOfPrefix(const QString &prefix, const QString &nameHeader);

// A short reference list edited in its own grid: 添加(F6) stores a blank
// record and opens the grid for typing, 修改(F7) opens it, 保存(F12) writes
// every row back in one transaction and closes, 删除(F8) removes the chosen
// record at once, 关闭(Esc) closes (asking to save while editing). The list
// is loaded once, 500 ms after the window opens.
//
// Records this opening's 添加 stored and no 保存 has written are removed
// again when the window closes, so a list left unsaved gains no blank rows.
class CodeListWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CodeListWindow(CodeListDescriptor descriptor);

    void load();

    void Command1_Click();  // 添加(F6)
    void Command2_Click();  // 修改(F7)
    void command3_Click();  // 删除(F8)
    // 保存(F12). True when the window closed after writing every row.
    bool command4_Click();
    void Command5_Click();  // 关闭

    const CodeListDescriptor &descriptor() const { return m_descriptor; }
    bool isEditing() const;

    QFrame *Frame1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *command4;
    QPushButton *command3;
    QPushButton *Command5;
    sheet::SheetGrid *Grid1;
    QFrame *Frame2;
    QFrame *Picture1;
    QLabel *Label1;
    WaitPicture *picLOAD;
    LoadTimer *Timer1 = nullptr;

    // The row the grid reports as current; 0 while none is chosen.
    int CurrentRow = 0;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fill();
    void setEditing(bool editing);
    // Writes every grid row to its record in one transaction; false, with
    // the failure shown and nothing written, when any row fails.
    bool writeRows();
    void removeUnsavedAdds();

    CodeListDescriptor m_descriptor;
    KeyPreview *m_keys;
    // The rows as loaded, by code, so that a save refuses to overwrite a
    // record another user changed since.
    QHash<QString, LoadedRecord> m_loaded;
    // Codes stored by this opening's 添加 and not yet saved.
    QSet<QString> m_unsavedAdds;
};
