#pragma once

#include "platform/windowregistry.h"

#include <functional>

class DbScope;
class QLineEdit;
class QString;
class RecordSet;
class WaitPicture;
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
    sheet::SheetGrid &listGrid() const { return *m_grid; }
    // Shows `count` in the list's count box, if it has one.
    void setCount(int count);
    void showWaitPicture(bool shown);
    // Told each time a query has emptied the grid, before it refills it.
    virtual void listEmptied() {}
    // Told each time a query has ended, filled or failed, with the count set.
    virtual void queryEnded() {}

protected:
    // The window's own controls, bound once by its constructor.
    void bindList(sheet::SheetGrid *grid, QLineEdit *countBox, WaitPicture *waitPicture);

private:
    sheet::SheetGrid *m_grid = nullptr;
    QLineEdit *m_countBox = nullptr;
    WaitPicture *m_waitPicture = nullptr;
};

// The owner a dialog serves: the open window of class W, or none.
template<class W>
std::function<OwnerList *()> OpenOwnerList()
{
    return []() -> OwnerList * { return WindowRegistry::find<W>(); };
}
