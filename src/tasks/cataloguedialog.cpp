/*
 * Asks for a name and saves it to a catalogue. The constructor builds the text box and buttons,
 * and addStyleNameBox() gives the box its place and sets the messages for a style name. Saving
 * goes through store(), whose outcome decides between a refusal that returns to the box, a
 * database message, and the question whether to enter another name.
 */
#include "tasks/cataloguedialog.h"

#include "core/databasefailure.h"
#include "core/dbscope.h"
#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/keypreview.h"
#include "platform/messageservice.h"
#include "platform/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Title = QStringLiteral("系统提示");

} // namespace

CatalogueDialog::CatalogueDialog(const QString &name, const QString &caption, double width, double height)
    : m_keys(new KeyPreview(this))
    , m_fields(new FieldOrder(this))
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::size(width, height));
    Lab_name = new QLabel(this);
    Lab_name->setObjectName(QStringLiteral("Lab_name"));
    Lab_name->hide();
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The buttons are placed from the right edge. With a width of 4800 the first runs from 2100 to
    // 3330 and the second from 3420 to 4650, which leaves 150 at the edge.
    Command1 = CommandButton(this, QStringLiteral("Command1"), QStringLiteral("保存(F12)"), width - 2700, 120, 1230, 375);
    Command2 = CommandButton(this, QStringLiteral("Command2"), QStringLiteral("取消(Esc)"), width - 1380, 120, 1230, 375);
    // Buttons in a QDialog are auto-default, so without this Enter in the text box would press one
    // of them.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &CatalogueDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CatalogueDialog::Command2_Click);
    m_keys->map(Qt::Key_Escape, [this] { Command2_Click(); });
    m_keys->map(Qt::Key_F12, [this] { Command1_Click(); });
    m_fields->setButton(Command1);
}

void CatalogueDialog::addStyleNameBox()
{
    m_blankMessage = QStringLiteral("样式名称不允许为空!");
    // The open bracket is closed in Command1_Click, where the name and "]已存在！" follow.
    m_takenPrefix = QStringLiteral("样式名称[");
    auto *heading = new QLabel(QStringLiteral("样式名称"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    Twips::move(heading, 240, 200);
    heading->adjustSize();

    addCaption(QStringLiteral("样式名称"), 900);
    Twips::setGeometry(Text1, 1320, 900, 3000, 315);
}

void CatalogueDialog::addCaption(const QString &text, double top)
{
    auto *caption = new QLabel(text, this);
    // The caption sits 45 twips below the top given for its box, here 945 against 900.
    Twips::move(caption, 240, top + 45);
    caption->adjustSize();
}

void CatalogueDialog::Command2_Click()
{
    close();
}

void CatalogueDialog::refuse(const QString &message)
{
    MessageService::box(message, Title, MessageButtons::Ok, MessageIcon::Information);
    Text1->setFocus();
}

void CatalogueDialog::Command1_Click()
{
    settleBoxes();
    Saved saved;
    {
        // The block ends the database scope before a message box waits for the user.
        DbScope scope;
        saved = store(scope, m_owner);
    }
    using StyleCatalogue::Outcome;
    switch (saved.outcome) {
    case Outcome::Blank:
        refuse(m_blankMessage);
        return;
    case Outcome::BuiltIn:
        // This text is fixed and does not use the prefix for taken names.
        refuse(QStringLiteral("样式类别已存在!"));
        return;
    case Outcome::Exists:
        refuse(m_takenPrefix + Text1->text() + QStringLiteral("]已存在！"));
        return;
    case Outcome::Missing:
    case Outcome::Failed:
        // Only Failed brings its own error text; Missing gets a fixed one. The dialog stays open
        // in both cases.
        ShowDatabaseFailure(saved.outcome == Outcome::Missing ? QStringLiteral("该记录已不存在") : saved.error);
        return;
    case Outcome::Stored:
        break;
    }
    // The record is already stored, so an answer other than Ok only closes the dialog and undoes
    // nothing.
    if (MessageService::box(QStringLiteral("添加成功! 是否继续？"), Title, MessageButtons::OkCancel,
                            MessageIcon::Question)
        != MessageAnswer::Ok) {
        close();
        return;
    }
    Text1->setFocus();
    // Selects up to 100 characters, so that typing the next name replaces the one just saved.
    Text1->setSelection(0, 100);
}
