#pragma once

#include "tasks/cataloguedialog.h"

// 样式类别: adds a style category.
class Form4003 final : public CatalogueDialog
{
    Q_OBJECT

public:
    Form4003();
    void load() {}

protected:
    Saved store(DbScope &scope, StyleCatalogueOwner *owner) override;
};
