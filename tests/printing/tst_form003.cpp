// The print settings dialog: what it shows from Basic_set.ini, what each
// choice stores, and the page diagram's highlight.

#include "printfolder.h"

#include "app/windowopeners.h"
#include "platform/grid/sheetmodel.h"
#include "support/messagescript.h"
#include "printing/printsettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace sheet;

namespace {

// Shows the registry's dialog and activates it, since the focus and key tests need an active
// window.
Form003 *openDialog()
{
    Form003 *dialog = WindowRegistry::get<Form003>();
    dialog->show();
    dialog->activateWindow();
    return dialog;
}

// Reads the Window colour of the palette, the same role in which layout() finds the grey of an
// unlit line.
bool isBlack(const QWidget *line)
{
    return line->palette().color(QPalette::Window) == QColor(Qt::black);
}

} // namespace

// Each test function makes its PrintFolder before the dialog, so the dialog loads a known
// Basic_set.ini and is deleted with the folder, even when a failed check returns early.
class Form003Tests : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void paperEntryStores_data();
    void paperEntryStores();
    void loadShows_data();
    void loadShows();
    void saveWritesTwelveKeys();
    void cancelLeavesFileAlone();
    void failedWriteKeepsDialogOpen();
    void oneBlackLineAtATime();
    void openedFromPrintViewAndMainMenu();
    void screenshots();
};

void Form003Tests::layout()
{
    PrintFolder folder;
    Form003 *d = openDialog();
    QCOMPARE(d->windowTitle(), QStringLiteral("打印设置"));
    QCOMPARE(d->SSTab1->tabText(0), QStringLiteral("  页 面  "));
    QCOMPARE(d->SSTab1->tabText(1), QStringLiteral("  页边距  "));
    // Entries 0 to 40 name paper formats and entry 41 is the user-defined one, which
    // paperEntryStores() treats apart.
    QCOMPARE(d->cbo_PaperSize->count(), 42);
    QCOMPARE(d->cbo_PaperSize->itemText(0), QStringLiteral("信笺， 8 1/2 x 11 英寸"));
    QCOMPARE(d->cbo_PaperSize->itemText(41), QStringLiteral("用户自定义"));
    QCOMPARE(d->opt_zx->text(), QStringLiteral("纵向(&T)"));
    QCOMPARE(d->chk_BlackAndWhite->text(), QStringLiteral("单色打印(&B)"));
    QCOMPARE(d->cmdOK->text(), QStringLiteral("保存(F6)"));
    QVERIFY(d->cmdOK->isDefault());
    QCOMPARE(d->cmdCancel->text(), QStringLiteral("取消(Esc)"));
    // No margin field has had the focus yet, so all six lines are still grey and both marks
    // hidden.
    for (QWidget *line : {d->lineHeader, d->lineTop, d->lineBottom, d->lineFooter, d->lineLeft, d->lineRight})
        QCOMPARE(line->palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(d->imgHor->isHidden());
    QVERIFY(d->imgVer->isHidden());
}

void Form003Tests::paperEntryStores_data()
{
    QTest::addColumn<int>("position");
    // The index in the row name keeps the names distinct and tells at once which entry failed.
    for (int i = 0; i < 42; ++i)
        QTest::addRow("%d %s", i, qPrintable(Form003::paperEntries().at(i))) << i;
}

// Follows one entry the whole way round: chosen, saved, read back as a setting, applied to a sheet
// and shown again by a new dialog.
void Form003Tests::paperEntryStores()
{
    QFETCH(int, position);
    PrintFolder folder;
    Form003 *d = openDialog();
    d->cbo_PaperSize->setCurrentIndex(position);
    MessageScript script;
    // The answer is queued before the click, because the message comes up while the click is still
    // being handled.
    script.answer(MessageAnswer::Ok);
    QPointer<Form003> guard(d);
    d->cmdOK->click();
    // The QPointer turns null once the dialog is deleted. That may take a turn of the event loop,
    // hence the retrying check; openDialog() below must not find the old dialog.
    QTRY_VERIFY(!guard);
    const QString stored = ReadSetting(PrintPaperSetting);
    // The setting holds the entry's index, so entry 8 is stored as 8; only the last entry is
    // stored as 256.
    QCOMPARE(stored, position == 41 ? QStringLiteral("256") : QString::number(position));
    // The preview sends the paper code, and reopening selects the entry again.
    SheetModel m;
    // QFAIL leaves only the lambda, but the test is marked as failed all the same.
    ApplyPrintSettings(m, [](const QString &problem) { QFAIL(qPrintable(problem)); });
    // The sheet's paper code is one above the stored index: 8 becomes 9. The 256 passes unchanged.
    QCOMPARE(m.pageSetup().paperSize(), position == 41 ? 256 : position + 1);
    QCOMPARE(openDialog()->cbo_PaperSize->currentIndex(), position);
}

void Form003Tests::loadShows_data()
{
    QTest::addColumn<QByteArray>("ini");   // "-": no file
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("gridlines");
    QTest::addColumn<QString>("left");
    // Empty bytes leave the shipped file in place, so this row shows what PrintFolder copied.
    QTest::newRow("shipped") << QByteArray() << true << 8 << false << "2";
    // The margin appears as the text in the file, comma included, and papersize=27 selects entry
    // 27 directly.
    QTest::newRow("landscape, C5, grid") << QByteArray("[print_set]\nfx=2\npapersize=27\ngridline=1\nleft_bj=2,5\n") << false << 27 << true << "2,5";
    // A value of fx that is not 1 means landscape, while a file without the key gives portrait, as
    // the next row shows. Without papersize the dialog selects entry 8.
    QTest::newRow("fx other than 1") << QByteArray("[print_set]\nfx=x\n") << false << 8 << false << "";
    QTest::newRow("user-defined") << QByteArray("[print_set]\npapersize=256\n") << true << 41 << false << "";
    // An index that no entry has falls back to entry 8, and a gridline value of yes leaves the box
    // unticked.
    QTest::newRow("paper naming no entry") << QByteArray("[print_set]\npapersize=77\ngridline=yes\n") << true << 8 << false << "";
    QTest::newRow("no file") << QByteArray("-") << true << 8 << false << "";
}

void Form003Tests::loadShows()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, portrait);
    QFETCH(int, paper);
    QFETCH(bool, gridlines);
    QFETCH(QString, left);
    PrintFolder folder;
    if (ini == "-")
        QFile::remove(folder.file(QStringLiteral("Basic_set.ini")));
    else if (!ini.isEmpty())
        folder.write(QStringLiteral("Basic_set.ini"), ini);
    Form003 *d = openDialog();
    QCOMPARE(d->opt_zx->isChecked(), portrait);
    QCOMPARE(d->opt_hx->isChecked(), !portrait);
    QCOMPARE(d->cbo_PaperSize->currentIndex(), paper);
    QCOMPARE(d->chk_PrintGridlines->isChecked(), gridlines);
    QCOMPARE(d->LeftMargin->text(), left);
}

