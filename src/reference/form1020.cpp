/*
 * Describes the dialog that adds a storage location, with a required location name and a required
 * warehouse name, over the table description that Form1019 supplies. Form1021 starts from this
 * same descriptor, so a change to the fields or the font here reaches both dialogs.
 */
#include "reference/form1020.h"

#include "designs/categorytable.h"
#include "reference/form1019.h"

CategoryDialogDescriptor Form1020::design()
{
    CategoryDialogDescriptor d;
    d.name = QStringLiteral("Form1020");
    d.caption = QStringLiteral("仓库/仓位 添加");
    d.table = &Form1019::table();
    d.fields = {
        {0, QStringLiteral("仓  位:"), QStringLiteral("ckcw_wname"), QStringLiteral("仓位名称不允许为空!"),
         ClashMessage(QStringLiteral("仓位名称[")), ClashMessage(QStringLiteral("仓位名称[")), QStringLiteral("Lab_name")},
        {1, QStringLiteral("仓  库:"), QStringLiteral("ckcw_kname"), QStringLiteral("仓库名称不允许为空!"), {}, {}, {}},
    };
    d.focusAfterAdd = 0;
    d.addedMessage = QStringLiteral("添加成功！");
    d.clientHeight = 4500;
    d.fieldFont = QStringLiteral("宋体");
    d.note = QStringLiteral("注释：填写完整仓库仓位信息后，点击“保存”按钮。");
    d.owner = OpenOwnerList<Form1019>();
    return d;
}

Form1020::Form1020()
    : CategoryDialog(design())
{
}
