#pragma once

#include <QFrame>

class QLabel;

// A tile of the console: a picture box named "Picture<n>" holding an icon
// picture box "Picture<n+1>" at its left edge and a caption label to its
// right. A click on the tile or on its caption is the tile's click; the
// icon is a picture box of its own and takes its clicks itself.
class ConsoleTile final : public QFrame
{
    Q_OBJECT
public:
    ConsoleTile(int picture, const QString &labelName, const QString &caption, QWidget *parent);

    QLabel *caption() const { return m_caption; }
    QLabel *icon() const { return m_icon; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_icon;
    QLabel *m_caption;
    bool m_pressed = false;
};
