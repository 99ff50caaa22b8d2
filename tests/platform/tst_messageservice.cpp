/*
 * Checks that message boxes, text inputs and file choosers can be answered by a queue instead of a
 * user. A test creates a MessageScript, queues answers and then calls MessageService, which takes
 * the next answer, records what would have been shown and returns at once. An answer that is
 * absent or does not fit is passed to the problem handler, and the caller gets a default. The
 * handler belongs to the service and not to a script, so init() and cleanup() switch it around
 * each test.
 */
#include "support/messagescript.h"
#include "platform/messageservice.h"

#include <QTest>

// QTest keeps the values of data columns by meta type, so the enums must be declared before
// addColumn() and QFETCH use them.
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageAnswer)

// The failures the service reports go to a list here instead of failing the
// test, so that the tests can look at them.
class MessageServiceTests : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scriptRecordsTheBoxAndGivesItsAnswer_data();
    void scriptRecordsTheBoxAndGivesItsAnswer();
    void unfitAnswerIsReportedAndGivesTheDefault_data();
    void unfitAnswerIsReportedAndGivesTheDefault();
    void answersAreUsedInTheOrderQueued();
    void inputAndFileAnswersReachTheirDialogs();
    void cancelledInputAndFileGiveNothing();
    void newestScriptAnswersAndTheOlderOneResumes();
    void boxWithoutScriptIsReportedInTestMode();

private:
    // What the service has reported since the last init(), in order.
    QStringList m_problems;
};

// Runs before each test function and each data row, so a row starts with no problems left from the
// one before.
void MessageServiceTests::init()
{
    m_problems.clear();
    // The handler holds this object, so it must be replaced before the object goes away; cleanup()
    // does that after each test.
    MessageService::setTestMode([this](const QString &problem) { m_problems.append(problem); });
}

void MessageServiceTests::cleanup()
{
    // From here on a reported problem fails the test that is running. The failure names this place
    // in the code, so the problem text is what tells which box caused it.
    MessageService::setTestMode([](const QString &problem) {
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
    });
}

void MessageServiceTests::scriptRecordsTheBoxAndGivesItsAnswer_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("ok, no icon") << MessageButtons::Ok << MessageIcon::None << MessageAnswer::Ok;
    QTest::newRow("ok-cancel answered ok") << MessageButtons::OkCancel << MessageIcon::Question
                                           << MessageAnswer::Ok;
    QTest::newRow("ok-cancel answered cancel") << MessageButtons::OkCancel << MessageIcon::Question
                                               << MessageAnswer::Cancel;
    QTest::newRow("yes-no answered no") << MessageButtons::YesNo << MessageIcon::Exclamation
                                        << MessageAnswer::No;
    QTest::newRow("critical") << MessageButtons::Ok << MessageIcon::Critical << MessageAnswer::Ok;
}

void MessageServiceTests::scriptRecordsTheBoxAndGivesItsAnswer()
{
    QFETCH(MessageButtons, buttons);
    QFETCH(MessageIcon, icon);
    QFETCH(MessageAnswer, answer);

    MessageScript script;
    // The answer has to be queued before the call, since box() does not wait for one.
    script.answer(answer);
    QCOMPARE(MessageService::box(QStringLiteral("确定是否退出？"), QStringLiteral("系统提示"), buttons, icon),
             answer);

    QCOMPARE(script.shown().size(), 1);
    const MessageScript::Shown &shown = script.shown().first();
    QCOMPARE(shown.kind, MessageScript::Kind::Message);
    QCOMPARE(shown.text, QStringLiteral("确定是否退出？"));
    QCOMPARE(shown.title, QStringLiteral("系统提示"));
    QCOMPARE(shown.buttons, buttons);
    QCOMPARE(shown.icon, icon);
    // Set when the queued answer fitted the box; a default leaves it false even though the box is
    // recorded.
    QVERIFY(shown.answered);
    QCOMPARE(script.pending(), 0);
    QVERIFY(m_problems.isEmpty());
}

