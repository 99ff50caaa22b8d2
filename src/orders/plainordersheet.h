#pragma once

struct OrderView;

// 普通单据查看: the order as the view's controls show it, in the plain
// layout of grid/scd.cel, built into the print view. Both order windows
// run it on their own view.
void PlainOrderSheet(const OrderView &view);