// The file is removed first, so everything found in it afterwards was written by the dialog and
// not left over from the shipped one.
void Form003Tests::saveWritesTwelveKeys()
{
    PrintFolder folder;
    QFile::remove(folder.file(QStringLiteral("Basic_set.ini")));
    Form003 *d = openDialog();
    d->opt_hx->setChecked(true);
    d->cbo_PaperSize->setCurrentIndex(27);
    d->chk_BlackAndWhite->setChecked(true);
    d->chk_cz->setChecked(true);
    d->TopMargin->setText(QStringLiteral("3"));
    // Margins are saved as typed: neither the comma here nor the letter in the next field is
    // changed or refused.
    d->LeftMargin->setText(QStringLiteral("2,5"));
    d->RightMargin->setText(QStringLiteral("x"));
    d->BottomMargin->setText(QStringLiteral("3"));
    d->HeaderMargin->setText(QStringLiteral("1.5"));
    d->FooterMargin->setText(QStringLiteral("1"));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    QPointer<Form003> guard(d);
    QTest::keyClick(d->FooterMargin, Qt::Key_Return);   // the default button
    QTRY_VERIFY(!guard);
    QCOMPARE(script.messages(), QStringList{QStringLiteral("设置成功!")});
    QCOMPARE(script.shown().at(0).title, QStringLiteral("系统提示"));
    QCOMPARE(script.shown().at(0).icon, MessageIcon::Information);
    // Comparing the whole file also fixes the section name, the order of the keys, the CRLF line
    // ends and the 0 or 1 of the switches. Landscape is written as fx=2.
    QCOMPARE(QString::fromLatin1(folder.read(QStringLiteral("Basic_set.ini"))),
             QStringLiteral("[print_set]\r\nfx=2\r\npapersize=27\r\ngridline=0\r\nBlackAndWhite=1\r\nsp_jz=0\r\ncz_jz=1\r\n"
                            "top_bj=3\r\nleft_bj=2,5\r\nright_bj=x\r\nbottom_bj=3\r\npage_top=1.5\r\npage_foot=1\r\n"));
}

void Form003Tests::cancelLeavesFileAlone()
{
    PrintFolder folder;
    const QByteArray before = folder.read(QStringLiteral("Basic_set.ini"));
    // The first pass clicks Cancel, the second presses Escape inside a text field; both must drop
    // the changes.
    for (int way = 0; way < 2; ++way) {
        Form003 *d = openDialog();
        d->opt_hx->setChecked(true);
        d->cbo_PaperSize->setCurrentIndex(3);
        d->TopMargin->setText(QStringLiteral("9"));
        QPointer<Form003> guard(d);
        if (way == 0)
            d->cmdCancel->click();
        else
            QTest::keyClick(d->TopMargin, Qt::Key_Escape);
        // The next pass may only open its dialog when this one is gone, or it would get the old
        // one with its changes.
        QTRY_VERIFY(!guard);
        QCOMPARE(folder.read(QStringLiteral("Basic_set.ini")), before);
    }
}

