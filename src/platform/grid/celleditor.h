#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QFont;
class QWidget;

namespace sheet {

// The in-place text editor of a grid cell: a line edit, or a plain text
// edit when the text holds a line break (Shift+Enter adds one there). It
// reports what the user asks for; the grid decides what happens.
class CellEditor : public QObject
{
    Q_OBJECT

public:
    explicit CellEditor(QWidget *viewport);

    // Opens over `rect`, replacing an editor that is open.
    void open(const QRect &rect, const QString &text, const QFont &font, Qt::Alignment alignment,
              bool selectAll);
    // Closes without storing anything.
    void close();
    bool isOpen() const { return m_widget != nullptr; }
    QWidget *widget() const { return m_widget; }
    QString text() const;
    void setGeometry(const QRect &rect);

signals:
    void commitRequested();              // the focus went elsewhere
    void enterPressed();                 // Enter: the grid commits, and may move on
    // Up or Down in a one-line editor, Left or Right with the caret at its edge.
    void commitAndMoveRequested(int rowStep, int colStep);
    void cancelled();                    // Esc

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_viewport;
    QPointer<QWidget> m_widget;
};

} // namespace sheet
