/*
 * Checks what becomes of a picture that a user picks for a style. The picture is copied as a JPEG
 * under a new name into the local picture folder, and the path of the copy goes into the database
 * and the grid. The style chooser and the printed graphic sheet then show it from that folder
 * alone. Each test opens a TestDatabase for its data row's backend before it stores rows or opens
 * a window. A MessageScript set up before the click answers the dialogs and records them, so the
 * checks can read what was shown.
 */
#include "stylefixtures.h"
#include "support/sheetfixtures.h"

#include "core/programfolder.h"
#include "orders/stylepicture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QRegularExpression>

namespace {

// The fill of the source images and the value expected back from the copy, compared through
// closeTo because JPEG is lossy.
const QColor Colour(40, 120, 200);

// The path is built anew on each call from the program folder, whether or not anything exists
// there; the tests put a folder, a plain file or nothing at this place.
QString pictureFolder()
{
    return ProgramFolder::file(QStringLiteral("picture"));
}

// Lists plain files in name order. A missing folder gives an empty list, so an empty result does
// not prove that the folder exists.
QStringList picturesInFolder()
{
    return QDir(pictureFolder()).entryList(QDir::Files, QDir::Name);
}

// A file that cannot be opened reads as empty, the same as a file without content.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A source file the user chooses, outside the program folder.
QString makeSource(const QTemporaryDir &dir, const QString &name, const QString &format)
{
    // Returns the full path, or an empty string when the file could not be written. The format
    // argument decides the content and the name does not, which is how a text file can be called
    // 假图.jpg.
    const QString path = dir.filePath(name);
    if (format == u"text") {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("not a picture\n") < 0)
            return QString();
        return path;
    }
    // The size is checked again on the copy, and the pixel sampled there, (32, 24), is the centre
    // of this 64 by 48 image.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Colour);
    return image.save(path, format.toLatin1().constData()) ? path : QString();
}

// Allows a difference of 4 in each channel, as JPEG compression shifts colours a little: a red of
// 43 against 40 passes, 45 does not.
bool closeTo(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4
           && std::abs(a.blue() - b.blue()) <= 4;
}

// The chooser on 圆柱 with its first style chosen.
Form4002 *chooserOnFirstStyle(const QString &storedPath = QString(""))
{
    // Needs an open TestDatabase. One category and one style with the given picture path are
    // stored before the window opens; then the category is clicked, which lists its styles, and
    // after that the style's cell. A null return means that one of these steps failed or that the
    // window did not take row 1 as the chosen one.
    if (!storeRows(QStringLiteral("sc_yslb_table"), {categoryRow(1, QStringLiteral("圆柱"))})
        || !storeRows(QStringLiteral("sc_ysmc_table"),
                      {volumeStyleRow(11, QStringLiteral("方柱"), 0.5, QStringLiteral("圆柱"), storedPath)}))
        return nullptr;
    Form4002 *window = openChooser();
    if (!window || !clickNode(window, QStringLiteral("圆柱")))
        return nullptr;
    clickCell(*window->Grid1, 1, 1);
    return window->Grid1Row == 1 ? window : nullptr;
}

// The path column of the first stored style. value(0) gives a default for a missing entry, so a
// table without rows reads as an empty path instead of failing.
QString storedPath()
{
    return storedRows(QStringLiteral("sc_ysmc_table"), {"sc_ysmc_path"}, QStringLiteral("sc_ysmc_code")).value(0).value(0);
}

} // namespace

