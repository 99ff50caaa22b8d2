#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct OrderView;

// What an add to a saved order changes on screen, kept so that a write that
// fails can put the view back: the number of task rows, the three totals and
// the material grid.
class OrderViewState
{
public:
    static OrderViewState take(const OrderView &view);
    void restore(OrderView &view) const;

    int taskRows() const { return m_taskRows; }

private:
    int m_taskRows = 0;
    QString m_volumeTotal;
    QString m_weightTotal;
    QString m_materialTotal;
    QList<QStringList> m_materials;   // rows from 1, columns from 1
};
