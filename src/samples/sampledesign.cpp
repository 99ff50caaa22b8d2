/*
 * Holds the definitions that the sample list, its record dialogs and its query share, so that
 * columns, words and formats agree. The customer is handled by two kinds of closure around one
 * PickState: a key press opens the picker, which writes the key into a hidden label, and the
 * reread then fetches number and name for that key. addDialog() makes a new state for each
 * descriptor, and the closures keep it alive.
 */
#include "samples/sampledesign.h"

#include "core/databasefailure.h"
#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/runsql.h"
#include "grids/form001.h"
#include "grids/gridlayout.h"
#include "grids/gridsettingstable.h"
#include "platform/messageservice.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <memory>

namespace {

const QStringList IssueModes{QStringLiteral("租借"), QStringLiteral("销售")};
const QStringList Returned{QStringLiteral("是"), QStringLiteral("否")};

const QString CustomerNumber = QStringLiteral("ybjl_khid");
const QString CustomerName = QStringLiteral("ybjl_khmc");

// Whether the key label's write comes from a pick.
struct PickState
{
    // Up only while Form001::open() runs, which tells a picked key from one written by other code.
    bool picking = false;
};

// The handler returns false when the typed text does not open the picker, and true once the picker
// has run. The state is captured as a shared pointer, so both customer boxes and the reread see
// one flag.
std::function<bool(RecordDialog &, QLineEdit *, const QString &)>
customerPicker(std::shared_ptr<PickState> state, QString keyLabel, bool numberBox)
{
    return [state, keyLabel, numberBox](RecordDialog &dialog, QLineEdit *box, const QString &typed) {
        if (!Form001::opensFor(typed))
            return false;
        // The number box passes kh_id and the name box kh_pym; the key column is kh_code for both,
        // so one reread serves either box.
        const QString statement =
            PickerStatement(QStringLiteral("kh_table"), QStringLiteral("kh_code"),
                            numberBox ? QStringLiteral("kh_id") : QStringLiteral("kh_pym"),
                            QStringLiteral("kh_name"));
        // The flag must be up before open(), because the key label is written during that call and
        // the reread looks at the flag at that moment. Lowering it afterwards makes later writes
        // count as no pick.
        state->picking = true;
        Form001::open(&dialog, box, numberBox, statement, dialog.keyLabel(keyLabel), typed);
        state->picking = false;
        return true;
    };
}

std::function<void(RecordDialog &, const QString &)> customerReread(std::shared_ptr<PickState> state)
{
    return [state](RecordDialog &dialog, const QString &code) {
        DbScope scope;
        DbResult rs = RunSql(scope, QStringLiteral("SELECT kh_id, kh_name FROM kh_table WHERE kh_code = ?"),
                             {code});
        // A failed query returns before either field is touched, so the number and name keep their
        // texts.
        if (!rs) {
            MessageService::box(DatabaseFailureMessage(rs.errorText()),
                                QCoreApplication::applicationName(), MessageButtons::Ok,
                                MessageIcon::Exclamation);
            return;
        }
        if (!rs->eof()) {
            dialog.setFieldText(CustomerNumber, rs->text("kh_id"));
            dialog.setFieldText(CustomerName, rs->text("kh_name"));
        } else if (state->picking) {
            dialog.setFieldText(CustomerNumber, QString());
            dialog.setFieldText(CustomerName, QString());
        }
        rs->close();
    };
}

} // namespace

