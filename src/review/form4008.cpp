/*
 * Describes the modeless query dialog whose results go into the Form4007 list. The descriptor
 * links the two windows through callbacks: one supplies the list to fill, opening it if needed,
 * and the other recomputes its totals once the rows are in. The value lists offer fixed words,
 * database columns or both for a condition.
 */
#include "review/form4008.h"

#include "grids/gridsettingstable.h"
#include "platform/childwindows.h"
#include "platform/windowregistry.h"
#include "review/form4007.h"

QueryDialogDescriptor Form4008::design()
{
    QueryDialogDescriptor d;
    d.name = QStringLiteral("Form4008");
    d.caption = QStringLiteral("生产指令单查询");
    d.settings = &GridSettingsTables::get(u"scdcx");
    d.keyColumn = QStringLiteral("scd_mx_code");
    // A query with the list closed opens it again and fills it.
    d.owner = []() -> OwnerList * {
        // This must be asked before get, because get returns a window in either case and a list
        // that had been closed could then not be told from an open one. An open list keeps its
        // present window state.
        const bool open = WindowRegistry::find<Form4007>() != nullptr;
        Form4007 *list = WindowRegistry::get<Form4007>();
        if (!open)
            ChildWindows::showMaximised(list);
        return list;
    };
    d.modal = false;
    d.rangeKinds = {QStringLiteral("sl"), QStringLiteral("cd"), QStringLiteral("weight"), QStringLiteral("tj")};
    d.valueLists = {
        QueryValueList::fromWords(QStringLiteral("体积单位"),
                                  {QStringLiteral("立方米"), QStringLiteral("立方厘米"), QStringLiteral("立方毫米")}),
        QueryValueList::fromWords(QStringLiteral("重量单位"),
                                  {QStringLiteral("公斤"), QStringLiteral("千克"), QStringLiteral("克")}),
        QueryValueList::fromColumn(QStringLiteral("生产车间"), QStringLiteral("sccj_table order by sccj_id"),
                                   QStringLiteral("sccj_name")),
        QueryValueList::fromWordsThenColumn(QStringLiteral("样式类别"), {QStringLiteral("方形")},
                                            QStringLiteral("sc_yslb_table"), QStringLiteral("sc_yslb_name")),
        QueryValueList::fromWordsThenColumn(QStringLiteral("样式名称"), {QStringLiteral("自定义")},
                                            QStringLiteral("sc_ysmc_table"), QStringLiteral("sc_ysmc_name")),
    };
    d.startDate = std::nullopt;
    d.rows = 8;
    d.queriedRows = 5;
    // The totals are summed from the grid's cells, so they can be computed only after the fill.
    d.afterFill = [](OwnerList &owner) { static_cast<Form4007 &>(owner).showTotals(); };
    return d;
}

Form4008::Form4008()
    : QueryDialog(design())
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}
