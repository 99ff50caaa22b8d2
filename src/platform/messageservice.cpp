/*
 * Answers each request for a box, an input or a file path by the same three steps. The newest
 * installed handler is asked first; without one, test mode reports a problem and returns the
 * default or cancelled result; otherwise a real modal dialog runs and blocks until it is closed.
 * The handlers, the test flag and the failure callback live in one program-wide State, so a change
 * there affects every later call.
 */
#include "platform/messageservice.h"

#include "platform/filedialoglist.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <vector>

namespace {

// The handlers are plain pointers that are not owned here: each must be removed before it is
// destroyed, or the next box would call a dead object.
struct State
{
    bool testMode = false;
    std::function<void(const QString &)> fail;
    // The installed handlers; the newest one answers.
    std::vector<MessageHandler *> handlers;
};

State &state()
{
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static State s;
    return s;
}

MessageHandler *activeHandler()
{
    const auto &handlers = state().handlers;
    return handlers.empty() ? nullptr : handlers.back();
}

QWidget *owner()
{
    // An open modal dialog comes first, so that a box raised from it lies over it and not over a
    // window it blocks.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The dynamic property that ties a button to its answer: createBox writes it and realBox reads it
// back, so both must use this one name.
const char *const AnswerProperty = "vorlune_answer";

// Room in a title bar beside its text: the window's icon and three caption
// buttons.
constexpr int TitleBarRoom = 32 + 3 * 46;

MessageAnswer realBox(const QString &text, const QString &title, MessageButtons buttons, MessageIcon icon)
{
    const std::unique_ptr<QMessageBox> box = MessageService::createBox(text, title, buttons, icon, owner());
    box->exec();
    // There is no clicked button when the box ended without one; the default answer then stands
    // in.
    if (QAbstractButton *clicked = box->clickedButton())
        return MessageAnswer(clicked->property(AnswerProperty).toInt());
    return MessageService::defaultAnswer(buttons);
}

} // namespace

std::unique_ptr<QMessageBox> MessageService::createBox(const QString &text, const QString &title,
                                                       MessageButtons buttons, MessageIcon icon, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(boxIcon(icon), title, text, QMessageBox::NoButton, parent);
    QList<QPushButton *> choices;
    // Besides adding the button, this records it in choices. The order of the calls matters, since
    // the first and the last entry get special roles below.
    auto add = [&](const QString &caption, QMessageBox::ButtonRole role, MessageAnswer answer) {
        QPushButton *button = box->addButton(caption, role);
        button->setProperty(AnswerProperty, int(answer));
        choices.append(button);
    };
    switch (buttons) {
    case MessageButtons::Ok:
        add(QStringLiteral("确定"), QMessageBox::AcceptRole, MessageAnswer::Ok);
        break;
    case MessageButtons::OkCancel:
        add(QStringLiteral("确定"), QMessageBox::AcceptRole, MessageAnswer::Ok);
        add(QStringLiteral("取消"), QMessageBox::RejectRole, MessageAnswer::Cancel);
        break;
    case MessageButtons::YesNo:
        add(QStringLiteral("是(&Y)"), QMessageBox::YesRole, MessageAnswer::Yes);
        add(QStringLiteral("否(&N)"), QMessageBox::NoRole, MessageAnswer::No);
        break;
    }
    // For OK and Cancel, Enter gives OK and Esc gives Cancel; for Yes and No, Enter gives Yes and
    // Esc gives No. A new button set must keep its cautious choice last, in line with
    // defaultAnswer.
    box->setDefaultButton(choices.first());
    // Esc on a box with a single button closes it with that button.
    box->setEscapeButton(choices.last());

    // The box sizes itself to its text; a short text would leave too little
    // room for the title. A spacer across the whole layout keeps it wide
    // enough.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        // Placed in a new row below the existing ones and spanning all columns, with height 0, so
        // it sets a minimum width without moving the text or buttons.
        grid->addItem(new QSpacerItem(minimumBoxWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

int MessageService::minimumBoxWidth(const QString &title)
{
    // The title is measured in bold, which is usually the wider form. TitleBarRoom is 32 + 138 =
    // 170, so a title 200 pixels wide gives a box at least 370 wide.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(title) + TitleBarRoom;
}

MessageAnswer MessageService::box(const QString &text, const QString &title, MessageButtons buttons,
                                  MessageIcon icon)
{
    if (MessageHandler *handler = activeHandler())
        return handler->box(text, title, buttons, icon);
    if (state().testMode) {
        reportProblem(QStringLiteral("message box shown without a script: %1 [%2]").arg(text, title));
        return defaultAnswer(buttons);
    }
    return realBox(text, title, buttons, icon);
}

std::optional<QString> MessageService::input(const QString &prompt, const QString &title,
                                             const QString &proposed)
{
    if (MessageHandler *handler = activeHandler())
        return handler->input(prompt, title, proposed);
    if (state().testMode) {
        reportProblem(QStringLiteral("input box shown without a script: %1 [%2]").arg(prompt, title));
        return std::nullopt;
    }
    // The flag is what tells a cancel from an empty text confirmed with OK: the first returns
    // nullopt, the second an empty string.
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), title, prompt, QLineEdit::Normal, proposed, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

namespace {

// Qt's file dialog, its list in the program's locale where it is Qt's own
// (a native dialog keeps the system's).
QString runFileDialog(QFileDialog::AcceptMode mode, const QString &title, const QString &start,
                      const QString &filter)
{
    QFileDialog dialog(owner(), title, start, filter);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving must also accept a name not yet on
    // disk.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Has to come before exec, which does not return until the dialog is closed.
    FileDialogList::install(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string for an empty list, where indexing would be invalid.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString MessageService::openFile(const QString &title, const QString &start, const QString &filter)
{
    if (MessageHandler *handler = activeHandler())
        return handler->file(FileDialogKind::Open, title, start, filter);
    if (state().testMode) {
        reportProblem(QStringLiteral("open-file dialog shown without a script: %1").arg(title));
        return {};
    }
    return runFileDialog(QFileDialog::AcceptOpen, title, start, filter);
}

QString MessageService::saveFile(const QString &title, const QString &start, const QString &filter)
{
    if (MessageHandler *handler = activeHandler())
        return handler->file(FileDialogKind::Save, title, start, filter);
    if (state().testMode) {
        reportProblem(QStringLiteral("save-file dialog shown without a script: %1").arg(title));
        return {};
    }
    return runFileDialog(QFileDialog::AcceptSave, title, start, filter);
}

void MessageService::setTestMode(std::function<void(const QString &problem)> fail)
{
    // Nothing here switches test mode off again, so it lasts until the program ends.
    state().testMode = true;
    state().fail = std::move(fail);
}

MessageAnswer MessageService::defaultAnswer(MessageButtons buttons)
{
    // Where there is a choice, the answer is the one that declines, so an unanswered question does
    // not confirm anything.
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    }
    return MessageAnswer::Ok;
}

void MessageService::installHandler(MessageHandler *handler)
{
    state().handlers.push_back(handler);
}

void MessageService::removeHandler(MessageHandler *handler)
{
    // Removes the handler wherever it stands in the list, and every entry if it was installed
    // twice; the newest remaining one answers next. An unknown handler changes nothing.
    std::erase(state().handlers, handler);
}

void MessageService::reportProblem(const QString &problem)
{
    // With an empty callback, even test mode falls back to the warning. The text is passed through
    // "%s" so that a percent sign in it is not read as a format.
    if (state().fail)
        state().fail(problem);
    else
        qWarning("%s", qPrintable(problem));
}
