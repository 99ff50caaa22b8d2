#pragma once

#include <QDialog>

class KeyPreview;
class LoadTimer;
class ParameterLabel;
class QLabel;
class QPushButton;
class WaitPicture;
struct GridSettingsTable;
namespace sheet { class SheetGrid; }

// The column settings dialog of a list: captions of the spare columns,
// alignment and visibility of every column. The opener writes Lab_SQL1,
// Lab_SQL2 and Lab_Form, then shows it modally; 500 ms after creation the
// dialog lists the settings rows. A save writes them and lays the opener's
// list out again.
class Form002 final : public QDialog
{
    Q_OBJECT
public:
    Form002();

    void load();

    // 保存(F6) and 关闭(Esc).
    void Command1_Click();
    void Command2_Click();

    QPushButton *Command1;
    QPushButton *Command2;
    sheet::SheetGrid *Grid1;
    QLabel *Label1;
    QLabel *Label2;
    WaitPicture *picLOAD;
    ParameterLabel *Lab_SQL1;
    ParameterLabel *Lab_SQL2;
    ParameterLabel *Lab_Form;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createLayout();
    void createGrid();
    void fill();
    bool hasDuplicateCaption() const;
    bool saveRows(const GridSettingsTable &table);

    QLabel *m_swatch;
    LoadTimer *m_timer;
    KeyPreview *m_keys;
};
