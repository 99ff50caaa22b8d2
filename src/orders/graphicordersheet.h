#pragma once

struct OrderView;

// 图形单据查看: the order as the view's controls show it, in the graphic
// layout of grid/scd_tx.cel: two task cards with their pictures in each
// band, the totals line and the material section. Both order windows run
// it on their own view.
void GraphicOrderSheet(const OrderView &view);
