#pragma once

#include "tasks/cataloguedialog.h"

class NumberBox;
class QComboBox;

// 样式名称: adds a volume style to the category in Lab_name.
class Form4004 final : public CatalogueDialog
{
    Q_OBJECT

public:
    Form4004();
    void load();

    NumberBox *Text2 = nullptr;
    QComboBox *Combo1 = nullptr;

protected:
    Saved store(DbScope &scope, StyleCatalogueOwner *owner) override;
    void settleBoxes() override;
};
