#pragma once

#include <QHash>
#include <QTreeWidget>

// A tree of keyed nodes: a node is added under a parent named by its key,
// keys are unique within the tree, and all nodes can be removed at once.
// Nodes carry no pictures and are added collapsed.
//
// A node is chosen by a click on it, or by keys that make it the current
// node (arrows, Page keys, typing its first letters); a window acts on
// nodeChosen for both alike.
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
    // 1 for a root node, 2 for its children and so on: the node's depth,
    // whatever its text or its parents' texts hold.
    static int levelOf(const QTreeWidgetItem *item);
    int nodeCount() const { return int(m_nodes.size()); }

signals:
    void nodeChosen(QTreeWidgetItem *node);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QHash<QString, QTreeWidgetItem *> m_nodes;
};
