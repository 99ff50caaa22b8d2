#pragma once

#include <QString>

#include <optional>

// The stored form of a password in user_table: an Argon2id hash with its own
// random salt and parameters, one text starting with "$argon2id$". A stored
// value without that marker is a plain password (rows of older database
// files) and is compared as exact text, letter case included.
class StoredPassword final
{
public:
    StoredPassword() = delete;

    // The text to store for `password`; nothing when hashing failed (the
    // hash needs some megabytes of memory).
    static std::optional<QString> make(const QString &password);

    static bool matches(const QString &typed, const QString &stored);

    static bool isHashed(const QString &stored);

    // What user_table stores for `userName` (letter case included): nothing
    // when there is no such user, or when the table cannot be read, which is
    // then shown as a database failure and sets *failed.
    static std::optional<QString> of(const QString &userName, bool *failed = nullptr);

    // After a successful login against a plain stored password: stores its
    // hash instead, where the row still holds that plain text (a change made
    // meanwhile at another station stays). A failed write is shown as a
    // database failure; the plain password then stays for the next login.
    static void replacePlain(const QString &userName, const QString &plain);
};
