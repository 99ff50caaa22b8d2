/*
 * Writes the parts of a printed order sheet taken from the order view: header texts into fixed
 * cells, and a material section appended below the rows already there. The section places grid
 * columns by caption, so it does not depend on their order in the grid. The process text fills the
 * right side and is merged at the end, when the last row is known.
 */
#include "orders/ordersheetparts.h"

#include "orders/ordersheetwriter.h"
#include "orders/orderview.h"
#include "platform/grid/sheetgrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

struct MaterialBlock {
    int first;
    int last;
    const char16_t *header;
    const char16_t *caption;   // the material grid's column that fills it
    bool wraps = false;
    bool number = false;       // a share or a quantity; the others are texts
};

// The blocks fill columns 1 to 25 without gaps; 26 to 30 belong to the process text. The grid
// column 计量单位 is printed under the shorter 单位, which is why header and caption are kept apart.
constexpr MaterialBlock materialBlocks[] = {
    {1, 2, u"序号", u"序号"},       {3, 4, u"编号", u"编号"},       {5, 8, u"原料名称", u"原料名称", true},
    {9, 11, u"别名", u"别名", true},      {12, 13, u"百分比", u"百分比", false, true}, {14, 15, u"用量", u"用量", false, true},
    {16, 17, u"单位", u"计量单位"}, {18, 19, u"型号", u"型号", true}, {20, 22, u"规格", u"规格", true},
    {23, 25, u"产地", u"产地", true},
};

const MaterialBlock *blockOfCaption(const QString &caption)
{
    for (const MaterialBlock &block : materialBlocks)
        if (caption == QStringView(block.caption))
            return &block;
    return nullptr;
}

} // namespace

void WriteOrderSheetHeader(OrderSheetWriter &out, const OrderView &view)
{
    out.text(2, 6, view.Text.at(0)->text() + view.Text.at(1)->text());
    out.text(2, 16, view.DT0->date().toString(Qt::ISODate));
    out.text(2, 26, view.Text.at(2)->text());
    out.text(3, 6, view.Text.at(3)->text());
    out.text(3, 16, view.Text.at(4)->text());
    out.text(3, 26, view.Text.at(5)->text());
    out.text(4, 6, view.Combo0->currentText());
    out.text(4, 16, view.Text.at(6)->text());
}

int WriteMaterialSection(OrderSheetWriter &out, const OrderView &view, bool greyTotal)
{
    int r = out.appendRow(40);
    out.merge(r, 1, r, out.lastCol());

    r = out.appendRow(25);
    out.grey(r, 1, r, 30);
    out.align(r, 1, r, out.lastCol(), 10);
    for (const MaterialBlock &block : materialBlocks)
        out.block(r, block.first, block.last, QString::fromUtf16(block.header));
    out.block(r, 26, 30, QStringLiteral("生产工艺"));

    // The index the next appended row will get: the first material line, or the total row when
    // there are no materials.
    const int k = out.rows();
    const sheet::SheetGrid &materials = *view.Grid2;
    const int lines = materials.rows();
    const int cols = materials.cols();
    for (int i = 1; i < lines; ++i) {
        r = out.appendRow(28);
        for (int j = 2; j < cols; ++j) {
            const MaterialBlock *block = blockOfCaption(materials.cellText(0, j));
            // A grid column with no block here is not printed.
            if (!block)
                continue;
            out.align(r, block->first, r, block->last, materials.columnAlignment(j));
            out.block(r, block->first, block->last, materials.cellText(i, j));
            // Long names, model numbers, sizes (规格) and origins take a
            // second line rather than a smaller font.
            if (block->wraps)
                out.wrap(r, block->first, r, block->last);
            // The text of a merged block sits in its first cell, so the number setting goes there
            // alone.
            if (block->number)
                out.number(r, block->first, r, block->first);
        }
    }

    r = out.appendRow(28);
    out.merge(r, 1, r, 25);
    if (greyTotal)
        out.grey(r, 1, r, 25);
    out.text(r, 1, QStringLiteral("原料重量合计 ") + view.Text3->text() + view.Combo3->currentText());
    out.bold(r, 1, r, 25);

    // Spans from k through the total row, so it has to follow the last append.
    out.merge(k, 26, r, 30);
    out.wrap(k, 26, r, 30);
    out.align(k, 26, r, 30, 5);
    out.text(k, 26, view.txt_zzgy->toPlainText());
    return k;
}
