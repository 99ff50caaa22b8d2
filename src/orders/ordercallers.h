#pragma once

#include <QString>

struct OrderView;

// Which order view the style chooser's adders write into, by the caller tag
// the opener hands over: exactly "生产指令单" is the open order entry
// window; any other tag is the order under review, whose window registers
// its view while it is open.
OrderView *OrderViewForCaller(const QString &callerTag);

// Whether the tag names the order entry window, whose order is stored later
// by its own save; every other caller's order is stored already.
bool IsOrderEntryCaller(const QString &callerTag);

// The review window's registration: its view while it is open, nullptr when
// it closes. A later registration replaces the earlier one.
void RegisterReviewOrderView(OrderView *view);
