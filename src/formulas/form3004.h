#pragma once

#include "designs/treelistwindow.h"

class ParameterLabel;
class QPushButton;

// 原料选择: the raw-material category tree beside the materials of the
// chosen leaf; a pick copies the chosen material into the formula editor's
// line by equal captions and closes.
class Form3004 final : public TreeListWindow
{
    Q_OBJECT
public:
    Form3004();

    static TreeListWindowDescriptor design();

    void Command1_Click();  // 确定(F12), also a double click on the list
    void command4_Click();  // 刷新(F5)
    void Command5_Click();  // 关闭(Esc)

    QPushButton *Command1;
    QPushButton *command4;
    QPushButton *Command5;
    // The editor's target: the row number as it was when the line was added,
    // and the line's own cppf_code, which finds the row wherever it stands now.
    ParameterLabel *Label1;
    ParameterLabel *Lab_code;
};
