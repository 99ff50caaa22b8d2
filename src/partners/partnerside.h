#pragma once

#include "designs/listwindow.h"
#include "designs/querydialog.h"
#include "designs/recorddialog.h"

#include <QString>
#include <QStringList>

// What tells the customer and supplier windows apart: the table prefix, the
// word that names the partner, the 供求类型 list and whether Text(10) is the
// customer's discount or the supplier's first spare field. Everything else
// of their lists and dialogs is built from it, once for both.
struct PartnerSide
{
    QString prefix;           // "kh", "gys"
    QString who;              // "客户", "供应商"
    QStringList supplyKinds;  // 供求类型
    bool discount = false;    // Text(10) is kh_zk, followed by "%"

    static const PartnerSide &customers();
    static const PartnerSide &suppliers();

    QString column(const char *field) const { return prefix + QLatin1Char('_') + QLatin1String(field); }
    QString table() const { return prefix + QLatin1String("_table"); }
};

namespace PartnerDesign {

// The 24 fields of the add and modify dialogs, in their Enter order.
QList<RecordField> fields(const PartnerSide &side);
// The add dialog; the modify dialog changes its kind, captions and note.
RecordDialogDescriptor addDialog(const PartnerSide &side);
// The list window, apart from its name, title, layout and dialogs.
ListWindowDescriptor listWindow(const PartnerSide &side);
// The columns 修改 copies into the modify dialog.
QList<ListModifyCopy> modifyCopies(const PartnerSide &side);
// The value lists of the query dialog by field caption.
QList<QueryValueList> valueLists(const PartnerSide &side);
// The query dialog of the side, apart from its name, caption and owner.
QueryDialogDescriptor queryDialog(const PartnerSide &side);

} // namespace PartnerDesign
