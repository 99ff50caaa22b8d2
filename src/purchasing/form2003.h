#pragma once

#include "designs/recorddialog.h"

class RecordSet;

// 原料修改: changes the receipt line chosen in the open Form2001.
class Form2003 final : public RecordDialog
{
    Q_OBJECT
public:
    Form2003();

    // The line to change and the grid row that shows it (Lab_code1, Lab_row).
    void showLine(const RecordSet &line, int row);
};
