#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "designs/ownerlist.h"
#include "platform/reentryguard.h"

class FieldOrder;
class KeyPreview;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
struct GridSettingsTable;

// Where the value list of one field caption comes from: every row of a
// column of a table in the order returned, the distinct values of a
// column (grouped), or fixed words (listed before a column's rows when
// there are both). Table and column are program text,
// never user input.
struct QueryValueList
{
    QString caption;        // "产地"
    QString table;          // "dq_table"; empty: `words` are the list
    QString column;         // "dq_cname"
    bool grouped = false;   // one entry per distinct value
    QStringList words;

    static QueryValueList fromColumn(QString caption, QString table, QString column)
    {
        return {std::move(caption), std::move(table), std::move(column), false, {}};
    }
    static QueryValueList fromGroupedColumn(QString caption, QString table, QString column)
    {
        return {std::move(caption), std::move(table), std::move(column), true, {}};
    }
    static QueryValueList fromWords(QString caption, QStringList words)
    {
        return {std::move(caption), {}, {}, false, std::move(words)};
    }
    static QueryValueList fromWordsThenColumn(QString caption, QStringList words, QString table, QString column)
    {
        return {std::move(caption), std::move(table), std::move(column), false, std::move(words)};
    }
};

// What one query-condition dialog sets for itself.
struct QueryDialogDescriptor
{
    QString name;      // objectName, "Form1004"
    QString caption;   // "原料属性查询"
    // The settings table whose rows name the fields; its dataTable is the
    // table queried.
    const GridSettingsTable *settings = nullptr;
    QString keyColumn; // "ylsx_code", the first value of every result row
    // The list the dialog refills.
    std::function<OwnerList *()> owner;
    bool modal = true;
    // Kinds that take a number range. Every number and date of the result
    // is turned into text by the dialog itself, the same way on each engine.
    QStringList rangeKinds = {QStringLiteral("money"), QStringLiteral("weight")};
    QList<QueryValueList> valueLists;
    // Both date pickers start here; unset: today.
    std::optional<QDate> startDate = QDate(2011, 1, 15);
    // Condition rows shown (at most MaxRows), and how many of them, from
    // the top, take part in the query.
    int rows = 8;
    int queriedRows = 8;
    // A range bound that is not a number leaves the list's rows and count as
    // they were; otherwise every failed query leaves the list empty.
    bool badBoundKeepsList = false;
    // Run after a successful fill (column totals and the like).
    std::function<void(OwnerList &)> afterFill;
};

// The query-condition dialog: up to eight condition rows (relation, field,
// comparison, value), joined in row order without brackets so that AND
// binds before OR, run over the data table; the owner's grid is emptied and
// refilled in its current column order. Values always reach the
// statement as parameters; field expressions come only from settings rows
// that name a column of the data table.
class QueryDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxRows = 8;

    explicit QueryDialog(QueryDialogDescriptor descriptor);

    // Fills the relation, comparison and field boxes.
    void load();

    void Command1_Click();  // 查询(F3)
    void Command2_Click();  // 关闭(Esc)
    // Shows the row's editor for the chosen field and fills its value list.
    void Com_zd_Click(int i);

    // Index 0 is row 1; Com_gx[0] is null (row 1 has no relation).
    std::vector<QComboBox *> Com_gx;
    std::vector<QComboBox *> Com_zd;
    std::vector<QComboBox *> Com_tj;
    std::vector<QLineEdit *> txt_nr1;
    std::vector<QComboBox *> Com_nr;
    std::vector<QDateEdit *> date_nr1;
    std::vector<QDateEdit *> date_nr2;
    std::vector<QLineEdit *> Txt_nr2;
    std::vector<QLineEdit *> Txt_nr3;
    std::vector<QWidget *> Picture;   // the value cells, "Picture3" on
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label1 = nullptr;

    const QueryDialogDescriptor &descriptor() const { return m_descriptor; }

private:
    void buildRow(int i, int top);
    void showEditor(int i, const QString &kind);
    QWidget *shownEditor(int i) const;
    void runQuery();

    QueryDialogDescriptor m_descriptor;
    KeyPreview *m_keys = nullptr;
    FieldOrder *m_fields = nullptr;
    ReentryGuard m_guard;
    std::vector<QLabel *> m_dateTo;     // "至" between the pickers
    std::vector<QLabel *> m_numberTo;   // "至" between the number boxes
};
