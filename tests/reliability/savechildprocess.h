#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

// The child program that saves through a real window, started and killed
// by a test. It reports "ready <key>", "saving <key> <variant> <rows>" and
// "saved <key> <variant>" lines (see savechild.cpp).
class SaveChildProcess
{
public:
    // `saves`: 1 saves once (waiting for a second "go" before it writes),
    // 0 goes on until killed, more saves that many times without waiting.
    SaveChildProcess(const QString &save, const QString &folder, int variant, int saves)
    {
        QStringList args{save, folder, QString::number(variant)};
        if (saves == 1)
            args << QStringLiteral("once");
        else if (saves > 1)
            args << QString::number(saves);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/reliability_savechild"), args);
    }

    ~SaveChildProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The key of "ready", or empty when the child ended or stayed silent.
    QString waitReady() { return waitFor("ready").value(1); }
    void go() { m_process.write("go\n"); m_process.waitForBytesWritten(); }
    // The words of the next line starting with `word`, or empty.
    QStringList waitFor(const char *word, int timeoutMs = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            while (m_process.canReadLine()) {
                const QStringList words = QString::fromUtf8(m_process.readLine()).trimmed().split(QLatin1Char(' '));
                m_lines << words.join(QLatin1Char(' '));
                if (words.first() == QLatin1String(word))
                    return words;
            }
            const qint64 left = timeoutMs - timer.elapsed();
            if (left <= 0 || m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(int(left))) {
                if (!m_process.canReadLine())
                    return {};
            }
        }
    }

    // SIGKILL, then everything it said before it died.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
    }
    bool finish()
    {
        const bool ended = m_process.waitForFinished(120000) && m_process.exitCode() == 0;
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
        return ended;
    }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

    const QStringList &lines() const { return m_lines; }
    // The texts of the message boxes the child's user was shown.
    QStringList told() const
    {
        QStringList texts;
        for (const QString &line : m_lines) {
            if (line.startsWith(QLatin1String("told ")))
                texts << line.mid(5);
        }
        return texts;
    }
    // The keys of the saves that committed.
    QStringList savedKeys() const
    {
        QStringList keys;
        for (const QString &line : m_lines) {
            if (line.startsWith(QLatin1String("saved ")))
                keys << line.split(QLatin1Char(' ')).value(1);
        }
        return keys;
    }
    // The last "saving" line's key and variant, and whether its "saved" came.
    bool lastSave(QString *key, int *variant, QString *rows, bool *committed) const
    {
        for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
            const QStringList words = m_lines.at(i).split(QLatin1Char(' '));
            if (words.size() == 4 && words.first() == QLatin1String("saving")) {
                *key = words.at(1);
                *variant = words.at(2).toInt();
                *rows = words.at(3);
                *committed = false;
                for (qsizetype j = i + 1; j < m_lines.size(); ++j)
                    *committed = *committed || m_lines.at(j).startsWith(QLatin1String("saved "));
                return true;
            }
        }
        return false;
    }

private:
    QProcess m_process;
    QStringList m_lines;
};
