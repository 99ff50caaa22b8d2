/*
 * Builds the login window and carries a user from name and password to the main window. The
 * constructor creates the widgets; load must follow it to read the connection values and fill the
 * user list. The next button leads to command2Click, which checks the password, records the user
 * in the session and swaps this window for the main one.
 */
#include "app/form004.h"

#include "app/componentcheck.h"
#include "core/databasefailure.h"
#include "app/mdimain.h"
#include "core/session.h"
#include "app/startpicture.h"
#include "app/startsettings.h"
#include "core/storedpassword.h"
#include "core/connectionvalues.h"
#include "core/databasesetup.h"
#include "core/runsql.h"
#include "platform/fieldorder.h"
#include "platform/messageservice.h"
#include "platform/passwordecho.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"

#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QKeySequence &shortcut)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // The captions hold a plain letter in brackets and no ampersand, so Qt derives no shortcut
    // from them and it has to be set here.
    b->setShortcut(shortcut);
    b->setAutoDefault(false);
    return b;
}

} // namespace

Form004::Form004()
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form004"));
    setWindowTitle(QStringLiteral("用户登录"));
    setFixedSize(Twips::size(7770, 5085));
    createBanner();
    createUserFrame();
    createButtons();

    // Both centres are subtracted so that the middle of the window, not its corner, lands in the
    // middle of the area left free by task bars. Without a primary screen the window system picks
    // the place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Creating the login window checks the components again.
    ComponentCheck::run();
}

void Form004::createBanner()
{
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Twips::setGeometry(Picture1, 0, 0, 7770, 1140);
    Picture1->setPixmap(StartPicture::banner(Picture1->size()));

    // Label1 and Label2 are children of the banner, so their positions count from its corner, not
    // the window's.
    Label1 = label(Picture1, "Label1", QStringLiteral("选择登录用户"));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    Label1->setFont(heading);
    Twips::setGeometry(Label1, 360, 200, 5000, 360);
    Label2 = label(Picture1, "Label2", QStringLiteral("选择登录用户，确认你将以何种身份进行软件操作。"));
    Twips::setGeometry(Label2, 720, 640, 5600, 300);
}

void Form004::createUserFrame()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Twips::setGeometry(Frame1, 360, 1380, 7050, 2640);

    Label8 = label(Frame1, "Label8", QStringLiteral("用户名称："));
    Twips::setGeometry(Label8, 600, 540, 1200, 345);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // Names typed by hand are not added to the list; it holds only what load put there.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // "admin" is not "Admin": neither completion nor Enter may swap one
    // user's name for another's that differs only in letter case.
    Combo1->completer()->setCaseSensitivity(Qt::CaseSensitive);
    Twips::setGeometry(Combo1, 1800, 510, 3600, 360);

    Label7 = label(Frame1, "Label7", QStringLiteral("身份验证："));
    Twips::setGeometry(Label7, 600, 1140, 1200, 345);
    txt[0] = new QLineEdit(Frame1);
    txt[0]->setObjectName(QStringLiteral("txt(0)"));
    ShowPasswordAsStars(txt[0]);
    Twips::setGeometry(txt[0], 1800, 1110, 3600, 360);

    Label5 = label(Frame1, "Label5", QString());
    Twips::setGeometry(Label5, 1800, 1740, 3600, 345);
}

void Form004::createButtons()
{
    Command1 = button(this, "Command1", QStringLiteral("上一步(B)"), QKeySequence(QStringLiteral("Alt+B")));
    Command1->setEnabled(false);
    Command2 = button(this, "Command2", QStringLiteral("下一步(N)"), QKeySequence(QStringLiteral("Alt+N")));
    command3 = button(this, "command3", QStringLiteral("取消(C)"), QKeySequence(QStringLiteral("Alt+C")));
    command4 = button(this, "command4", QStringLiteral("帮助(H)"), QKeySequence(QStringLiteral("Alt+H")));
    const QList<QPushButton *> buttons{Command1, Command2, command3, command4};
    // The buttons are 1215 wide at steps of 1275, which leaves gaps of 60. The last starts at 2460
    // + 3 * 1275 = 6285 and ends at 7500, inside the window's 7770.
    for (int i = 0; i < buttons.size(); ++i)
        Twips::setGeometry(buttons.at(i), 2460 + 1275 * i, 4320, 1215, 435);

    // Each call links one pair, so the chain has to be built in this order: name, password, next,
    // cancel, help.
    setTabOrder(Combo1, txt[0]);
    setTabOrder(txt[0], Command2);
    setTabOrder(Command2, command3);
    setTabOrder(command3, command4);

    m_fields = new FieldOrder(this);
    m_fields->add(Combo1, FieldOrder::Entry::Nothing);
    m_fields->add(txt[0], FieldOrder::Entry::SelectText);
    m_fields->setButton(Command2);

    connect(Command2, &QPushButton::clicked, this, &Form004::command2Click);
    connect(command3, &QPushButton::clicked, this, &QWidget::close);
}

void Form004::load()
{
    // The connection values are loaded ahead of the first query below.
    Db::loadConnectionValues();
    Label5->setText(QStringLiteral("初始密码：") + ReadSetting(InitialPasswordSetting));

    DbScope scope;
    DbResult users = RunSql(scope, QStringLiteral("select * from user_table"));
    // A failed query ends the load with an empty list; the window stays open and the indexes are
    // not tried.
    if (!users) {
        ShowDatabaseFailure(users);
        return;
    }
    // Rows are appended to whatever the list holds, so a second load of the same window would show
    // each user twice.
    for (; !users->eof(); users->moveNext())
        Combo1->addItem(users->text(QStringLiteral("user_name")));
    users->close();
    // A database made before an index was shipped gets it now. Without it
    // every list still works, only slower, so one that cannot take it (a
    // read-only file) starts as before.
    QStringList created;
    if (QString error; !DatabaseSetup::addMissingIndexes(scope, &created, &error))
        qWarning("start: the missing indexes could not be added: %s", qPrintable(error));
    // Qt selects the first item added to an empty combo box. Clearing the selection and the text
    // makes users pick or type their own name.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

void Form004::command2Click()
{
    // The name matches exactly, letter case included, so the typed name is
    // the stored one.
    const QString name = Combo1->currentText();
    const std::optional<QString> stored = StoredPassword::of(name);
    // A name without a stored password ends the attempt, with the window and both fields left as
    // they are.
    if (!stored)
        return;

    if (!StoredPassword::matches(txt[0]->text(), *stored)) {
        MessageService::box(QStringLiteral("密码错误！"), QStringLiteral("提示"));
        // Only the password is cleared. The name stays, so the user can try again at once.
        txt[0]->clear();
        txt[0]->setFocus();
        return;
    }
    // This runs only after a match, so a wrong password cannot cause a rewrite here. A password
    // still stored as plain text is replaced at its user's next login, and a hashed one is left
    // alone. The login goes on without looking at the outcome.
    if (!StoredPassword::isHashed(*stored))
        StoredPassword::replacePlain(name, *stored);

    // The session gets the user before the main window is fetched, so that code run by the window
    // can already ask who is logged in.
    Session::logIn(name);
    MDImain *main = WindowRegistry::get<MDImain>();
    // Shown before the login closes: closing the program's last visible
    // window would end the program.
    main->show();
    close();
}
