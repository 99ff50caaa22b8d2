#pragma once

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A database server that is there but never lets anyone in: a socket of the
// test's own, where the server's socket would be, that accepts every
// connection and closes it at once. Set Db::ConnServer to folder() (the
// PostgreSQL driver looks for its socket in that folder) and count the
// connection attempts.
class RefusingServer
{
public:
    RefusingServer()
    {
        const QByteArray path = QStringLiteral("%1/.s.PGSQL.5432").arg(m_folder.path()).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= qsizetype(sizeof(address.sun_path)))
            return;
        std::copy(path.begin(), path.end(), address.sun_path);
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(m_socket, 16) != 0)
            return;
        m_thread = std::thread([this] { serve(); });
    }

    ~RefusingServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }

    RefusingServer(const RefusingServer &) = delete;
    RefusingServer &operator=(const RefusingServer &) = delete;

    bool isListening() const { return m_thread.joinable(); }
    QString folder() const { return m_folder.path(); }
    int attempts() const { return m_attempts; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd ready{m_socket, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                continue;
            ++m_attempts;
            ::close(client);
        }
    }

    QTemporaryDir m_folder;
    int m_socket = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_attempts{0};
};
