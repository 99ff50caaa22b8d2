/*
 * Builds a dialog on CatalogueDialog that stores a named volume with its unit. The volume box
 * checks input with isNumber and formats it with volumeText, and settleBoxes applies that same
 * formatter to the current text. The store step then reads the name, number, unit and category
 * straight from the widgets.
 */
#include "tasks/form4004.h"

#include "core/displayformats.h"
#include "core/numberformat.h"
#include "core/numberparse.h"
#include "platform/fieldorder.h"
#include "platform/numberbox.h"
#include "platform/twips.h"
#include "tasks/stylecatalogueowner.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>

namespace {

bool isNumber(const QString &text)
{
    return IsNumeric(text);
}

// Text that is not numeric counts as 0, so the result is a formatted number whatever was typed.
QString volumeText(const QString &text)
{
    return Format(IsNumeric(text) ? Val(text) : 0.0, FmtVolume);
}

} // namespace

Form4004::Form4004()
    : CatalogueDialog(QStringLiteral("Form4004"), QStringLiteral("样式名称"), 6600, 2400)
{
    addStyleNameBox();
    addCaption(QStringLiteral("体积大小"), 1500);
    Text2 = new NumberBox(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setNumericCheck(isNumber);
    Text2->setFormatter(volumeText);
    Twips::setGeometry(Text2, 1320, 1500, 1800, 315);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Twips::setGeometry(Combo1, 3200, 1500, 1500, 315);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Combo1);
    setTabOrder(Combo1, Command1);
    setTabOrder(Command1, Command2);
    using Entry = FieldOrder::Entry;
    m_fields->add(Text1, Entry::SelectText);
    m_fields->add(Text2, Entry::SelectText);
    m_fields->add(Combo1, Entry::Nothing);
}

void Form4004::load()
{
    Text2->setText(QStringLiteral("0.000"));
    // The items are appended to the list, so this runs once per form. The shown text itself is
    // what store passes on as the unit.
    Combo1->addItems({QStringLiteral("立方米"), QStringLiteral("立方厘米"), QStringLiteral("立方毫米")});
    Combo1->setCurrentIndex(0);
}

void Form4004::settleBoxes()
{
    Text2->setText(volumeText(Text2->text()));
}

CatalogueDialog::Saved Form4004::store(DbScope &scope, StyleCatalogueOwner *owner)
{
    const auto result = StyleCatalogue::InsertVolumeStyle(scope, Text1->text(), Val(Text2->text()),
                                                          Combo1->currentText(), Lab_name->text());
    // The owner gets a row only after a successful insert, and may be null.
    if (result.outcome == StyleCatalogue::Outcome::Stored && owner)
        owner->appendVolumeStyleRow(result.row);
    return {result.outcome, result.error};
}
