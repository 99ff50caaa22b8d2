/*
 * Builds rows for the sample and customer tables and drives the list window and its query dialog
 * on behalf of the test classes. A test stores its rows, opens the list, fills it with
 * listAllSamples, and compares what it sees with storedSamples, which reads the table directly.
 * Rows are positional, so the order of values here has to match the table's columns.
 */
#include "samples/samplefixture.h"

#include "core/pinyincode.h"
#include "platform/grid/sheetgrid.h"
#include "platform/windowregistry.h"
#include "samples/form5004.h"
#include "support/messagescript.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Pads n to 12 decimal digits, so 7 ends in 000000000007 and codes sort in the order of n.
QString sampleCode(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// n is also the day of both dates, so keep it within 1 to 28: 29 would give an invalid date in
// February 2026.
QVariantList sampleRow(int n, const QString &name, const QString &mode, double quantity, double deposit,
                       double sale, const QString &customerKey)
{
    QVariantList row{sampleCode(n), customerKey, name, QDate(2026, 1, n),
                     QStringLiteral("C%1").arg(n), QStringLiteral("客户%1").arg(n), mode, quantity, deposit, sale,
                     QDate(2026, 2, n), QStringLiteral("否"), QStringLiteral("说明%1").arg(n)};
    for (int spare = 1; spare <= 5; ++spare)
        row.append(QStringLiteral("zdy%1-%2").arg(spare).arg(n));
    return row;
}

QVariantList customerRow(int n, const QString &id, const QString &name)
{
    QVariantList row{QStringLiteral("{10000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0')), id, name};
    // Fills up to ordinal 24, so that the pinyin code lands at ordinal 25 as the last column.
    while (row.size() < 25)
        row.append(QVariant());
    row.append(PinyinCode(name));
    return row;
}

bool storeCustomers(const QList<QVariantList> &rows)
{
    return storeRows(QStringLiteral("kh_table"), rows);
}

Form5001 *openSampleList()
{
    Form5001 *window = WindowRegistry::get<Form5001>();
    window->resize(1600, 700);
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

bool listAllSamples(Form5001 *list)
{
    Q_UNUSED(list);
    Form5004 *dialog = WindowRegistry::get<Form5004>();
    const int index = dialog->Com_zd[0]->findText(QStringLiteral("数量"));
    if (index < 0)
        return false;
    dialog->Com_zd[0]->setCurrentIndex(index);
    dialog->Com_zd_Click(0);
    dialog->Txt_nr2[0]->setText(QStringLiteral("-1000000000"));
    dialog->Txt_nr3[0]->setText(QStringLiteral("1000000000"));
    // Must exist before the click, so that a message from the query is recorded and turns the
    // result false.
    MessageScript script;
    dialog->Command1_Click();
    dialog->close();
    return script.shown().isEmpty();
}

QList<QStringList> storedSamples()
{
    DbScope scope;
    QList<QStringList> rows;
    DbResult rs = RunSql(scope, QStringLiteral("select * from ybjl_table order by ybjl_code"));
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (int c = 0; c < rs->fieldCount(); ++c) {
            const QVariant v = rs->field(c);
            // Numeric types share one text form, so 50.0 reads "50" and 1234.5 reads "1234.5". A
            // null falls through to toString and reads as an empty string, the same as "".
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
                || v.typeId() == QMetaType::LongLong)
                row.append(QString::number(v.toDouble(), 'g', 15));
            else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                row.append(v.toDate().toString(Qt::ISODate));
            else
                row.append(v.toString());
        }
        rows.append(row);
    }
    return rows;
}

int columnOf(const Form5001 *list, const QString &caption)
{
    // Starts at 1, so column 0 is not searched; an unknown caption gives -1.
    for (int c = 1; c < list->Grid1->cols(); ++c) {
        if (list->Grid1->cellText(0, c) == caption)
            return c;
    }
    return -1;
}
