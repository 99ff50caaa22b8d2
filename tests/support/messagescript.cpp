/*
 * Plays the user's part for message boxes, input boxes and file dialogs from a queue the test
 * fills beforehand. box, input and file each describe the request as a Shown record and hand it to
 * next, which takes one answer off the front, checks it, records the request and reports a misfit.
 * Answers have to be queued before the code that asks runs, in the order it asks.
 */
#include "support/messagescript.h"

namespace {

bool fits(MessageButtons buttons, MessageAnswer answer)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return answer == MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    }
    return false;
}

QString kindName(MessageScript::Kind kind)
{
    switch (kind) {
    case MessageScript::Kind::Message:
        return QStringLiteral("message box");
    case MessageScript::Kind::Input:
        return QStringLiteral("input box");
    case MessageScript::Kind::OpenFile:
        return QStringLiteral("open-file dialog");
    case MessageScript::Kind::SaveFile:
        return QStringLiteral("save-file dialog");
    }
    return {};
}

} // namespace

MessageScript::MessageScript()
{
    MessageService::installHandler(this);
}

MessageScript::~MessageScript()
{
    MessageService::removeHandler(this);
}

void MessageScript::answer(MessageAnswer button)
{
    m_answers.push_back({AnswerKind::Message, button, std::nullopt});
}

void MessageScript::answerInput(const QString &text)
{
    // input() reads the text alone, so the button here is a filler. An empty text still counts as
    // confirmed, because the optional holds a value.
    m_answers.push_back({AnswerKind::Input, MessageAnswer::Ok, text});
}

void MessageScript::cancelInput()
{
    // The missing text is what makes this a cancel; input() passes it on as it is.
    m_answers.push_back({AnswerKind::Input, MessageAnswer::Cancel, std::nullopt});
}

void MessageScript::chooseFile(const QString &path)
{
    m_answers.push_back({AnswerKind::File, MessageAnswer::Ok, path});
}

void MessageScript::cancelFile()
{
    // file() turns the missing text into an empty path, so chooseFile with an empty path gives the
    // caller the same result.
    m_answers.push_back({AnswerKind::File, MessageAnswer::Cancel, std::nullopt});
}

QStringList MessageScript::messages() const
{
    QStringList texts;
    for (const Shown &box : m_shown) {
        if (box.kind == Kind::Message)
            texts.append(box.text);
    }
    return texts;
}

// The next answer, used up whether or not it fits: a wrong answer is a
// failure of the test, and the boxes after it keep their own answers.
std::optional<MessageScript::Answer> MessageScript::next(AnswerKind kind, const Shown &shown)
{
    QString problem;
    std::optional<Answer> found;
    if (m_answers.empty()) {
        problem = QStringLiteral("no answer queued for the %1 \"%2\" [%3]");
    } else {
        // Taken as a copy, since pop_front destroys the queued element.
        const Answer candidate = m_answers.front();
        m_answers.pop_front();
        // Buttons are compared for message boxes only. Yes queued for an OkCancel box is used up
        // here, found stays empty and box() falls back to the default answer.
        if (candidate.kind != kind || (kind == AnswerKind::Message && !fits(shown.buttons, candidate.button)))
            problem = QStringLiteral("the answer queued does not fit the %1 \"%2\" [%3]");
        else
            found = candidate;
    }
    m_shown.append(shown);
    if (!found) {
        m_shown.last().answered = false;
        // All three texts go into one arg call, so a "%1" inside a box's own text is not replaced
        // in turn.
        MessageService::reportProblem(problem.arg(kindName(shown.kind), shown.text, shown.title));
    }
    return found;
}

MessageAnswer MessageScript::box(const QString &text, const QString &title, MessageButtons buttons,
                                 MessageIcon icon)
{
    Shown shown;
    shown.kind = Kind::Message;
    shown.text = text;
    shown.title = title;
    shown.buttons = buttons;
    shown.icon = icon;
    const auto found = next(AnswerKind::Message, shown);
    return found ? found->button : MessageService::defaultAnswer(buttons);
}

std::optional<QString> MessageScript::input(const QString &prompt, const QString &title,
                                            const QString &proposed)
{
    Shown shown;
    shown.kind = Kind::Input;
    shown.text = prompt;
    shown.title = title;
    shown.proposed = proposed;
    const auto found = next(AnswerKind::Input, shown);
    return found ? found->text : std::nullopt;
}

QString MessageScript::file(FileDialogKind kind, const QString &title, const QString &start,
                           const QString &filter)
{
    Shown shown;
    shown.kind = kind == FileDialogKind::Open ? Kind::OpenFile : Kind::SaveFile;
    shown.text = start;
    shown.title = title;
    shown.filter = filter;
    const auto found = next(AnswerKind::File, shown);
    return found && found->text ? *found->text : QString();
}