// The default is the declining button where there is one: Cancel for OkCancel and No for YesNo,
// but Ok where that is the sole button. An unfit answer is not translated, so Yes for OkCancel
// gives Cancel and not Ok.
void MessageServiceTests::unfitAnswerIsReportedAndGivesTheDefault_data()
{
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<int>("queued"); // -1: nothing queued, -2: a text
    QTest::addColumn<MessageAnswer>("expected");
    QTest::newRow("nothing for ok") << MessageButtons::Ok << -1 << MessageAnswer::Ok;
    QTest::newRow("nothing for ok-cancel") << MessageButtons::OkCancel << -1 << MessageAnswer::Cancel;
    QTest::newRow("nothing for yes-no") << MessageButtons::YesNo << -1 << MessageAnswer::No;
    QTest::newRow("yes for ok-cancel") << MessageButtons::OkCancel << int(MessageAnswer::Yes)
                                       << MessageAnswer::Cancel;
    QTest::newRow("cancel for ok") << MessageButtons::Ok << int(MessageAnswer::Cancel) << MessageAnswer::Ok;
    QTest::newRow("ok for yes-no") << MessageButtons::YesNo << int(MessageAnswer::Ok) << MessageAnswer::No;
    QTest::newRow("text for a message") << MessageButtons::OkCancel << -2 << MessageAnswer::Cancel;
}

void MessageServiceTests::unfitAnswerIsReportedAndGivesTheDefault()
{
    QFETCH(MessageButtons, buttons);
    // Answers travel as their enum number, which works beside the two negative markers as long as
    // no MessageAnswer has a negative value.
    QFETCH(int, queued);
    QFETCH(MessageAnswer, expected);

    MessageScript script;
    if (queued == -2)
        script.answerInput(QStringLiteral("x"));
    else if (queued >= 0)
        script.answer(MessageAnswer(queued));

    QCOMPARE(MessageService::box(QStringLiteral("是否添加该用户？"), QStringLiteral("提示"), buttons), expected);
    QCOMPARE(script.shown().size(), 1);
    // The box is recorded although no fitting answer was found for it.
    QVERIFY(!script.shown().first().answered);
    QCOMPARE(m_problems.size(), 1);
    // The report must quote the text of the box, so that a failing test shows which one lacked its
    // answer.
    QVERIFY2(m_problems.first().contains(QStringLiteral("是否添加该用户？")), qPrintable(m_problems.first()));
    // An unfit answer is used up as well; if it stayed queued, it would go to the next box and
    // shift the answers after it.
    QCOMPARE(script.pending(), 0);
}

void MessageServiceTests::answersAreUsedInTheOrderQueued()
{
    MessageScript script;
    script.answer(MessageAnswer::Cancel);
    script.answer(MessageAnswer::Ok);
    QCOMPARE(MessageService::box(QStringLiteral("a"), QStringLiteral("t"), MessageButtons::OkCancel),
             MessageAnswer::Cancel);
    // Cancel is also the default for these buttons, so the result alone proves little; the count
    // falling from 2 to 1 shows that the queue was used.
    QCOMPARE(script.pending(), 1);
    QCOMPARE(MessageService::box(QStringLiteral("b"), QStringLiteral("t"), MessageButtons::OkCancel),
             MessageAnswer::Ok);
    QCOMPARE(script.messages(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(m_problems.isEmpty());
}

void MessageServiceTests::inputAndFileAnswersReachTheirDialogs()
{
    // Texts, files and buttons wait in one queue, so they must be queued in the order in which the
    // dialogs open.
    MessageScript script;
    script.answerInput(QStringLiteral("新名称"));
    script.chooseFile(QStringLiteral("/tmp/in.xml"));
    script.chooseFile(QStringLiteral("/tmp/out.xlsx"));

    QCOMPARE(MessageService::input(QStringLiteral("请输入"), QStringLiteral("输入"), QStringLiteral("旧")),
             std::optional<QString>(QStringLiteral("新名称")));
    QCOMPARE(MessageService::openFile(QStringLiteral("打开"), QStringLiteral("/tmp"), QStringLiteral("*.xml")),
             QStringLiteral("/tmp/in.xml"));
    QCOMPARE(MessageService::saveFile(QStringLiteral("保存"), QStringLiteral("/tmp/a.xlsx"),
                                      QStringLiteral("*.xlsx")),
             QStringLiteral("/tmp/out.xlsx"));

    const auto &shown = script.shown();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0).kind, MessageScript::Kind::Input);
    QCOMPARE(shown.at(0).text, QStringLiteral("请输入"));
    QCOMPARE(shown.at(0).proposed, QStringLiteral("旧"));
    QCOMPARE(shown.at(1).kind, MessageScript::Kind::OpenFile);
    QCOMPARE(shown.at(1).filter, QStringLiteral("*.xml"));
    QCOMPARE(shown.at(2).kind, MessageScript::Kind::SaveFile);
    // For a file dialog the recorded text is the proposed path, not the title.
    QCOMPARE(shown.at(2).text, QStringLiteral("/tmp/a.xlsx"));
    // messages() lists message boxes alone; inputs and file choosers appear in shown().
    QVERIFY(script.messages().isEmpty());
    QVERIFY(m_problems.isEmpty());
}

