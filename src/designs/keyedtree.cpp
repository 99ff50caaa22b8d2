#include "designs/keyedtree.h"

KeyedTree::KeyedTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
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
