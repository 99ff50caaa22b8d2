/*
 * Creates, checks and looks up stored passwords, and upgrades plain ones. A value's prefix decides
 * how it is compared: with the marker libsodium verifies it, without it the texts are compared
 * directly. Reading and upgrading each open their own database scope and report failures
 * themselves.
 */
#include "core/storedpassword.h"

#include "core/databasefailure.h"
#include "core/runsql.h"

#include <QtGlobal>

#include <sodium.h>

namespace {

const QString marker = QStringLiteral("$argon2id$");

bool ready()
{
    // sodium_init() is safe to repeat; it returns 1 once already done.
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

} // namespace

// The salt is new each time, so the same password gives a different text on every call. Check a
// password with matches(), never by hashing again and comparing.
std::optional<QString> StoredPassword::make(const QString &password)
{
    if (!ready())
        return std::nullopt;
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

bool StoredPassword::isHashed(const QString &stored)
{
    return stored.startsWith(marker);
}

bool StoredPassword::matches(const QString &typed, const QString &stored)
{
    if (!isHashed(stored))
        return typed == stored;
    // If the library cannot start, a hashed password matches nothing.
    if (!ready())
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    // The salt and cost settings are read out of the stored text, so hashes made with other limits
    // still verify.
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
           == 0;
}

// Both a missing user and a failed read return nothing; a caller that must tell them apart has to
// pass `failed`, which is reset first.
std::optional<QString> StoredPassword::of(const QString &userName, bool *failed)
{
    if (failed)
        *failed = false;
    DbScope scope;
    DbResult user = RunSql(scope, QStringLiteral("select * from user_table where user_name = ?"), {userName});
    if (!user) {
        ShowDatabaseFailure(user);
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    std::optional<QString> stored;
    if (!user->eof())
        stored = user->text(QStringLiteral("user_password"));
    user->close();
    return stored;
}

void StoredPassword::replacePlain(const QString &userName, const QString &plain)
{
    const std::optional<QString> hash = make(plain);
    if (!hash) {
        qWarning("StoredPassword: no hash for the password of %s; it stays plain", qPrintable(userName));
        return;
    }
    DbScope scope;
    const DbResult updated =
        RunSql(scope, QStringLiteral("update user_table set user_password = ? where user_name = ? and user_password = ?"),
               {*hash, userName, plain});
    // An update that matches no row is not a failure, so a password changed in the meantime passes
    // without a message.
    if (updated.failed())
        ShowDatabaseFailure(updated);
}