// Qt Test pairs a test slot with the slot of the same name ending in _data and runs the test once
// for each row added there. In the inline _data slots the backend is the only thing that varies.
class StylePictureTests : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row, even a failed one, so no window of one row is left open for the
    // next.
    void cleanup() { closeAllWindows(); }

    void aChosenFileIsCopiedIntoThePictureFolder_data();
    void aChosenFileIsCopiedIntoThePictureFolder();
    void twoChoicesLeaveTwoFilesAndTheSecondPath_data() { addBackendColumn(); addBackendRows(); }
    void twoChoicesLeaveTwoFilesAndTheSecondPath();
    void nothingHappensWithoutAChosenStyleOrAChosenFile_data() { addBackendColumn(); addBackendRows(); }
    void nothingHappensWithoutAChosenStyleOrAChosenFile();
    void aStoredPathShowsOnlyAPictureOfTheLocalFolder_data();
    void aStoredPathShowsOnlyAPictureOfTheLocalFolder();
    void theGraphicSheetReadsStylePicturesFromTheLocalFolderOnly_data();
    void theGraphicSheetReadsStylePicturesFromTheLocalFolderOnly();
};

// One choice of a file with its outcome. The message column steers the checks: empty means the
// picture is stored, "failure" is a marker for a message known only by its ending, and any other
// text must be shown exactly.
void StylePictureTests::aChosenFileIsCopiedIntoThePictureFolder_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("folder");   // "present", "missing", "blocked" (a file of that name)
    QTest::addColumn<bool>("dropTable");
    QTest::addColumn<QString>("message");  // empty: stored
    const QString unreadable = QStringLiteral("所选文件不是可以读取的图片！");
    addBackendCase("jpeg", QStringLiteral("石材.jpg"), QStringLiteral("JPG"), QStringLiteral("present"), false,
                   QString());
    // The dialog's filter offers *.jpg only, but a name typed by hand can be of another type. Such
    // a picture is accepted and has to end up as a real JPEG.
    addBackendCase("png typed into the name box", QStringLiteral("样图.png"), QStringLiteral("PNG"),
                   QStringLiteral("present"), false, QString());
    addBackendCase("bmp typed into the name box", QStringLiteral("样图.bmp"), QStringLiteral("BMP"),
                   QStringLiteral("present"), false, QString());
    addBackendCase("apostrophe in the source name", QStringLiteral("罗马's柱.jpg"), QStringLiteral("JPG"),
                   QStringLiteral("present"), false, QString());
    addBackendCase("picture folder missing", QStringLiteral("石材.jpg"), QStringLiteral("JPG"),
                   QStringLiteral("missing"), false, QString());
    // The content decides, not the extension: this file ends in .jpg but holds plain text, so it
    // must be refused.
    addBackendCase("text file named jpg", QStringLiteral("假图.jpg"), QStringLiteral("text"), QStringLiteral("present"),
                   false, unreadable);
    addBackendCase("picture folder cannot be made", QStringLiteral("石材.jpg"), QStringLiteral("JPG"),
                   QStringLiteral("blocked"), false, QStringLiteral("failure"));
    addBackendCase("database fails", QStringLiteral("石材.jpg"), QStringLiteral("JPG"), QStringLiteral("present"),
                   true, QStringLiteral("failure"));
}

