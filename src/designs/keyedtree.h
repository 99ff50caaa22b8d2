#pragma once

#include <QHash>
#include <QTreeWidget>

// A tree of keyed nodes: a node is added under a parent named by its key,
// keys are unique within the tree, and all nodes can be removed at once.
// Nodes carry no pictures and are added collapsed.
class KeyedTree final : public QTreeWidget
{
    Q_OBJECT
public:
    explicit KeyedTree(QWidget *parent = nullptr);

    // Adds a root node when `parentKey` is empty. False, adding nothing, when
    // the key is already used or the parent does not exist.
    bool addNode(const QString &parentKey, const QString &key, const QString &text);
    void removeAll();

    QTreeWidgetItem *node(const QString &key) const;
    QString keyOf(const QTreeWidgetItem *item) const;
    int nodeCount() const { return int(m_nodes.size()); }

private:
    QHash<QString, QTreeWidgetItem *> m_nodes;
};
