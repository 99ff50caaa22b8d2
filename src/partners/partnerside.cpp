/*
 * Builds the descriptors from which the customer and supplier windows are made; a PartnerSide
 * supplies the column prefix, the wording, the supply kinds and the discount switch. The field
 * list is the centre: addDialog() puts it into the dialog, and modifyCopies() walks the same list,
 * so the copies handed to listWindow() name the boxes the dialog has. The window classes call
 * these functions first and then fill in what is their own, such as name and owner.
 */
#include "partners/partnerside.h"

#include "core/databasefailure.h"
#include "core/displayformats.h"
#include "core/runsql.h"
#include "grids/gridsettingstable.h"

namespace {

// Shared by fields() and valueLists(), so a word changed here changes in the entry boxes and in
// the query together.
const QStringList Wholesale{QStringLiteral("批发"), QStringLiteral("零售"), QStringLiteral("批零")};
const QStringList Settlement{QStringLiteral("挂帐"), QStringLiteral("汇款"), QStringLiteral("免收"),
                             QStringLiteral("托收"), QStringLiteral("现金"), QStringLiteral("支票")};
const QStringList Enterprise{QStringLiteral("有限公司"), QStringLiteral("个体户"),
                             QStringLiteral("政府机关"), QStringLiteral("事业单位"),
                             QStringLiteral("自然人"), QStringLiteral("中外合资"), QStringLiteral("外企")};
const QStringList Sex{QStringLiteral("男"), QStringLiteral("女")};

// The birthday picker's date as designed; the dialog never sets it itself.
const QDate BirthdayStart(2011, 1, 17);

// Enter in 电话区号: the region of a known area code replaces the three
// region boxes; an unknown code changes nothing and says nothing.
std::function<void(RecordDialog &)> areaCodeLookup(const PartnerSide &side)
{
    // The column names are captured by value because the handler is kept in the field's onEnter
    // and runs after this function has returned. For customers they are kh_qh, kh_dq, kh_sf and
    // kh_cs.
    return [qh = side.column("qh"), dq = side.column("dq"), sf = side.column("sf"),
            cs = side.column("cs")](RecordDialog &dialog) {
        DbScope scope;
        DbResult rs = RunSql(scope,
                             QStringLiteral("SELECT dq_dname, dq_sname, dq_cname FROM dq_table "
                                            "WHERE dq_id = ?"),
                             {dialog.fieldText(qh)});
        if (!rs) {
            ShowDatabaseFailure(rs);
            return;
        }
        // Leaves before any box is touched. If several rows share the code, the first one alone is
        // used.
        if (rs->eof())
            return;
        dialog.setFieldText(dq, rs->text("dq_dname"));
        dialog.setFieldText(sf, rs->text("dq_sname"));
        dialog.setFieldText(cs, rs->text("dq_cname"));
        rs->close();
    };
}

} // namespace

const PartnerSide &PartnerSide::customers()
{
    // Built at the first call and kept until the program ends, so the returned reference can be
    // held. The closing true gives customers the kh_zk discount field.
    static const PartnerSide side{QStringLiteral("kh"), QStringLiteral("客户"),
                                  {QStringLiteral("求"), QStringLiteral("供/求")}, true};
    return side;
}

const PartnerSide &PartnerSide::suppliers()
{
    static const PartnerSide side{QStringLiteral("gys"), QStringLiteral("供应商"),
                                  {QStringLiteral("供"), QStringLiteral("供/求")}, false};
    return side;
}