// Sets up the folder state, clicks the picture box with a scripted answer and then checks either
// that nothing changed or that file, table, grid and picture box agree on the new copy.
void StylePictureTests::aChosenFileIsCopiedIntoThePictureFolder()
{
    QFETCH(Backend, backend);
    QFETCH(QString, source);
    QFETCH(QString, format);
    QFETCH(QString, folder);
    QFETCH(bool, dropTable);
    QFETCH(QString, message);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QTemporaryDir sources;
    const QString chosen = makeSource(sources, source, format);
    QVERIFY(!chosen.isEmpty());
    QDir program(ProgramFolder::path());
    // rmdir removes the folder only when it is empty. It clears the way for "missing" and
    // "blocked", while "present" makes the folder again just below.
    program.rmdir(QStringLiteral("picture"));
    if (folder == u"present")
        QVERIFY(program.mkpath(QStringLiteral("picture")));
    if (folder == u"blocked") {
        // Opening for writing creates an empty file with the folder's name, so no folder can be
        // made there. The file stays when the QFile goes out of scope.
        QFile blocker(pictureFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    Form4002 *window = chooserOnFirstStyle();
    QVERIFY(window);
    // The table is renamed only after the chooser has loaded its styles from it; earlier, the
    // window could not have reached row 1. The write that follows the choice then finds no table.
    if (dropTable) {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("alter table sc_ysmc_table rename to sc_ysmc_gone")).failed());
    }
    MessageScript script;
    script.chooseFile(chosen);
    // The file dialog comes first and a message, if any, second, so the answers are queued in that
    // order. Only the cases that expect a message get an answer for one.
    if (!message.isEmpty())
        script.answer(MessageAnswer::Ok);
    QTest::mouseClick(window->Image1, Qt::LeftButton);
    // The first dialog is checked in all cases, failing ones included: it opens in the program
    // folder, not in the picture folder.
    QCOMPARE(script.shown().at(0).kind, MessageScript::Kind::OpenFile);
    QCOMPARE(script.shown().at(0).text, ProgramFolder::path());
    QCOMPARE(script.shown().at(0).title, QStringLiteral("请选择文件"));
    QCOMPARE(script.shown().at(0).filter, QStringLiteral("图片文件 (*.jpg)"));
    // With "blocked" the path is a file and not a folder, so there is nothing to list.
    const QStringList files = folder == u"blocked" ? QStringList() : picturesInFolder();
    // The table gets its name back before storedPath reads it; otherwise the failure branch could
    // not show that the old empty path survived.
    if (dropTable) {
        DbScope scope;
        QVERIFY(!RunSql(scope, QStringLiteral("alter table sc_ysmc_gone rename to sc_ysmc_table")).failed());
    }
    if (!message.isEmpty()) {
        QCOMPARE(script.shown().size(), 2);
        // The first part of a failure text depends on the cause, so only the fixed ending is
        // compared.
        if (message == u"failure")
            QVERIFY(script.shown().at(1).text.endsWith(QStringLiteral("，请重新操作！")));
        else
            QCOMPARE(script.shown().at(1).text, message);
        QCOMPARE(script.shown().at(1).title, QStringLiteral("系统提示"));
        // A failed choice leaves no trace: no copy in the folder, no path in the table or the grid
        // and no picture in the box. With "database fails" this means that no copy without a
        // matching path may remain.
        QVERIFY(files.isEmpty());
        QCOMPARE(storedPath(), QString());
        QCOMPARE(window->Grid1->cellText(1, 4), QString());
        QVERIFY(window->Image1->pixmap().isNull());
        return;
    }
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(files.size(), 1);
    // The copy is named by a GUID in braces with upper-case hex digits in groups of 8, 4, 4, 4 and
    // 12, followed by .jpg. The source name does not appear in it, so names such as 罗马's柱.jpg
    // never reach the folder.
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}\\.jpg$"))
                .match(files.at(0))
                .hasMatch());
    const QString copy = QDir(pictureFolder()).absoluteFilePath(files.at(0));
    QCOMPARE(storedPath(), copy);
    QCOMPARE(window->Grid1->cellText(1, 4), copy);
    QVERIFY(!window->Image1->pixmap().isNull());
    QImageReader reader(copy);
    // Makes the reader ignore the extension. A PNG that was merely renamed to .jpg would be
    // reported as "png" and fail the next check.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(64, 48));
    QVERIFY(closeTo(image.pixelColor(32, 24), Colour));
    // A source that already is a JPEG must arrive byte for byte, not compressed a second time. PNG
    // and BMP sources are converted, so their bytes cannot match.
    if (format == u"JPG")
        QCOMPARE(bytesOf(copy), bytesOf(chosen));
    // One picture is enough, so a single data row on the local backend takes it.
    if (backend == Backend::Local && source == u"石材.jpg" && folder == u"present")
        saveChooserShot(window, QStringLiteral("style-chooser-picture.png"), backend);
}

