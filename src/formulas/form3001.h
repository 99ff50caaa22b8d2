#pragma once

#include "designs/treelistwindow.h"

class QPushButton;

// 产品配方: the product category tree beside the products of the chosen
// leaf; opens the formula editor on the chosen product.
class Form3001 final : public TreeListWindow
{
    Q_OBJECT
public:
    Form3001();

    static TreeListWindowDescriptor design();

    void Command1_Click();  // 修改配方(F6)
    void Command2_Click();  // 查询(F3)
    void command4_Click();  // 刷新(F5)
    void Command5_Click();  // 关闭(Esc)

    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *command4;
    QPushButton *Command5;
};
