#pragma once

#include <QFrame>

// A frame showing the slab drawing with its three dimension texts.
class SlabPicture final : public QFrame
{
    Q_OBJECT

public:
    explicit SlabPicture(const QString &name, QWidget *parent = nullptr);

    void setTexts(const QString &length, const QString &width, const QString &thickness);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_length;
    QString m_width;
    QString m_thickness;
};
