#pragma once

#include "tasks/cataloguedialog.h"

#include <QList>

class NumberBox;

// 样式名称: adds a size style (length, width, height in millimetres) to
// the category in Lab_name, "方形".
class Form4006 final : public CatalogueDialog
{
    Q_OBJECT

public:
    Form4006();
    void load() {}

    QList<NumberBox *> Text;

protected:
    Saved store(DbScope &scope, StyleCatalogueOwner *owner) override;
    void settleBoxes() override;
};
