#pragma once

#include <QLineEdit>

// A text box that always shows its whole text, never the tail of a long
// one: a text wider than the box is drawn in a smaller font, just small
// enough, for this box only; the box keeps its place and size. The fit
// follows every change of the text, typing included, and every change of
// the box's size or font; a text that fits again gets the box's own font
// back.
class FittingTextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit FittingTextBox(QWidget *parent = nullptr);
    explicit FittingTextBox(const QString &text, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();
    int textRoom();

    QFont m_ownFont;
    bool m_fitting = false;
};