void MessageServiceTests::cancelledInputAndFileGiveNothing()
{
    MessageScript script;
    script.cancelInput();
    script.cancelFile();
    script.answer(MessageAnswer::Ok); // a button where a file is expected
    // A cancelled input gives no value at all, which callers can tell from an empty text. A
    // cancelled file gives an empty name.
    QCOMPARE(MessageService::input(QStringLiteral("p"), QStringLiteral("t")), std::nullopt);
    QCOMPARE(MessageService::openFile(QStringLiteral("t"), QString(), QString()), QString());
    // A queued cancel is a proper answer and is not reported, unlike the button that saveFile()
    // meets next.
    QVERIFY(m_problems.isEmpty());
    QCOMPARE(MessageService::saveFile(QStringLiteral("t"), QString(), QString()), QString());
    QCOMPARE(m_problems.size(), 1);
}

void MessageServiceTests::newestScriptAnswersAndTheOlderOneResumes()
{
    // The inner script takes over while it lives, and the end of its block hands the calls back to
    // the outer one. The outer answer, Yes, differs from the YesNo default, so getting it proves
    // that it was still queued.
    MessageScript outer;
    outer.answer(MessageAnswer::Yes);
    {
        MessageScript inner;
        inner.answer(MessageAnswer::No);
        QCOMPARE(MessageService::box(QStringLiteral("inner"), QString(), MessageButtons::YesNo), MessageAnswer::No);
        QCOMPARE(inner.messages(), QStringList{QStringLiteral("inner")});
    }
    QCOMPARE(MessageService::box(QStringLiteral("outer"), QString(), MessageButtons::YesNo), MessageAnswer::Yes);
    // The inner box is not recorded here, so a script sees just the calls it had to answer.
    QCOMPARE(outer.messages(), QStringList{QStringLiteral("outer")});
    QVERIFY(m_problems.isEmpty());
}

// With no script alive, test mode still opens no dialog that would wait for a user. The three
// calls give three reports, and each returns what a declined dialog would.
void MessageServiceTests::boxWithoutScriptIsReportedInTestMode()
{
    QCOMPARE(MessageService::box(QStringLiteral("添加成功！"), QStringLiteral("提示"), MessageButtons::OkCancel),
             MessageAnswer::Cancel);
    QCOMPARE(MessageService::input(QStringLiteral("p"), QStringLiteral("t")), std::nullopt);
    QCOMPARE(MessageService::openFile(QStringLiteral("t"), QString(), QString()), QString());
    QCOMPARE(m_problems.size(), 3);
    QVERIFY(m_problems.first().contains(QStringLiteral("添加成功！")));
}

// Hands out the tests as a plain QObject, so the class can stay private to its source. The object
// has no parent, so the caller must see to its deletion.
QObject *makeMessageServiceTests()
{
    return new MessageServiceTests;
}

#include "tst_messageservice.moc"
