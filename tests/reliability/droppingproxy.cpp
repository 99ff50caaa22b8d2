#include "droppingproxy.h"

#include <QFile>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DroppingProxy::DroppingProxy(const QString &clusterSocket)
    : m_socket(clusterSocket)
{
    // Opened before unshare() leaves this namespace, so the destructor can return to it.
    m_home = ::open("/proc/self/ns/net", O_RDONLY);
    if (m_home < 0 || ::unshare(CLONE_NEWNET) != 0) {
        m_error = QStringLiteral("no network namespace: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Serves only the interface ioctls. A socket belongs to the namespace it was created in, so it
    // has to come after unshare(). A new namespace starts with its loopback down.
    m_control = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (m_control < 0 || !setLoopback(true)) {
        m_error = QStringLiteral("loopback of the namespace stays down");
        return;
    }
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(5432);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is private to the namespace, so a server on 5432 outside does not clash.
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 8) != 0) {
        m_error = QStringLiteral("cannot listen on 127.0.0.1:5432 in the namespace");
        return;
    }
    m_ready = true;
    // Started last, so the thread inherits the new namespace and finds the listener ready.
    m_thread = std::thread([this] { run(); });
}

// Joining comes first, so the links can be closed without the lock. setns() moves only the calling
// thread, which must be the one that ran the constructor.
DroppingProxy::~DroppingProxy()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    closeLinks();
    if (m_listener >= 0)
        ::close(m_listener);
    if (m_control >= 0)
        ::close(m_control);
    if (m_home >= 0) {
        ::setns(m_home, CLONE_NEWNET);
        ::close(m_home);
    }
}

bool DroppingProxy::setLoopback(bool up)
{
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // The flags are read first so that only IFF_UP changes.
    if (::ioctl(m_control, SIOCGIFFLAGS, &request) != 0)
        return false;
    request.ifr_flags = up ? short(request.ifr_flags | IFF_UP) : short(request.ifr_flags & ~IFF_UP);
    return ::ioctl(m_control, SIOCSIFFLAGS, &request) == 0;
}

// Works once, as run() clears the marker on a hit. An empty marker arms nothing.
void DroppingProxy::dropAfter(const QByteArray &marker)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_marker = marker;
}

bool DroppingProxy::restore()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Old links go before the loopback returns, so the station has to connect anew.
    closeLinks();
    m_dropped = false;
    return setLoopback(true);
}

void DroppingProxy::closeLinks()
{
    for (const Link &link : m_links) {
        ::close(link.station);
        ::close(link.cluster);
    }
    m_links.clear();
}

void DroppingProxy::run()
{
    const QByteArray path = QFile::encodeName(m_socket);
    char buffer[65536];
    while (!m_stop) {
        std::vector<pollfd> fds;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            fds.push_back({m_listener, POLLIN, 0});
            // A cut link is not read any more: what the station sent is lost.
            if (!m_dropped) {
                for (const Link &link : m_links) {
                    fds.push_back({link.station, POLLIN, 0});
                    fds.push_back({link.cluster, POLLIN, 0});
                }
            }
        }
        // Waits without the lock, so dropAfter() and restore() can get in. The 50 ms limit lets
        // the loop notice m_stop.
        if (::poll(fds.data(), fds.size(), 50) <= 0)
            continue;
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (fds.at(0).revents & POLLIN) {
            const int station = ::accept(m_listener, nullptr, nullptr);
            const int cluster = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
            if (station >= 0 && cluster >= 0
                && ::connect(cluster, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
                // Appended at the end, so indexes from fds still fit; it is polled from the next
                // round.
                m_links.push_back({station, cluster});
            } else {
                ::close(station);
                ::close(cluster);
            }
        }
        if (m_dropped)
            continue;
        // Rising indexes, erased from the back: with 0 and 2, removing 2 first keeps 0 valid.
        std::vector<std::size_t> ended;
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds.at(i).revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // Slot 0 is the listener and each link takes two slots: 3 and 4 both give link 1.
            const Link &link = m_links.at((i - 1) / 2);
            const bool fromStation = fds.at(i).fd == link.station;
            const ssize_t n = ::read(fds.at(i).fd, buffer, sizeof buffer);
            const ssize_t written = n > 0 ? ::write(fromStation ? link.cluster : link.station, buffer, size_t(n)) : -1;
            if (written <= 0) {
                if (ended.empty() || ended.back() != (i - 1) / 2)
                    ended.push_back((i - 1) / 2);
                continue;
            }
            // Tested after the write, so the cluster receives the marked bytes but its reply is
            // not passed on.
            if (fromStation && !m_marker.isEmpty()
                && QByteArray::fromRawData(buffer, int(n)).contains(m_marker)) {
                m_marker.clear();
                m_dropped = true;
                setLoopback(false);
                break;
            }
        }
        // A link either end closed is closed at the other end too.
        for (auto it = ended.rbegin(); !m_dropped && it != ended.rend(); ++it) {
            ::close(m_links.at(*it).station);
            ::close(m_links.at(*it).cluster);
            m_links.erase(m_links.begin() + std::ptrdiff_t(*it));
        }
    }
}
