/*
 * Builds a one-box dialog on CatalogueDialog that adds a style category. The constructor gives the
 * base its message texts and the field order; store inserts the name and passes the new row on to
 * the owner.
 */
#include "tasks/form4003.h"

#include "platform/fieldorder.h"
#include "platform/twips.h"
#include "tasks/stylecatalogueowner.h"

#include <QLabel>
#include <QPushButton>
#include <QLineEdit>

Form4003::Form4003()
    : CatalogueDialog(QStringLiteral("Form4003"), QStringLiteral("样式类别"), 5700, 1600)
{
    m_blankMessage = QStringLiteral("样式类别不允许为空!");
    m_takenPrefix = QStringLiteral("样式类别[");
    auto *caption = new QLabel(QStringLiteral("样式类别名称"), this);
    Twips::move(caption, 240, 630);
    caption->adjustSize();
    Twips::setGeometry(Text1, 240, 960, 5220, 315);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    m_fields->add(Text1, FieldOrder::Entry::SelectText);
}

CatalogueDialog::Saved Form4003::store(DbScope &scope, StyleCatalogueOwner *owner)
{
    const auto result = StyleCatalogue::InsertCategory(scope, Text1->text());
    // The owner's node is added only for a row that was stored; a null owner skips this step and
    // leaves the outcome unchanged.
    if (result.outcome == StyleCatalogue::Outcome::Stored && owner)
        owner->appendCategoryNode(result.row);
    return {result.outcome, result.error};
}