namespace PartnerDesign {

// Label numbers run through the whole list, while box numbers are given by hand and count from 0
// within each kind. The nineteen fields common to both sides use Text(0) to Text(9), Combo(0) to
// Combo(7) and DT(0).
QList<RecordField> fields(const PartnerSide &side)
{
    // Each helper takes the next number, so a field's label follows from when it is built. The
    // chains below rely on C++17 evaluating the operands of << from left to right.
    int label = 0;
    auto text = [&](const char *field, const QString &caption, int box) {
        return RecordField::text(side.column(field), label++, caption, box);
    };
    auto words = [&](const char *field, const char *caption, int box, const QStringList &list) {
        return RecordField::fixedList(side.column(field), label++, QString::fromUtf8(caption), box, list);
    };
    auto region = [&](const char *field, const char *caption, int box, const char *listColumn,
                      QList<ChoiceRule> rules) {
        return RecordField::dropDown(side.column(field), label++, QString::fromUtf8(caption), box,
                                     QStringLiteral("dq_table"), QLatin1String(listColumn),
                                     std::move(rules));
    };
    auto plain = [&](const char *field, const char *caption, int box) {
        return text(field, QString::fromUtf8(caption), box);
    };

    QList<RecordField> f;
    f << text("id", side.who + QStringLiteral("代码"), 0)
      << text("name", side.who + QStringLiteral("名称"), 1)
      << words("gqlx", "供求类型", 0, side.supplyKinds)
      << words("pllx", "批零类型", 1, Wholesale)
      << words("jsfs", "结算方式", 2, Settlement)
      << plain("addr", "地址", 2)
      << plain("yzbm", "邮政编码", 3)
      << plain("cz", "传真", 4);
    // Built outside the chain because it needs onEnter; its place between 传真 and 电话 gives it label
    // 8.
    RecordField areaCode = plain("qh", "电话区号", 5);
    areaCode.onEnter = areaCodeLookup(side);
    f << areaCode
      << plain("tele", "电话", 6)
      << words("qyxz", "企业性质", 3, Enterprise)
      << plain("lxr", "联系人", 7)
      << plain("zw", "职务", 8)
      << words("sex", "性别", 4, Sex)
      << RecordField::datePicker(side.column("brithday"), label++, QStringLiteral("生日"), 0,
                                 BirthdayStart)
      << plain("lxfs", "联系方式", 9)
      << region("dq", "地区", 5, "dq_dname", {{}})
      << region("sf", "省份", 6, "dq_sname", {{side.column("dq"), QStringLiteral("dq_dname")}, {}})
      << region("cs", "城市", 7, "dq_cname",
                {{side.column("sf"), QStringLiteral("dq_sname")},
                 {side.column("dq"), QStringLiteral("dq_dname")},
                 {}});
    if (side.discount) {
        f << RecordField::number(side.column("zk"), label++, QStringLiteral("折扣"), 10, &FmtMoney,
                                 QStringLiteral("100"));
    }
    // Spare fields fill the list up to 24. Nine fields are not text boxes (eight Combo, one DT),
    // so the next Text number is the size less 9. Customers start at size 20 and get zdy1 to zdy4
    // in Text(11) to Text(14); suppliers start at 19 and get zdy1 to zdy5 in Text(10) to Text(14).
    // Another field that is not a text box would change the 9.
    for (int spare = 1; f.size() < 24; ++spare)
        f << text(qPrintable(QStringLiteral("zdy%1").arg(spare)), QStringLiteral("自定义%1").arg(spare),
                  int(f.size()) - 9);
    return f;
}

RecordDialogDescriptor addDialog(const PartnerSide &side)
{
    RecordDialogDescriptor d;
    d.caption = side.who + QStringLiteral("档案添加");
    d.note = QStringLiteral("注释：填写完整%1信息后，点击“保存”按钮。").arg(side.who);
    d.save = RecordDialogDescriptor::Save::Insert;
    d.dataTable = side.table();
    // The key column is not among the fields: the 代码 box fills the id column, kh_id for customers,
    // not kh_code.
    d.keyColumn = side.column("code");
    d.pinyinColumn = side.column("pym");
    d.pinyinSource = side.column("name");
    d.settings = &GridSettingsTables::get(side.prefix);
    d.fields = fields(side);
    d.leftRows = 12;
    // Labels 0 to 23 belong to the 24 fields; customers need label 24 as well, for the fixed "%"
    // of the discount.
    d.labels = side.discount ? 25 : 24;
    d.boxWidth = 3900;
    d.rowStep = 510;
    d.closeFirstInTabOrder = false;
    if (side.discount)
        d.fixedLabels = {{24, QStringLiteral("%"), side.column("zk")}};
    return d;
}

ListWindowDescriptor listWindow(const PartnerSide &side)
{
    ListWindowDescriptor d;
    d.note = QStringLiteral("注释：对%1档案的管理，包括“添加”、“修改”、“删除”等操作。").arg(side.who);
    d.dataTable = side.table();
    d.keyColumn = side.column("code");
    d.storesOrder = true;
    d.storesWidth = true;
    d.lastColumn = 25;
    d.modifyCopies = modifyCopies(side);
    return d;
}

QList<ListModifyCopy> modifyCopies(const PartnerSide &side)
{
    // A loaded value is shown as stored: the discount is formatted only
    // when the focus leaves its box.
    QList<ListModifyCopy> copies;
    for (const RecordField &f : fields(side)) {
        // Kind and box number together name the control: kh_id gives Text(0), kh_gqlx Combo(0) and
        // kh_brithday DT(0).
        const char *kind = f.date ? "DT" : f.choice ? "Combo" : "Text";
        copies.append({QStringLiteral("%1(%2)").arg(QLatin1String(kind)).arg(f.box), f.column, nullptr});
    }
    return copies;
}

QList<QueryValueList> valueLists(const PartnerSide &side)
{
    return {
        QueryValueList::fromWords(QStringLiteral("供求类型"), side.supplyKinds),
        QueryValueList::fromWords(QStringLiteral("批零类型"), Wholesale),
        QueryValueList::fromWords(QStringLiteral("结算方式"), Settlement),
        QueryValueList::fromWords(QStringLiteral("企业性质"), Enterprise),
        QueryValueList::fromWords(QStringLiteral("性别"), Sex),
        QueryValueList::fromGroupedColumn(QStringLiteral("地区"), QStringLiteral("dq_table"),
                                          QStringLiteral("dq_dname")),
        QueryValueList::fromGroupedColumn(QStringLiteral("省份"), QStringLiteral("dq_table"),
                                          QStringLiteral("dq_sname")),
        QueryValueList::fromColumn(QStringLiteral("城市"), QStringLiteral("dq_table"),
                                   QStringLiteral("dq_cname")),
    };
}

QueryDialogDescriptor queryDialog(const PartnerSide &side)
{
    QueryDialogDescriptor d;
    // The caption is set here, so Form1014 and Form1018 add only their name and owner.
    d.caption = side.who + QStringLiteral("档案查询");
    d.settings = &GridSettingsTables::get(side.prefix);
    d.keyColumn = side.column("code");
    d.valueLists = valueLists(side);
    d.rows = 5;
    d.queriedRows = 5;
    return d;
}

} // namespace PartnerDesign