namespace SampleDesign {

const GridLayout &layout()
{
    // Built on the first call and kept for the life of the program, since the list descriptor
    // stores its address.
    static const GridLayout layout{&GridSettingsTables::get(u"ybjl"), 2,
                                   {{QStringLiteral("sl"), &DecQuantity},
                                    {QStringLiteral("money"), &DecMoney}},
                                   true};
    return layout;
}

// The pickers and the keyLabels entry must use the same `keyLabel`. With two different names a
// pick would write a label that has no reread attached.
RecordDialogDescriptor addDialog(const QString &keyLabel)
{
    auto state = std::make_shared<PickState>();
    RecordDialogDescriptor d;
    d.caption = QStringLiteral("样板记录添加");
    d.note = QStringLiteral("注释：填写完整产品样板发放记录信息后，点击“保存”按钮。");
    d.save = RecordDialogDescriptor::Save::Insert;
    d.dataTable = QStringLiteral("ybjl_table");
    d.keyColumn = QStringLiteral("ybjl_code");
    d.settings = &GridSettingsTables::get(u"ybjl");

    // Each field's caption label is the index its settings row names.
    auto text = [](const char *column, int label, const char *caption, int box) {
        // The captions hold Chinese text and need UTF-8 decoding; the column names are plain
        // ASCII, so Latin-1 is enough.
        return RecordField::text(QLatin1String(column), label, QString::fromUtf8(caption), box);
    };
    auto date = [](const char *column, int label, const char *caption, int box) {
        return RecordField::datePicker(QLatin1String(column), label, QString::fromUtf8(caption), box, {});
    };
    auto words = [](const char *column, int label, const char *caption, int box, const QStringList &list) {
        return RecordField::fixedList(QLatin1String(column), label, QString::fromUtf8(caption), box, list);
    };
    auto number = [](const char *column, int label, const char *caption, int box, const QString *format) {
        // The field also receives zero written in its own format. `format` is dereferenced here,
        // so it must not be null.
        return RecordField::number(QLatin1String(column), label, QString::fromUtf8(caption), box, format,
                                   Format(0, *format));
    };
    // The two customer fields are built apart because their key handlers must be set before the
    // fields are copied into the list.
    RecordField customerNumber = text("ybjl_khid", 2, "客户编码", 1);
    customerNumber.onKeyPress = customerPicker(state, keyLabel, true);
    RecordField customerName = text("ybjl_khmc", 3, "客户名称", 2);
    customerName.onKeyPress = customerPicker(state, keyLabel, false);
    // The last index counts within one kind of control: text and number boxes share 0 to 6, date
    // pickers use 0 and 1, word lists 0 and 1. modifyCopies() names the same boxes as Text(n),
    // DT(n) and Combo(n), so a change of index here must be made there too.
    d.fields << text("ybjl_ybmc", 0, "样板名称", 0) << date("ybjl_fcrq", 1, "发出日期", 0) << customerNumber
             << customerName << words("ybjl_fcfs", 4, "发出方式", 0, IssueModes)
             << number("ybjl_sl", 5, "数量", 3, &FmtQuantity) << number("ybjl_yjjg", 6, "押金价格", 4, &FmtMoney)
             << number("ybjl_xsjg", 7, "销售价格", 5, &FmtMoney) << date("ybjl_fhrq", 8, "返还日期", 1)
             << words("ybjl_sffh", 9, "是否返还", 1, Returned) << text("ybjl_sm", 10, "说明", 6);
    // Spare 1 gives ybjl_zdy1 with label 11 and box 7, spare 5 gives label 15 and box 11. Labels
    // therefore run from 0 to 15, the 16 set below.
    for (int spare = 1; spare <= 5; ++spare)
        d.fields << RecordField::text(QStringLiteral("ybjl_zdy%1").arg(spare), 10 + spare,
                                      QStringLiteral("自定义%1").arg(spare), 6 + spare);
    d.leftRows = 8;
    d.labels = 16;
    d.boxWidth = 3240;
    d.rowStep = 546;
    d.closeFirstInTabOrder = false;
    d.keyLabels = {{keyLabel, QStringLiteral("ybjl_khcode"), customerReread(state)}};
    return d;
}

QList<ListModifyCopy> modifyCopies()
{
    auto copy = [](const char *control, const char *column, const QString *format = nullptr) {
        return ListModifyCopy{QLatin1String(control), QLatin1String(column), format};
    };
    QList<ListModifyCopy> copies{copy("Text(0)", "ybjl_ybmc"),          copy("DT(0)", "ybjl_fcrq"),
                                 copy("Text(1)", "ybjl_khid"),          copy("Text(2)", "ybjl_khmc"),
                                 copy("Combo(0)", "ybjl_fcfs"),         copy("Text(3)", "ybjl_sl", &FmtQuantity),
                                 copy("Text(4)", "ybjl_yjjg", &FmtMoney), copy("Text(5)", "ybjl_xsjg", &FmtMoney),
                                 copy("DT(1)", "ybjl_fhrq"),            copy("Combo(1)", "ybjl_sffh"),
                                 copy("Text(6)", "ybjl_sm")};
    // Follows the numbering of addDialog(): spare 3 pairs Text(9) with ybjl_zdy3.
    for (int spare = 1; spare <= 5; ++spare)
        copies.append({QStringLiteral("Text(%1)").arg(6 + spare), QStringLiteral("ybjl_zdy%1").arg(spare), nullptr});
    return copies;
}

// The control name must equal the label name Form5003 passes to addDialog(), or the key would miss
// its label.
ListModifyCopy customerKeyCopy()
{
    return {QStringLiteral("kh_code"), QStringLiteral("ybjl_khcode"), nullptr};
}

QList<QueryValueList> valueLists()
{
    return {QueryValueList::fromWords(QStringLiteral("发出方式"), IssueModes),
            QueryValueList::fromWords(QStringLiteral("是否返还"), Returned)};
}

} // namespace SampleDesign
