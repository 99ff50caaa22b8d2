/*
 * Maps a caller tag to an order view: the entry window is looked up on each call, the review view
 * is the pointer last registered, null until then.
 */
#include "orders/ordercallers.h"

#include "orders/form4001.h"
#include "orders/taskchooser.h"
#include "platform/windowregistry.h"

namespace {

OrderView *&reviewView()
{
    static OrderView *view = nullptr;
    return view;
}

} // namespace

bool IsOrderEntryCaller(const QString &callerTag)
{
    return callerTag == OrderEntryCaller;
}

OrderView *OrderViewForCaller(const QString &callerTag)
{
    if (IsOrderEntryCaller(callerTag)) {
        Form4001 *window = WindowRegistry::find<Form4001>();
        return window ? &window->view() : nullptr;
    }
    return reviewView();
}

void RegisterReviewOrderView(OrderView *view)
{
    reviewView() = view;
}
