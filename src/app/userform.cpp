/*
 * Builds the shared dialog in its constructor: labels, boxes and buttons first, then the field
 * order and the key map that refer to them. Keys and buttons lead to the same two actions, the
 * virtual save() and close(). The derived window supplies save() and completes the field order
 * through the protected members.
 */
#include "app/userform.h"

#include "platform/commandbutton.h"
#include "platform/fieldorder.h"
#include "platform/keypreview.h"
#include "platform/passwordecho.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text, double top)
{
    auto *l = new QLabel(text, parent);
    // The name must be plain Latin-1; the visible text is passed as a QString and may hold any
    // characters.
    l->setObjectName(QString::fromLatin1(name));
    Twips::setGeometry(l, 360, top, 960, 315);
    return l;
}

} // namespace

UserForm::UserForm(const QString &objectName, const QString &caption)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(Twips::size(5520, 2565));

    Label1 = new QLabel(caption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    Twips::setGeometry(Label1, 120, 120, 2400, 315);

    Label2 = label(this, "Label2", QStringLiteral("用户名称"), 720);
    Label3 = label(this, "Label3", QStringLiteral("密    码"), 1260);
    Label4 = label(this, "Label4", QStringLiteral("确认密码"), 1800);
    for (int i = 0; i < 3; ++i) {
        Text[i] = new QLineEdit(this);
        Text[i]->setObjectName(QStringLiteral("Text(%1)").arg(i));
        // The boxes stand at 660, 1200 and 1740, each 60 above the top of its label; a change of
        // the step 540 has to be matched in the label positions.
        Twips::setGeometry(Text[i], 1380, 660 + 540 * i, 2520, 375);
    }
    // Text[0] holds the user name and stays readable; only the two password boxes are masked.
    ShowPasswordAsStars(Text[1]);
    ShowPasswordAsStars(Text[2]);

    Command1 = CommandButton(this, QStringLiteral("Command1"), QStringLiteral("保存(F12)"), 4140, 180, 1215, 435);
    Command2 = CommandButton(this, QStringLiteral("Command2"), QStringLiteral("取消(Esc)"), 4140, 720, 1215, 435);
    Command1->setDefault(false);

    // Like the widgets, this helper gets the dialog as its parent; m_fields is a plain pointer
    // that the form never deletes itself.
    m_fields = new FieldOrder(this);
    for (QLineEdit *box : Text)
        m_fields->setEntry(box, FieldOrder::Entry::SelectText);
    m_fields->setButton(Command1);

    m_keys = new KeyPreview(this);
    // save() is pure virtual here, so it may only be called once the derived object is built. The
    // lambda puts the call off until the key is pressed, and then the derived version runs.
    m_keys->map(Qt::Key_F12, [this] { save(); });
    m_keys->map(Qt::Key_Escape, [this] { close(); });

    connect(Command1, &QPushButton::clicked, this, [this] { save(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // Must follow setFixedSize, as rect() has to give the final size. Without a screen the window
    // system chooses the position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
