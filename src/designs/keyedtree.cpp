/*
 * Keeps a hash from key to tree item beside the widget's own items, so a parent or node is found
 * by key without a search. addNode fills both, and removeAll must empty both. Clicks and key
 * presses that move the current item end in nodeChosen.
 */
#include "designs/keyedtree.h"

#include <QKeyEvent>

KeyedTree::KeyedTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    // A press already makes the node current; the click that follows is
    // the one choice.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { emit nodeChosen(node); });
}

// The base class moves the current item first; comparing before and after keeps keys that leave it
// in place from emitting.
void KeyedTree::keyPressEvent(QKeyEvent *event)
{
    const QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (QTreeWidgetItem *now = currentItem(); now && now != before)
        emit nodeChosen(now);
}

bool KeyedTree::addNode(const QString &parentKey, const QString &key, const QString &text)
{
    if (m_nodes.contains(key))
        return false;
    QTreeWidgetItem *item = nullptr;
    if (parentKey.isEmpty()) {
        item = new QTreeWidgetItem(this, QStringList{text});
    } else {
        QTreeWidgetItem *parentItem = m_nodes.value(parentKey);
        if (!parentItem)
            return false;
        item = new QTreeWidgetItem(parentItem, QStringList{text});
    }
    item->setData(0, Qt::UserRole, key);
    m_nodes.insert(key, item);
    return true;
}

void KeyedTree::removeAll()
{
    // clear() deletes the items, so the hash must not keep pointers to them.
    m_nodes.clear();
    clear();
}

QTreeWidgetItem *KeyedTree::node(const QString &key) const
{
    return m_nodes.value(key);
}

QString KeyedTree::keyOf(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

int KeyedTree::levelOf(const QTreeWidgetItem *item)
{
    int level = 0;
    for (; item; item = item->parent())
        ++level;
    return level;
}
