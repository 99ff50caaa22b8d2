/*
 * Replaces a user's password once the new one has been typed twice. save() looks up the name in
 * Text[0], compares Text[1] with Text[2], turns the entry into its stored form and writes that. A
 * failed step returns early with the window still open, so close() is reached only after the
 * update has succeeded.
 */
#include "app/form006.h"

#include "core/databasefailure.h"
#include "core/storedpassword.h"
#include "core/runsql.h"
#include "platform/fieldorder.h"
#include "platform/messageservice.h"

#include <QLineEdit>
#include <QPushButton>

Form006::Form006()
    : UserForm(QStringLiteral("Form006"), QStringLiteral("密码修改"))
{
    Text[0]->setReadOnly(true);
    m_fields->add(Text[1]);
    m_fields->add(Text[2]);
    setTabOrder(Text[1], Text[2]);
    setTabOrder(Text[2], Command1);
    setTabOrder(Command1, Command2);
    // The read-only name box comes last, so Tab goes through both entries and the buttons first.
    setTabOrder(Command2, Text[0]);
}

void Form006::load()
{
    Text[1]->setFocus();
}

void Form006::save()
{
    DbScope scope;
    DbResult user = RunSql(scope, QStringLiteral("select * from user_table where user_name = ?"), {Text[0]->text()});
    if (!user) {
        ShowDatabaseFailure(user);
        return;
    }
    const bool found = !user->eof();
    user->close();
    if (!found)
        return;
    if (Text[1]->text() != Text[2]->text()) {
        MessageService::box(QStringLiteral("密码不一致，请重新输入！"), QStringLiteral("系统提示"), MessageButtons::Ok,
                            MessageIcon::Critical);
        return;
    }

    const std::optional<QString> stored = StoredPassword::make(Text[1]->text());
    if (!stored) {
        MessageService::box(QStringLiteral("密码无法加密，请重新操作！"), QStringLiteral("系统提示"),
                            MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    // The list fills the question marks in order: the stored password first, then the name.
    const DbResult updated = RunSql(scope, QStringLiteral("update user_table set user_password = ? where user_name = ?"),
                                    {*stored, Text[0]->text()});
    if (updated.failed()) {
        ShowDatabaseFailure(updated);
        return;
    }
    MessageService::box(QStringLiteral("修改成功！"), QStringLiteral("系统提示"), MessageButtons::Ok,
                        MessageIcon::Information);
    close();
}