void Form003Tests::failedWriteKeepsDialogOpen()
{
    PrintFolder folder;
    Form003 *d = openDialog();
    // A folder where the file should be: nothing can be written there.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("Basic_set.ini"))));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Basic_set.ini")));
    MessageScript script;
    script.answer(MessageAnswer::Ok);
    d->cmdOK->click();
    QCOMPARE(script.messages().size(), 1);
    // The message has to name the file and must not be the one for success.
    QVERIFY(script.messages().first().contains(QStringLiteral("Basic_set.ini")));
    QVERIFY(!script.messages().first().contains(QStringLiteral("设置成功")));
    // Runs the pending events, so that a dialog closing with a delay would be noticed by the next
    // check.
    QTest::qWait(0);
    QVERIFY(WindowRegistry::find<Form003>() == d && d->isVisible());
}

void Form003Tests::oneBlackLineAtATime()
{
    PrintFolder folder;
    Form003 *d = openDialog();
    // Focus only moves as expected in an active window.
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->SSTab1->setCurrentIndex(1);
    // The pairs stand in tab order, each field with the line it lights: top, bottom, left, right,
    // header, footer.
    const QList<QPair<QLineEdit *, QWidget *>> order = {
        {d->TopMargin, d->lineTop},       {d->BottomMargin, d->lineBottom}, {d->LeftMargin, d->lineLeft},
        {d->RightMargin, d->lineRight},   {d->HeaderMargin, d->lineHeader}, {d->FooterMargin, d->lineFooter},
    };
    const QList<QWidget *> lines = {d->lineHeader, d->lineTop, d->lineBottom, d->lineFooter, d->lineLeft, d->lineRight};
    d->TopMargin->setFocus();
    for (int i = 0; i < order.size(); ++i) {
        QTRY_COMPARE(QApplication::focusWidget(), order[i].first);
        // Counting all black lines shows that the line of the field just left has turned grey
        // again.
        int black = 0;
        for (QWidget *line : lines)
            black += isBlack(line) ? 1 : 0;
        QCOMPARE(black, 1);
        QVERIFY(isBlack(order[i].second));
        QWidget *line = order[i].second;
        // The line's own shape tells which mark belongs to it: wider than high takes imgHor,
        // otherwise imgVer.
        const bool horizontal = line->width() > line->height();
        QLabel *mark = horizontal ? d->imgHor : d->imgVer;
        QVERIFY(mark->isVisible());
        // The mark starts 2 pixels before its line, so a horizontal line at y 40 would have its
        // mark at y 38.
        QCOMPARE(horizontal ? mark->y() : mark->x(), (horizontal ? line->y() : line->x()) - 2);
        QVERIFY((horizontal ? d->imgVer : d->imgHor)->isHidden());
        // Tab leads to the field of the next pass; after the last field nothing more is checked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

void Form003Tests::openedFromPrintViewAndMainMenu()
{
    PrintFolder folder;
    QVERIFY(WindowOpeners::canOpen(u"Form003"));
    form9001 *view = WindowRegistry::get<form9001>();
    view->findChild<QAction *>(QStringLiteral("T_printset"))->trigger();
    Form003 *d = WindowRegistry::find<Form003>();
    QVERIFY(d && d->isVisible());
    // An unsaved choice serves as a marker: a dialog loaded anew would be back at entry 8.
    d->cbo_PaperSize->setCurrentIndex(3);
    // Open already: it comes to the front unchanged.
    view->findChild<QAction *>(QStringLiteral("mnuPageSetup"))->trigger();
    QCOMPARE(WindowRegistry::find<Form003>(), d);
    QCOMPARE(d->cbo_PaperSize->currentIndex(), 3);
}

// Both tabs are drawn in every run, but pictures are saved only when the environment names a
// folder.
void Form003Tests::screenshots()
{
    PrintFolder folder;
    Form003 *d = openDialog();
    const QString shots = qEnvironmentVariable("VORLUNE_SCREENSHOT_DIR");
    for (int tab = 0; tab < 2; ++tab) {
        d->SSTab1->setCurrentIndex(tab);
        // The focus lights the left margin's line, so the picture shows the highlight.
        if (tab == 1)
            d->LeftMargin->setFocus();
        QTest::qWait(20);
        const QImage shot = d->grab().toImage();
        QVERIFY(!shot.isNull());
        if (!shots.isEmpty())
            QVERIFY(shot.save(QDir(shots).filePath(QStringLiteral("form003-tab%1.png").arg(tab + 1))));
    }
}

// The class is visible only in this source, so main.cpp gets its object through this function.
QObject *makeForm003Tests()
{
    return new Form003Tests;
}

#include "tst_form003.moc"
