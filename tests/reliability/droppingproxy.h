#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A network of the test's own between the station and the test cluster: a
// fresh network namespace for the calling thread, in which 127.0.0.1:5432
// forwards to the cluster's socket. drop() takes the namespace's loopback
// down once the station has sent `marker`, so that the station's next
// packets go nowhere, as when a cable is pulled; restore() brings it up
// again and closes the connections that were cut. Nothing outside this
// machine, nor this machine's own network, is touched.
class DroppingProxy
{
public:
    explicit DroppingProxy(const QString &clusterSocket);
    ~DroppingProxy();
    DroppingProxy(const DroppingProxy &) = delete;
    DroppingProxy &operator=(const DroppingProxy &) = delete;

    // False when the machine gives no network namespace (not root, a
    // container without the right); error() says why.
    bool isReady() const { return m_ready; }
    const QString &error() const { return m_error; }

    void dropAfter(const QByteArray &marker);
    bool dropped() const { return m_dropped; }
    bool restore();

private:
    struct Link
    {
        int station = -1;
        int cluster = -1;
    };
    void run();
    bool setLoopback(bool up);
    void closeLinks();

    QString m_socket;
    int m_home = -1;
    int m_listener = -1;
    int m_control = -1;
    bool m_ready = false;
    QString m_error;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_dropped{false};
    std::mutex m_mutex;
    QByteArray m_marker;
    std::vector<Link> m_links;
    std::thread m_thread;
};
