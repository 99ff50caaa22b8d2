#pragma once

#include <QFrame>

class QLabel;

// The wait picture `picLOAD`: a hidden panel with a small busy picture at its
// top left and a wait text (`Label10`) beside it. A window shows it around a
// long load; appear() also lets the pending events run once so that it
// paints before the load starts.
class WaitPicture final : public QFrame
{
    Q_OBJECT
public:
    // 4935 × 660 twips, the text at (1440, 210).
    explicit WaitPicture(const QString &text, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }

    // Shows the picture in front of its siblings and paints it.
    void appear();

private:
    QLabel *m_picture;
    QLabel *m_label;
};
