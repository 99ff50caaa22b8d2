#pragma once

namespace StyleCatalogue {
struct Category;
struct Style;
} // namespace StyleCatalogue

// What the catalogue dialogs write their new entry into: the style
// chooser's tree and lists.
class StyleCatalogueOwner
{
public:
    virtual ~StyleCatalogueOwner() = default;
    virtual void appendCategoryNode(const StyleCatalogue::Category &category) = 0;
    virtual void appendVolumeStyleRow(const StyleCatalogue::Style &style) = 0;
    virtual void appendSizeStyleRow(const StyleCatalogue::Style &style) = 0;
};
