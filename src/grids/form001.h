#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class KeyPreview;
class ParameterLabel;
class QLabel;
class QLineEdit;
namespace sheet { class SheetGrid; }

// The opener's candidate statement, complete but for its one parameter: the
// pattern of its final LIKE (see PickerStatement), and the opener's hidden
// code label, into which a pick writes the chosen record's code.
inline QString PickerSqlPrefix;
inline QPointer<ParameterLabel> PickerTarget;

// A candidate statement over `table`: one text `Item` per record, its code,
// the searched column's value and its name joined by tabs, for the records
// whose searched column is LIKE the bound pattern, with "!" as the escape
// character of the pattern, ordered by the searched column and the code. A
// missing value shows as an empty piece. The
// names are the opener's own column names.
QString PickerStatement(const QString &table, const QString &codeColumn,
                        const QString &searchedColumn, const QString &nameColumn);

// The record picker: a borderless pop-up that lists the records whose
// number or pinyin code contains the search text, and hands the chosen
// record's code to the opener's label.
class Form001 final : public QDialog
{
    Q_OBJECT
public:
    Form001();

    void load();

    // The picker protocol of an opener's box: true when the typed text of a
    // key opens the picker (one digit or ASCII letter). Then open() places
    // the picker below `box` of `openerWindow`, searches `typed` and runs
    // modally; the opener discards the key, so it never reaches the box.
    static bool opensFor(const QString &typed);
    static void open(QWidget *openerWindow, QWidget *box, bool numberBox, const QString &statement,
                     ParameterLabel *target, const QString &typed);

    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *Text;
    sheet::SheetGrid *Grid1;
    int CurrentRow = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createLayout();
    void createGrid();
    void connectSearch();
    void search(const QString &text);
    void highlight(int row);
    void pick();

    KeyPreview *m_keys;
};
