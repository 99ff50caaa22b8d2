/*
 * Describes the dialog that adds a city: four fields, each with its column and the message for an
 * empty box. The table comes from Form1008. Form10082 starts from this same design, so a change
 * here reaches the modify dialog too.
 */
#include "reference/form10081.h"

#include "core/recordset.h"
#include "designs/categorytable.h"
#include "reference/form1008.h"

CategoryDialogDescriptor Form10081::design()
{
    CategoryDialogDescriptor d;
    d.name = QStringLiteral("Form10081");
    d.caption = QStringLiteral("地区添加");
    d.table = &Form1008::table();
    // The message also names the city that holds the code: typing 010 when 北京 has it gives 区号[010
    // 北京]已存在！
    const auto areaCodeOfCity = [](const QString &typed, const RecordSet &found) {
        return QStringLiteral("区号[") + typed + QLatin1Char(' ') + found.text(QStringLiteral("dq_cname"))
               + QStringLiteral("]已存在！");
    };
    // Province and region carry no clash message, since several cities may share them.
    d.fields = {
        {3, QStringLiteral("区  号:"), QStringLiteral("dq_id"), QStringLiteral("区号不允许为空!"),
         ClashMessage(QStringLiteral("区号[")), areaCodeOfCity, QStringLiteral("Lab_id")},
        {0, QStringLiteral("城  市:"), QStringLiteral("dq_cname"), QStringLiteral("城市名称不允许为空!"),
         ClashMessage(QStringLiteral("城市名称[")), ClashMessage(QStringLiteral("城市名称[")), QStringLiteral("Lab_name")},
        {1, QStringLiteral("省  份:"), QStringLiteral("dq_sname"), QStringLiteral("省份名称不允许为空!"), {}, {}, {}},
        {2, QStringLiteral("地  区:"), QStringLiteral("dq_dname"), QStringLiteral("地区称不允许为空!"), {}, {}, {}},
    };
    d.focusAfterAdd = 0;
    d.addedMessage = QStringLiteral("添加成功！");
    d.fieldStep = 420;
    d.fieldFont = QStringLiteral("宋体");
    d.note = QStringLiteral("注释：地区分为三级，如下图");
    d.pictureLevels = {QStringLiteral("地区"), QStringLiteral("省份")};
    d.pictureLeaf = QStringLiteral("城市名");
    d.owner = OpenOwnerList<Form1008>();
    return d;
}

Form10081::Form10081()
    : CategoryDialog(design())
{
}
