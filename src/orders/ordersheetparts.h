#pragma once

class OrderSheetWriter;
struct OrderView;

// The parts both order sheets share, written from the order view's
// controls as they show.

// The eight header values of the template's rows 2 to 4.
void WriteOrderSheetHeader(OrderSheetWriter &out, const OrderView &view);

// Spacer, material header, one row per material line, the material total
// row and the process text area; gives the first material row. The plain
// sheet greys the material total row, the graphic one does not.
int WriteMaterialSection(OrderSheetWriter &out, const OrderView &view, bool greyTotal);
