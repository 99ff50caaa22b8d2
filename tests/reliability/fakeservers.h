/*
 * Stands in for a PostgreSQL server that cannot be logged in to, on a Unix socket in a temporary
 * folder. The constructor binds and listens, then starts one thread that accepts connections and
 * either holds them open or takes them through a refused password login. The test's thread reads
 * only the attempt count while that thread runs. The destructor ends the thread before it closes
 * any descriptor the thread uses.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Database servers of the test's own, on a socket in a folder of their own
// where the PostgreSQL driver looks for one (set Db::ConnServer to folder()).
class FakeServer
{
public:
    enum class Kind {
        Silent,         // takes every connection and never says a word
        WrongPassword,  // asks for a password and refuses whatever comes
    };

    explicit FakeServer(Kind kind)
        : m_kind(kind)
    {
        const QByteArray path = QStringLiteral("%1/.s.PGSQL.5432").arg(m_folder.path()).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // A path that fills sun_path is refused too, because the zeroed address must keep one byte
        // to end the string.
        if (path.size() >= qsizetype(sizeof(address.sun_path)))
            return;
        std::copy(path.begin(), path.end(), address.sun_path);
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(m_socket, 16) != 0)
            return;
        // Started last, so every early return above leaves the thread unjoinable, which
        // isListening() reports as false.
        m_thread = std::thread([this] { serve(); });
    }

    ~FakeServer()
    {
        // The serving thread sees the flag after its 20 ms poll, or later if it is still in a
        // login, where each wait may take 2 seconds. Joining first leaves m_clients and m_socket
        // to this thread alone.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int client : m_clients)
            ::close(client);
        if (m_socket >= 0)
            ::close(m_socket);
    }

    FakeServer(const FakeServer &) = delete;
    FakeServer &operator=(const FakeServer &) = delete;

    bool isListening() const { return m_thread.joinable(); }
    QString folder() const { return m_folder.path(); }
    int attempts() const { return m_attempts; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd ready{m_socket, POLLIN, 0};
            // The short timeout lets the loop look at m_stop again when nobody connects.
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            ++m_attempts;
            if (m_kind == Kind::Silent)
                m_clients.push_back(client);  // held open, unanswered
            else
                refusePassword(client);
        }
    }

    // Reads one message: a startup message has no type byte.
    bool readMessage(int client, bool typed, QByteArray *body)
    {
        char type = 0;
        if (typed && !readAll(client, &type, 1))
            return false;
        quint32 length = 0;
        if (!readAll(client, &length, 4))
            return false;
        length = ntohl(length);
        // The length counts its own four bytes, so a smaller value would wrap in the subtraction
        // below; the upper bound limits what a client can make this allocate.
        if (length < 4 || length > 65536)
            return false;
        body->resize(int(length - 4));
        return readAll(client, body->data(), body->size());
    }

    // Gathers exactly `size` bytes over as many reads as it takes; a closed connection, an error
    // or 2 quiet seconds give false.
    static bool readAll(int client, void *data, qsizetype size)
    {
        char *at = static_cast<char *>(data);
        while (size > 0) {
            pollfd ready{client, POLLIN, 0};
            if (::poll(&ready, 1, 2000) <= 0)
                return false;
            const ssize_t got = ::read(client, at, size_t(size));
            if (got <= 0)
                return false;
            at += got;
            size -= got;
        }
        return true;
    }

    static void send(int client, char type, const QByteArray &body)
    {
        QByteArray message(1, type);
        // The type byte is not counted: a 4-byte body gives length 8 and 9 bytes on the wire.
        const quint32 length = htonl(quint32(body.size() + 4));
        message.append(reinterpret_cast<const char *>(&length), 4);
        message.append(body);
        [[maybe_unused]] const ssize_t sent = ::write(client, message.constData(), size_t(message.size()));
    }

    void refusePassword(int client)
    {
        QByteArray startup;
        // An encryption request is declined, then the real startup follows.
        while (readMessage(client, false, &startup) && startup.size() >= 4) {
            const quint32 code = ntohl(*reinterpret_cast<const quint32 *>(startup.constData()));
            if (code != 80877103u && code != 80877104u)
                break;
            [[maybe_unused]] const ssize_t sent = ::write(client, "N", 1);
        }
        const quint32 cleartext = htonl(3);
        send(client, 'R', QByteArray(reinterpret_cast<const char *>(&cleartext), 4));
        QByteArray password;
        if (readMessage(client, true, &password)) {
            QByteArray error;
            // Each count takes in the literal's ending zero, which closes the field: "SFATAL" is 6
            // characters, so 7. The lone zero appended last ends the field list.
            error.append("SFATAL", 7).append("VFATAL", 7).append("C28P01", 7);
            error.append("Mpassword authentication failed for user \"vorlune\"", 51);
            error.append('\0');
            send(client, 'E', error);
        }
        ::close(client);
    }

    Kind m_kind;
    QTemporaryDir m_folder;
    int m_socket = -1;
    std::thread m_thread;
    std::vector<int> m_clients;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_attempts{0};
};
