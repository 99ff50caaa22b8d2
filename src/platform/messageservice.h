#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Information, Question, Exclamation, Critical };
enum class MessageAnswer { Ok, Cancel, Yes, No };

enum class FileDialogKind { Open, Save };

// Who answers the boxes in place of real dialogs while it is installed: a
// test's stand-in for the user. The newest installed handler answers.
class MessageHandler
{
public:
    virtual ~MessageHandler() = default;
    virtual MessageAnswer box(const QString &text, const QString &title, MessageButtons buttons,
                              MessageIcon icon) = 0;
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &proposed) = 0;
    // The chosen path, or the empty text for a cancel.
    virtual QString file(FileDialogKind kind, const QString &title, const QString &start,
                         const QString &filter) = 0;
};

// Every message box, input box and file dialog of the program goes through
// here. Normally each is a real modal dialog over the active window; while a
// handler is installed, it answers instead.
class MessageService final
{
public:
    MessageService() = delete;

    static MessageAnswer box(const QString &text, const QString &title,
                             MessageButtons buttons = MessageButtons::Ok,
                             MessageIcon icon = MessageIcon::None);

    // The dialog box() shows when no script answers, not yet shown: its
    // buttons, its default and Esc buttons, and a width that shows the
    // title whole (at least minimumBoxWidth).
    static std::unique_ptr<QMessageBox> createBox(const QString &text, const QString &title,
                                                  MessageButtons buttons, MessageIcon icon,
                                                  QWidget *parent = nullptr);
    static int minimumBoxWidth(const QString &title);

    // The typed text, or nothing when the user cancelled.
    static std::optional<QString> input(const QString &prompt, const QString &title,
                                        const QString &proposed = QString());

    // The chosen file's path, or an empty text when the user cancelled.
    // `start` is the folder (or, for saving, the proposed file) shown first.
    static QString openFile(const QString &title, const QString &start, const QString &filter);
    static QString saveFile(const QString &title, const QString &start, const QString &filter);

    // For test programs: from now on no real dialog is ever shown. A box that
    // no handler answers is reported through `fail` and gets its default
    // answer, so a test cannot hang on a forgotten box.
    static void setTestMode(std::function<void(const QString &problem)> fail);

    // The answer a box gets when nobody answers it: OK, Cancel or No.
    static MessageAnswer defaultAnswer(MessageButtons buttons);

    static void installHandler(MessageHandler *handler);
    static void removeHandler(MessageHandler *handler);
    // A handler that could not answer a box reports it here (a test failure
    // in test mode, a warning otherwise).
    static void reportProblem(const QString &problem);
};
