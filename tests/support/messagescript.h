#pragma once

#include "platform/messageservice.h"

#include <QList>
#include <QString>

#include <deque>
#include <optional>

// A test's stand-in for the user at the message service: while it exists,
// every message box, input box and file dialog is recorded instead of shown
// and gets the next queued answer, in the order the answers were queued.
//
//     MessageScript script;
//     script.answer(MessageAnswer::Ok);
//     ... the window asks ...
//     QCOMPARE(script.shown().at(0).text, "确认是否删除？");
//
// A box that finds no answer queued, or an answer of the wrong kind (Yes for
// an OK box, a text for a message box), is recorded as unanswered, reported
// as a failure through the service's test mode, and gets its default answer:
// OK, Cancel or No for a message box, cancelled for input and file dialogs.
class MessageScript final : public MessageHandler
{
public:
    enum class Kind { Message, Input, OpenFile, SaveFile };

    struct Shown
    {
        Kind kind = Kind::Message;
        QString text;     // the message, the prompt, or the file dialog's start
        QString title;
        MessageButtons buttons = MessageButtons::Ok;
        MessageIcon icon = MessageIcon::None;
        QString proposed; // an input box's proposed text
        QString filter;   // a file dialog's filter
        bool answered = true;
    };

    MessageScript();
    ~MessageScript() override;
    MessageScript(const MessageScript &) = delete;
    MessageScript &operator=(const MessageScript &) = delete;

    void answer(MessageAnswer button);
    void answerInput(const QString &text);
    void cancelInput();
    // For an open or a save dialog.
    void chooseFile(const QString &path);
    void cancelFile();

    const QList<Shown> &shown() const { return m_shown; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    // Answers queued and not yet used.
    int pending() const { return int(m_answers.size()); }

    MessageAnswer box(const QString &text, const QString &title, MessageButtons buttons,
                      MessageIcon icon) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &proposed) override;
    QString file(FileDialogKind kind, const QString &title, const QString &start,
                 const QString &filter) override;

private:
    enum class AnswerKind { Message, Input, File };
    struct Answer
    {
        AnswerKind kind;
        MessageAnswer button = MessageAnswer::Ok;
        std::optional<QString> text;
    };

    std::optional<Answer> next(AnswerKind kind, const Shown &box);

    std::deque<Answer> m_answers;
    QList<Shown> m_shown;
};
