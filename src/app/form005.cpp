/*
 * Adds a user account from a name and a password typed twice. load enables the button for the
 * administrator; save checks the input, asks for confirmation, hashes the password and inserts the
 * row. Each step of save returns on failure, so nothing is written until all checks have passed.
 */
#include "app/form005.h"

#include "core/databasefailure.h"
#include "core/session.h"
#include "core/storedpassword.h"
#include "core/runsql.h"
#include "platform/fieldorder.h"
#include "platform/messageservice.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

void tell(const QString &text, MessageButtons buttons = MessageButtons::Ok)
{
    // The answer is dropped, so the confirmation in save calls the message box itself.
    MessageService::box(text, QStringLiteral("提示"), buttons);
}

} // namespace

Form005::Form005()
    : UserForm(QStringLiteral("Form005"), QStringLiteral("用户添加"))
{
    for (QLineEdit *box : Text)
        m_fields->add(box);
    setTabOrder(Text[0], Text[1]);
    setTabOrder(Text[1], Text[2]);
    setTabOrder(Text[2], Command1);
    setTabOrder(Command1, Command2);
}

void Form005::load()
{
    // Only the administrator adds users: the rights column is never read,
    // so this is the one place that keeps other users from adding accounts.
    Command1->setEnabled(Session::isAdministrator());
}

void Form005::save()
{
    // The right is checked again here, so saving does not depend on the state of the button.
    if (!Session::isAdministrator())
        return;
    const QString name = Text[0]->text();
    const QString password = Text[1]->text();
    if (name.isEmpty() || password.isEmpty() || Text[2]->text().isEmpty()) {
        tell(QStringLiteral("请添写完整信息！"));
        Text[0]->setFocus();
        return;
    }
    // Both password boxes are emptied, as either could hold the typing error; the name is kept.
    if (password != Text[2]->text()) {
        tell(QStringLiteral("密码不一致，请重新输入！"));
        Text[1]->clear();
        Text[2]->clear();
        Text[1]->setFocus();
        return;
    }

    DbScope scope;
    DbResult existing = RunSql(scope, QStringLiteral("select * from user_table where user_name = ?"), {name});
    if (!existing) {
        ShowDatabaseFailure(existing);
        return;
    }
    // Whether a row came back is noted before the result is closed.
    const bool taken = !existing->eof();
    existing->close();
    if (taken) {
        tell(QStringLiteral("用户已存在，请重新输入！"));
        Text[0]->clear();
        Text[0]->setFocus();
        return;
    }
    // The question comes after the checks, so a taken name is never put up for confirmation.
    // Cancelling keeps the entries.
    if (MessageService::box(QStringLiteral("是否添加该用户？"), QStringLiteral("提示"), MessageButtons::OkCancel)
        != MessageAnswer::Ok)
        return;

    // Without a hash nothing is inserted; the plain password is not used as a fallback.
    const std::optional<QString> stored = StoredPassword::make(password);
    if (!stored) {
        MessageService::box(QStringLiteral("密码无法加密，请重新操作！"), QStringLiteral("系统提示"),
                            MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    const DbResult inserted = RunSql(scope,
                                     QStringLiteral("insert into user_table (user_name, user_password, user_qx) "
                                                    "values (?, ?, ?)"),
                                     {name, *stored, QStringLiteral("操作员")});
    // A failed insert leaves the boxes filled for another try.
    if (inserted.failed()) {
        ShowDatabaseFailure(inserted);
        return;
    }
    Text[0]->clear();
    Text[2]->clear();
    Text[1]->clear();
    Text[0]->setFocus();
    tell(QStringLiteral("添加成功！"));
}