// A second choice for the same style adds a file and does not replace the first; only the stored
// path moves on. The count of 2 relies on the picture folder being empty at the start.
void StylePictureTests::twoChoicesLeaveTwoFilesAndTheSecondPath()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QTemporaryDir sources;
    const QString first = makeSource(sources, QStringLiteral("a.jpg"), QStringLiteral("JPG"));
    const QString second = makeSource(sources, QStringLiteral("b.png"), QStringLiteral("PNG"));
    Form4002 *window = chooserOnFirstStyle();
    QVERIFY(window);
    MessageScript script;
    script.chooseFile(first);
    script.chooseFile(second);
    window->Image1_Click();
    // Read between the two choices, because the second one overwrites the stored path.
    const QString firstPath = storedPath();
    window->Image1_Click();
    const QStringList files = picturesInFolder();
    QCOMPARE(files.size(), 2);
    QVERIFY(storedPath() != firstPath);
    QVERIFY(files.contains(QFileInfo(firstPath).fileName()));
    QVERIFY(files.contains(QFileInfo(storedPath()).fileName()));
    QCOMPARE(window->Grid1->cellText(1, 4), storedPath());
}

// First the file dialog is cancelled with a style chosen, then the picture box and the grid are
// clicked with no style chosen. Neither may change the folder or the table.
void StylePictureTests::nothingHappensWithoutAChosenStyleOrAChosenFile()
{
    QFETCH(Backend, backend);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    Form4002 *window = chooserOnFirstStyle();
    QVERIFY(window);
    MessageScript script;
    script.cancelFile();
    window->Image1_Click();
    QCOMPARE(script.shown().size(), 1);
    // A new choice forgets the row: no dialog at all.
    QVERIFY(clickNode(window, QStringLiteral("圆柱")));
    window->Image1_Click();
    window->Grid1_Click();
    // Still the one dialog from before: had either of the two calls opened another, the count
    // would be 2.
    QCOMPARE(script.shown().size(), 1);
    QVERIFY(picturesInFolder().isEmpty());
    QCOMPARE(storedPath(), QString());
}

// Names such as {A}.jpg are literal file names; only {picture} and {outside} are replaced by the
// test. The moved-folder case shows that the file name counts and not the stored directory:
// D:\旧目录\picture\{A}.jpg is found as {A}.jpg in today's folder.
void StylePictureTests::aStoredPathShowsOnlyAPictureOfTheLocalFolder_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("stored");   // "{picture}" stands for the local picture folder
    QTest::addColumn<QString>("local");    // a file made in the local picture folder, or empty
    QTest::addColumn<bool>("shown");
    addBackendCase("empty path", QString(""), QString(), false);
    addBackendCase("file of the local folder", QStringLiteral("{picture}/{A}.jpg"), QStringLiteral("{A}.jpg"), true);
    addBackendCase("program folder moved since", QStringLiteral("D:\\旧目录\\picture\\{A}.jpg"),
                   QStringLiteral("{A}.jpg"), true);
    addBackendCase("file outside the folder", QStringLiteral("{outside}/{A}.jpg"), QString(), false);
    addBackendCase("climbing out of the folder", QStringLiteral("{picture}/.."), QString(), false);
    addBackendCase("missing file", QStringLiteral("{picture}/{B}.jpg"), QStringLiteral("{A}.jpg"), false);
    addBackendCase("unreadable file", QStringLiteral("{picture}/{T}.jpg"), QStringLiteral("{T}.jpg"), false);
}

