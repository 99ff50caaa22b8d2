/*
 * Builds a dialog on CatalogueDialog that stores a named size from three digit boxes. The
 * constructor lays the boxes out in a loop and keeps them in Text, whose order the tab chain and
 * store both rely on. The settleBoxes step applies the digit box rule to each of them.
 */
#include "tasks/form4006.h"

#include "core/numberparse.h"
#include "platform/fieldorder.h"
#include "platform/numberbox.h"
#include "platform/twips.h"
#include "tasks/digitbox.h"
#include "tasks/stylecatalogueowner.h"

#include <QLabel>
#include <QPushButton>
#include <QLineEdit>

Form4006::Form4006()
    : CatalogueDialog(QStringLiteral("Form4006"), QStringLiteral("样式名称"), 6600, 3300)
{
    addStyleNameBox();
    const QStringList captions{QStringLiteral("长    度"), QStringLiteral("宽    度"), QStringLiteral("高    度")};
    for (int i = 0; i < 3; ++i) {
        // The rows stand 500 twips apart, at 1450, 1950 and 2450.
        const double top = 1450 + 500 * i;
        addCaption(captions.at(i), top);
        NumberBox *box = DigitBox(this, QStringLiteral("Text(%1)").arg(i));
        Twips::setGeometry(box, 1320, top, 1800, 315);
        auto *mm = new QLabel(QStringLiteral("mm"), this);
        Twips::move(mm, 3200, top + 45);
        mm->adjustSize();
        Text.append(box);
    }

    // Links each widget to the one before it: name, three sizes, save, cancel. The casts give the
    // braced list a single element type.
    QWidget *previous = Text1;
    for (QWidget *next : {static_cast<QWidget *>(Text.at(0)), static_cast<QWidget *>(Text.at(1)),
                          static_cast<QWidget *>(Text.at(2)), static_cast<QWidget *>(Command1),
                          static_cast<QWidget *>(Command2)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    m_fields->add(Text1, FieldOrder::Entry::SelectText);
    for (NumberBox *box : std::as_const(Text))
        m_fields->add(box, FieldOrder::Entry::SelectText);
}

void Form4006::settleBoxes()
{
    for (NumberBox *box : std::as_const(Text))
        ApplyDigitBoxRule(box);
}

CatalogueDialog::Saved Form4006::store(DbScope &scope, StyleCatalogueOwner *owner)
{
    // Indexes 0, 1 and 2 are length, width and height, as in the captions above, so reordering the
    // boxes would swap stored values.
    const auto result = StyleCatalogue::InsertSizeStyle(scope, Text1->text(), Val(Text.at(0)->text()),
                                                        Val(Text.at(1)->text()), Val(Text.at(2)->text()),
                                                        Lab_name->text());
    if (result.outcome == StyleCatalogue::Outcome::Stored && owner)
        owner->appendSizeStyleRow(result.row);
    return {result.outcome, result.error};
}
