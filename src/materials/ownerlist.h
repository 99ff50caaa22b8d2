#pragma once

class QLineEdit;
class WaitPicture;
namespace sheet { class SheetGrid; }

// What the add, modify and query dialogs of a list write in the list window
// they serve: its grid, its count box and its wait picture.
struct OwnerList
{
    sheet::SheetGrid *grid = nullptr;
    QLineEdit *countBox = nullptr;
    WaitPicture *waitPicture = nullptr;
};
