#pragma once

class QLabel;
class QWidget;

// The controls of a window with a category tree beside a list: the button
// bar on top, the tree on the left, the list on the right, the count bar
// under both, the note panel under that and the wait picture in the middle.
struct TreeListParts
{
    QWidget *buttonBar = nullptr;   // Frame1
    QWidget *tree = nullptr;        // TreeView1
    QWidget *list = nullptr;        // Grid1
    QWidget *countBar = nullptr;    // Frame2
    QWidget *notePanel = nullptr;   // Picture1
    QLabel *note = nullptr;         // Label1 inside the note panel
    QWidget *waitPicture = nullptr; // picLOAD
};

// Places the parts for the window's current size: the tree a quarter of
// the inner width, the bars as wide as the outer width allows; a part
// whose size would not be positive keeps its place.
void LayOutTreeList(const QWidget &window, const TreeListParts &parts);
