#pragma once

#include "platform/windowregistry.h"

#include <functional>

class DbScope;
class QString;
class RecordSet;
namespace sheet { class SheetGrid; }

// What the add, modify and query dialogs of a list do to the list window
// they serve. The window implements it; the dialogs never reach into its
// widgets.
class OwnerList
{
public:
    virtual ~OwnerList() = default;

    // Writes a stored record into a new last row. False with *errorText when
    // the row could not be completed; the record itself stays stored.
    virtual bool appendRecord(DbScope &scope, const RecordSet &record, QString *errorText) = 0;
    // Writes the record over data row `row`; any other row is left alone.
    virtual bool rewriteRow(int row, DbScope &scope, const RecordSet &record, QString *errorText) = 0;
    // The grid a query empties and refills in its current column order.
    virtual sheet::SheetGrid &listGrid() = 0;
    // Shows `count` in the list's count box.
    virtual void setCount(int count) = 0;
    virtual void showWaitPicture(bool shown) = 0;
};

// The owner a dialog serves: the open window of class W, or none.
template<class W>
std::function<OwnerList *()> OpenOwnerList()
{
    return []() -> OwnerList * { return WindowRegistry::find<W>(); };
}