// Puts the wanted files in place, opens the chooser on a style with the stored path and compares
// both the picture box and StylePicture::Resolve with the expected result.
void StylePictureTests::aStoredPathShowsOnlyAPictureOfTheLocalFolder()
{
    QFETCH(Backend, backend);
    QFETCH(QString, stored);
    QFETCH(QString, local);
    QFETCH(bool, shown);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    QTemporaryDir outside;
    QVERIFY(QDir().mkpath(pictureFolder()));
    QTemporaryDir sources;
    const QString picture = makeSource(sources, QStringLiteral("p.jpg"), QStringLiteral("JPG"));
    // A good picture really exists outside the folder. The "file outside" case can therefore fail
    // to show only because of where the file lies, not because it is missing.
    QVERIFY(QFile::copy(picture, outside.filePath(QStringLiteral("{A}.jpg"))));
    if (local == u"{T}.jpg")
        QVERIFY(QFile::copy(makeSource(sources, QStringLiteral("t.jpg"), QStringLiteral("text")),
                            QDir(pictureFolder()).filePath(local)));
    else if (!local.isEmpty())
        QVERIFY(QFile::copy(picture, QDir(pictureFolder()).filePath(local)));
    QString path = stored;
    path.replace(QStringLiteral("{picture}"), pictureFolder()).replace(QStringLiteral("{outside}"), outside.path());
    Form4002 *window = chooserOnFirstStyle(path);
    QVERIFY(window);
    // A placeholder goes in first, so an empty box afterwards proves that the click cleared it and
    // not that it was empty all along.
    window->Image1->setPixmap(QPixmap(4, 4));
    window->Grid1_Click();
    QCOMPARE(!window->Image1->pixmap().isNull(), shown);
    // Resolve looks for the file but does not judge its content. For {T}.jpg it must return a path
    // although nothing is shown; for the other hidden cases it must return an empty string.
    QCOMPARE(StylePicture::Resolve(path).isEmpty(), !shown && local != u"{T}.jpg");
}

void StylePictureTests::theGraphicSheetReadsStylePicturesFromTheLocalFolderOnly_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("onTheCard");
    addBackendCase("file of the local folder", QStringLiteral("{picture}/{A}.jpg"), true);
    addBackendCase("program folder moved since", QStringLiteral("/old/vorlune/picture/{A}.jpg"), true);
    addBackendCase("file outside the folder", QStringLiteral("{outside}/{B}.jpg"), false);
}

// The same folder rule seen from the printed sheet: an order with one task of the style is
// printed, and the card's image key tells whether the picture was taken.
void StylePictureTests::theGraphicSheetReadsStylePicturesFromTheLocalFolderOnly()
{
    QFETCH(Backend, backend);
    QFETCH(QString, stored);
    QFETCH(bool, onTheCard);
    TestDatabase db(backend);
    REQUIRE_DATABASE(db);
    OrderFormats formats;
    sheetfixture::SheetFolder folder;
    QTemporaryDir outside;
    QTemporaryDir sources;
    const QString picture = makeSource(sources, QStringLiteral("p.jpg"), QStringLiteral("JPG"));
    // QFile::copy makes no folders, so the picture folder has to exist by now. The outside file
    // has a different name, {B}, because a stored path ending in {A}.jpg would be matched by name
    // with the local file.
    QVERIFY(QFile::copy(picture, QDir(pictureFolder()).filePath(QStringLiteral("{A}.jpg"))));
    QVERIFY(QFile::copy(picture, outside.filePath(QStringLiteral("{B}.jpg"))));
    QString path = stored;
    path.replace(QStringLiteral("{picture}"), pictureFolder()).replace(QStringLiteral("{outside}"), outside.path());
    QVERIFY(storeRows(QStringLiteral("sc_ysmc_table"),
                      {volumeStyleRow(11, QStringLiteral("罗马柱"), 0.01, QStringLiteral("圆柱"), path)}));
    Form4001 *window = sheetfixture::openFixedOrder();
    QVERIFY(window);
    sheetfixture::chooseProduct(window);
    window->AddTask(sheetfixture::task(1, QStringLiteral("圆柱"), QStringLiteral("罗马柱"), QString()));
    QTest::keyClick(window->Grid1, Qt::Key_F10);
    sheet::SheetGrid *sheet = sheetfixture::printSheet();
    QVERIFY(sheet);
    // The style name must be on the card in all cases, so an empty image key below means a refused
    // picture and not an empty card.
    QCOMPARE(sheet->cellText(5, 3), QStringLiteral("罗马柱"));
    QCOMPARE(sheet->model()->imageKey(8, 1), onTheCard ? testCode(901) : QString());
}

// The class is defined in this source file alone, so a test runner gets its object here. It has no
// parent and belongs to the caller.
QObject *makeStylePictureTests()
{
    return new StylePictureTests;
}

#include "tst_stylepicture.moc"
