#pragma once

#include <QLabel>

// A hidden label that carries a parameter between windows (a record code,
// a row number). Every write of its text emits textChanged at once, inside
// the write, even when the text is the same as before: a caller that writes
// a code expects the connected handler to have loaded the record when the
// write returns.
class ParameterLabel final : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    explicit ParameterLabel(const QString &name, QWidget *parent = nullptr);

public slots:
    // Hides QLabel::setText so that writes through this class always notify.
    void setText(const QString &text);

signals:
    void textChanged(const QString &text);
};
