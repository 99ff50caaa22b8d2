#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QToolBar;
class WaitPicture;

namespace sheet {
class SheetGrid;
}

// The print view "    打印查看    ": one sheet under a toolbar and two font
// boxes, in which every printed document is shown, edited, previewed,
// printed, saved and exported. Windows fill it through PrintSheetBuild.
class form9001 final : public QWidget
{
    Q_OBJECT
public:
    form9001();
    ~form9001() override;

    void load();

    // How the view is shown when a build refers to it; the main window sets
    // it to show the view as its child window. Without one it is shown as a
    // window of its own.
    static void setShowHook(std::function<void(form9001 *)> hook);
    void showView();

    void DoNewFile();
    void DoOpen();
    void DoSave();
    void DoPrintPreview();
    void DoDirectPrint();
    // Rows `from` .. 15 of the new-sheet defaults.
    void NewSheetDefaults(int from = 1);

    // While a build runs, the view refuses its commands and its closing.
    bool isBuilding() const { return m_building; }
    void setBuilding(bool on) { m_building = on; }

    QToolBar *Toolbar1;
    QWidget *Picture15;
    QComboBox *Combo1;
    QWidget *Picture16;
    QComboBox *Combo2;
    QListWidget *lstFont;
    sheet::SheetGrid *Grid1;
    WaitPicture *picLOAD;
    QMenuBar *menuBar;
    QMenu *mnuFile;
    QMenu *mnuAction;
    QAction *mnuSample1;
    QAction *mnuSample2;
    QString AppFolder;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolbar();
    void buildFileMenu();
    void buildActionMenu();
    QAction *addCommand(QMenu *menu, const QString &name, const QString &caption, std::function<void()> run,
                        const QKeySequence &shortcut = {});
    void toolbarCommand(const QString &key);
    // Runs a command unless a build is under way.
    void guarded(const std::function<void()> &run);
    void reportError(const QString &text);
    void exportWith(bool (sheet::SheetGrid::*exporter)(const QString &));
    void openSample(bool xml);
    void showPrintSettings();
    void setRowOrColumnCount(bool rows);
    void toggleFont(int which);
    void deleteRows();
    void deleteCols();
    // What the sheet commands act on: the selection in use.
    QRect commandBlock() const;

    bool m_building = false;
};
