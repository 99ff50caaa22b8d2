#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The print settings dialog "打印设置": orientation, paper, grid lines,
// monochrome, centring and six margins, kept in Basic_set.ini for every
// print preview. Modeless; each opening reads the file afresh.
class Form003 final : public QDialog
{
    Q_OBJECT
public:
    Form003();

    void load();

    // The 42 paper entries in list order; the stored value is the position
    // (the last one, user-defined, is stored as 256).
    static const QStringList &paperEntries();

    QTabWidget *SSTab1;
    QRadioButton *opt_zx;
    QRadioButton *opt_hx;
    QComboBox *cbo_PaperSize;
    QCheckBox *chk_PrintGridlines;
    QCheckBox *chk_BlackAndWhite;
    QCheckBox *chk_sp;
    QCheckBox *chk_cz;
    QWidget *fraMargin;
    QLabel *imgGrid;
    QLabel *imgHor;
    QLabel *imgVer;
    QLineEdit *TopMargin;
    QLineEdit *BottomMargin;
    QLineEdit *LeftMargin;
    QLineEdit *RightMargin;
    QLineEdit *HeaderMargin;
    QLineEdit *FooterMargin;
    QWidget *lineHeader;
    QWidget *lineTop;
    QWidget *lineBottom;
    QWidget *lineFooter;
    QWidget *lineLeft;
    QWidget *lineRight;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();
    void highlight(QLineEdit *box, bool on);
    QWidget *lineOf(const QLineEdit *box) const;
};
