/*
 * Checks how ReadIni(), GetIniValue() and WriteIni() treat INI files in code page 936, and how a
 * Setting falls back to its default. Files are mostly prepared as raw bytes with writeBytes(), and
 * written ones are compared byte by byte through readBytes(), so an error shared by the reading
 * and the writing code cannot cancel itself out. Each data row gets a temporary folder of its own
 * from init(), which cleanup() removes again.
 */
#include "core/inifile.h"
#include "core/programfolder.h"
#include "core/setting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

#include <unistd.h>

namespace {

// 立 and 方米 in code page 936, written as bytes so that the files below do
// not depend on the conversion under test.
const QByteArray Li = "\xC1\xA2";
// Each character takes two bytes, so Li + FangMi spells 立方米 in six.
const QByteArray FangMi = "\xB7\xBD\xC3\xD7";

// A file that cannot be opened gives no bytes, so a comparison with expected content fails without
// a check here.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Replaces the whole content, and the file is closed on return, so the code under test sees all of
// it. A failed check marks the test as failed but leaves only this helper; the caller goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs `write` as an unprivileged user when the tests run as root, whom file
// permissions do not stop.
bool runUnprivileged(const std::function<void()> &write)
{
    if (geteuid() != 0) {
        write();
        return true;
    }
    constexpr uid_t Nobody = 65534;
    // Only the effective user changes. The process keeps root as its saved user, which is what
    // allows the switch back below. If this first switch fails, `write` has not run; false can
    // also mean that the way back failed.
    if (seteuid(Nobody) != 0)
        return false;
    write();
    return seteuid(0) == 0;
}

} // namespace

class IniFileTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after every data row, not once per test function.
    void init();
    void cleanup();

    void missingFileSectionOrKeyReadsAsEmptyText_data();
    void missingFileSectionOrKeyReadsAsEmptyText();

    void sectionAndKeyAreFoundWhateverTheirLetterCase_data();
    void sectionAndKeyAreFoundWhateverTheirLetterCase();

    void valueIsReadWithoutSurroundingBlanks_data();
    void valueIsReadWithoutSurroundingBlanks();

    void codePageFileReadsBackAsChineseText();

    void longValueIsReadCutToItsFirst127CodePageBytes_data();
    void longValueIsReadCutToItsFirst127CodePageBytes();

    void everyReadSeesTheFileAsItIsNow();

    void writeStoresTheValueAndKeepsEveryOtherLine_data();
    void writeStoresTheValueAndKeepsEveryOtherLine();

    void valueWrittenWithSurroundingSpacesReadsBackWithout();

    void writeStoresOnlyTheFirst128Characters_data();
    void writeStoresOnlyTheFirst128Characters();

    void writeStopsAtALineBreakOfTheValue();

    void writeIntoAFolderThatIsAFileChangesNothing();
    void refusedWriteKeepsTheOldValue();

    void settingReadsItsDefaultWhenTheValueIsEmpty_data();
    void settingReadsItsDefaultWhenTheValueIsEmpty();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // QTemporaryDir creates its folder when constructed and deletes it when destroyed, so the
    // optional ties the folder's life to init() and cleanup(). It is empty between rows, when
    // path() must not be called.
    std::optional<QTemporaryDir> m_dir;
};

void IniFileTests::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void IniFileTests::cleanup()
{
    // Reset first, so that the program folder does not point to a folder already deleted.
    ProgramFolder::reset();
    m_dir.reset();
}

void IniFileTests::missingFileSectionOrKeyReadsAsEmptyText_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    QTest::newRow("no file") << false << "data_set" << "lx";
    QTest::newRow("no section") << true << "conn" << "lx";
    QTest::newRow("no key") << true << "data_set" << "DRIVER";
    // bz_tj is in the file, but under [base_set], so asking for it under conn must find nothing.
    QTest::newRow("key of another section") << true << "conn" << "bz_tj";
    QTest::newRow("a line without equals sign") << true << "data_set" << "note";
}

void IniFileTests::missingFileSectionOrKeyReadsAsEmptyText()
{
    QFETCH(bool, fileExists);
    QFETCH(QString, section);
    QFETCH(QString, key);

    const QString file = path(QStringLiteral("Options.ini"));
    if (fileExists)
        writeBytes(file, "[data_set]\r\nlx=2\r\nnote\r\n[base_set]\r\nbz_tj=m3\r\n");

    // QString() equals any empty text in a comparison, so this does not demand a null string.
    QCOMPARE(ReadIni(file, section, key), QString());
    QCOMPARE(GetIniValue(file, section, key), QString());
}

void IniFileTests::sectionAndKeyAreFoundWhateverTheirLetterCase_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("as stored") << "conn" << "DRIVER" << "PostgreSQL Unicode";
    QTest::newRow("section in capitals") << "CONN" << "DRIVER" << "PostgreSQL Unicode";
    QTest::newRow("key in small letters") << "conn" << "driver" << "PostgreSQL Unicode";
    QTest::newRow("mixed case") << "Conn" << "Uid" << "sa";
    // The file has "[ base_set ]" and "  bz_zl  =kg": blanks inside the brackets and around the
    // key do not count as part of the names.
    QTest::newRow("blanks around names in the file") << "base_set" << "bz_zl" << "kg";
    // [data_set] and [DATA_SET] are the same name once case is ignored. The first one in the file
    // wins, so lx is 2 and not 1.
    QTest::newRow("first of two equal sections") << "data_set" << "lx" << "2";
}

void IniFileTests::sectionAndKeyAreFoundWhateverTheirLetterCase()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const QString file = path(QStringLiteral("Options.ini"));
    writeBytes(file, "[data_set]\r\nlx=2\r\n"
                     "[conn]\r\nDRIVER=PostgreSQL Unicode\r\nUID=sa\r\n"
                     "[ base_set ]\r\n  bz_zl  =kg\r\n"
                     "[DATA_SET]\r\nlx=1\r\n");

    QCOMPARE(ReadIni(file, section, key), expected);
    QCOMPARE(GetIniValue(file, section, key), expected);
}

void IniFileTests::valueIsReadWithoutSurroundingBlanks_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("spaces") << QByteArray("key=   a b   ") << "a b";
    QTest::newRow("tabs") << QByteArray("key=\ta b\t") << "a b";
    QTest::newRow("only spaces") << QByteArray("key=    ") << "";
    // Only the first equals sign separates key and value; later ones belong to the value.
    QTest::newRow("equals sign inside the value") << QByteArray("key=a=b") << "a=b";
    // The quotes go and so do the blanks they enclose, so quoting does not keep outer blanks.
    QTest::newRow("quotes around the value") << QByteArray("key=\" a b \"") << "a b";
    QTest::newRow("LF line ending") << QByteArray("key=value\n") << "value";
}

void IniFileTests::valueIsReadWithoutSurroundingBlanks()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);

    const QString file = path(QStringLiteral("a.ini"));
    writeBytes(file, "[s]\r\n" + line);

    QCOMPARE(ReadIni(file, QStringLiteral("s"), QStringLiteral("key")), expected);
}

void IniFileTests::codePageFileReadsBackAsChineseText()
{
    const QString file = path(QStringLiteral("base_set.ini"));
    writeBytes(file, "[base_set]\r\nbz_tj=" + Li + FangMi + "\r\nbz_zl=\xC7\xA7\xBF\xCB\r\n"
                     "[\xB5\xA5\xCE\xBB]\r\n\xC3\xFB\xB3\xC6=" + FangMi + "\r\n");

    QCOMPARE(ReadIni(file, QStringLiteral("base_set"), QStringLiteral("bz_tj")), QStringLiteral("立方米"));
    QCOMPARE(ReadIni(file, QStringLiteral("base_set"), QStringLiteral("bz_zl")), QStringLiteral("千克"));
    // Here the section and key names are Chinese too, so names have to pass through the code page
    // just as values do.
    QCOMPARE(ReadIni(file, QStringLiteral("单位"), QStringLiteral("名称")), QStringLiteral("方米"));
}

void IniFileTests::longValueIsReadCutToItsFirst127CodePageBytes_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("127 letters are kept") << QByteArray(127, 'a') << QString(127, u'a');
    QTest::newRow("200 letters") << QByteArray(200, 'a') << QString(127, u'a');
    // The characters take 200 bytes. The first 127 hold 63 whole characters in 126 bytes plus the
    // first half of the next, which must be dropped rather than decoded to a stray character.
    QTest::newRow("100 Chinese characters lose the half at byte 127")
        << Li.repeated(100) << QString(63, u'立');
    // One byte for the letter and 63 times two make exactly 127, so here the cut falls between two
    // characters.
    QTest::newRow("a letter and 100 Chinese characters")
        << "a" + Li.repeated(100) << u'a' + QString(63, u'立');
    // The first 127 bytes are 125 letters and two spaces. Trimming has to follow the cut, or those
    // two spaces would stay at the end.
    QTest::newRow("spaces before the cut are removed")
        << QByteArray(125, 'b') + QByteArray(10, ' ') + "tail" << QString(125, u'b');
}

void IniFileTests::longValueIsReadCutToItsFirst127CodePageBytes()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);

    const QString file = path(QStringLiteral("Basic_set.ini"));
    writeBytes(file, "[page]\r\ntitle=" + stored + "\r\n");

    QCOMPARE(ReadIni(file, QStringLiteral("page"), QStringLiteral("title")), expected);
}

// Both contents have the same length and are written in quick succession, so a cache that relied
// on file size or a coarse time stamp would still answer 1.
void IniFileTests::everyReadSeesTheFileAsItIsNow()
{
    const QString file = path(QStringLiteral("Options.ini"));
    writeBytes(file, "[data_set]\r\nlx=1\r\n");
    QCOMPARE(ReadIni(file, QStringLiteral("data_set"), QStringLiteral("lx")), QStringLiteral("1"));

    writeBytes(file, "[data_set]\r\nlx=2\r\n");
    QCOMPARE(ReadIni(file, QStringLiteral("data_set"), QStringLiteral("lx")), QStringLiteral("2"));
}

void IniFileTests::writeStoresTheValueAndKeepsEveryOtherLine_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // A new file gets CRLF line endings, as there are none to follow.
    QTest::newRow("creates the file") << false << QByteArray() << "page" << "top" << "10"
                                      << QByteArray("[page]\r\ntop=10\r\n");
    QTest::newRow("appends a missing section")
        << true << QByteArray("; print settings\r\n[page]\r\ntop=10\r\n") << "font" << "size" << "9"
        << QByteArray("; print settings\r\n[page]\r\ntop=10\r\n[font]\r\nsize=9\r\n");
    // The new key goes before the blank line that separates the sections, not directly above
    // [font].
    QTest::newRow("adds a key after the section's last line")
        << true << QByteArray("[page]\r\ntop=10\r\n\r\n[font]\r\nsize=9\r\n") << "page" << "left" << "5"
        << QByteArray("[page]\r\ntop=10\r\nleft=5\r\n\r\n[font]\r\nsize=9\r\n");
    // The last line must first get its line ending, or the result would be "top=10left=5".
    QTest::newRow("adds a key to a last line without line ending")
        << true << QByteArray("[page]\r\ntop=10") << "page" << "left" << "5"
        << QByteArray("[page]\r\ntop=10\r\nleft=5\r\n");
    // The names keep the file's spelling, [Page] and Top, rather than the caller's PAGE and TOP.
    // The blanks of the replaced line are lost, and the equal key under [font] stays as it is.
    QTest::newRow("replaces a value, whatever the case of the names")
        << true << QByteArray("[Page]\r\n Top = 10 \r\nleft=5\r\n[font]\r\ntop=1\r\n") << "PAGE" << "TOP" << "12"
        << QByteArray("[Page]\r\nTop=12\r\nleft=5\r\n[font]\r\ntop=1\r\n");
    QTest::newRow("keeps the file's LF line endings")
        << true << QByteArray("[page]\ntop=10\n") << "page" << "left" << "5"
        << QByteArray("[page]\ntop=10\nleft=5\n");
    QTest::newRow("writes Chinese text in the code page")
        << true << QByteArray("[base_set]\r\nbz_tj=" + FangMi + "\r\n") << "base_set" << "bz_tj" << "立方米"
        << QByteArray("[base_set]\r\nbz_tj=" + Li + FangMi + "\r\n");
    QTest::newRow("stores surrounding spaces as given")
        << true << QByteArray("[page]\r\n") << "page" << "title" << "  a  "
        << QByteArray("[page]\r\ntitle=  a  \r\n");
    // An empty value keeps the line with its key; it does not delete the entry.
    QTest::newRow("stores the empty text")
        << true << QByteArray("[page]\r\ntitle=x\r\n") << "page" << "title" << ""
        << QByteArray("[page]\r\ntitle=\r\n");
}

void IniFileTests::writeStoresTheValueAndKeepsEveryOtherLine()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString file = path(QStringLiteral("Basic_set.ini"));
    if (fileExists)
        writeBytes(file, before);

    WriteIni(file, section, key, value);

    QCOMPARE(readBytes(file), after);
    // Reading strips outer blanks that the file does hold: "  a  " is stored in full but reads
    // back as "a".
    QCOMPARE(ReadIni(file, section, key), value.trimmed());
}

void IniFileTests::valueWrittenWithSurroundingSpacesReadsBackWithout()
{
    const QString file = path(QStringLiteral("Basic_set.ini"));
    WriteIni(file, QStringLiteral("page"), QStringLiteral("title"), QStringLiteral("   石材 报表   "));

    QCOMPARE(ReadIni(file, QStringLiteral("page"), QStringLiteral("title")), QStringLiteral("石材 报表"));
}

void IniFileTests::writeStoresOnlyTheFirst128Characters_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("storedLine");

    QTest::newRow("128 letters are kept") << QString(128, u'a') << "title=" + QByteArray(128, 'a');
    QTest::newRow("200 letters") << QString(200, u'a') << "title=" + QByteArray(128, 'a');
    // The write limit counts characters, the read limit bytes: 128 characters are stored here in
    // 256 bytes, of which ReadIni() would return only the first 63 characters.
    QTest::newRow("130 Chinese characters") << QString(130, u'立') << "title=" + Li.repeated(128);
}

void IniFileTests::writeStoresOnlyTheFirst128Characters()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, storedLine);

    const QString file = path(QStringLiteral("Basic_set.ini"));
    WriteIni(file, QStringLiteral("page"), QStringLiteral("title"), value);

    QCOMPARE(readBytes(file), "[page]\r\n" + storedLine + "\r\n");
}

// Without this stop the value would add lines of its own, here a second [conn] section with a PWD
// key. Only "x" is stored.
void IniFileTests::writeStopsAtALineBreakOfTheValue()
{
    const QString file = path(QStringLiteral("Options.ini"));
    writeBytes(file, "[conn]\r\nUID=sa\r\n");

    WriteIni(file, QStringLiteral("conn"), QStringLiteral("UID"), QStringLiteral("x\r\n[conn]\r\nPWD=y"));

    QCOMPARE(readBytes(file), QByteArray("[conn]\r\nUID=x\r\n"));
}

// The folder part of the path is a regular file, so nothing can be created below it. The write has
// to fail quietly, and a later read gives empty text.
void IniFileTests::writeIntoAFolderThatIsAFileChangesNothing()
{
    const QString blocker = path(QStringLiteral("blocker"));
    writeBytes(blocker, "not a folder");
    const QString file = blocker + QStringLiteral("/Basic_set.ini");

    WriteIni(file, QStringLiteral("page"), QStringLiteral("top"), QStringLiteral("10"));

    QCOMPARE(readBytes(blocker), QByteArray("not a folder"));
    QCOMPARE(ReadIni(file, QStringLiteral("page"), QStringLiteral("top")), QString());
}

void IniFileTests::refusedWriteKeepsTheOldValue()
{
    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + QStringLiteral("/Basic_set.ini");
    const QByteArray before = "[page]\r\ntop=10\r\n";
    writeBytes(file, before);
    // The execute bits are for the folders: without them nobody but root could reach the file
    // inside, not even to read it.
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
        | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // QTemporaryDir opens its folder to the owner alone, so the unprivileged user needs these
    // rights to get as far as `folder`.
    QVERIFY(QFile::setPermissions(m_dir->path(), readOnly | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // A read-only file alone is not enough, since a writer with rights on the folder could put a
    // new file in its place. This comes last because the file had to be created before.
    QVERIFY(QFile::setPermissions(folder, readOnly));

    const bool ran = runUnprivileged([&] {
        // One write replaces an existing key and the other adds a new one; both must leave the
        // file alone.
        WriteIni(file, QStringLiteral("page"), QStringLiteral("top"), QStringLiteral("20"));
        WriteIni(file, QStringLiteral("page"), QStringLiteral("left"), QStringLiteral("5"));
    });
    // Has to come before the skip and the checks, which may leave the function: without write
    // permission on `folder` an ordinary user could not delete the temporary folder's content.
    QFile::setPermissions(folder, readOnly | QFile::WriteOwner);
    if (!ran)
        QSKIP("cannot drop root rights, so the file cannot be made read-only");

    QCOMPARE(readBytes(file), before);
    QCOMPARE(ReadIni(file, QStringLiteral("page"), QStringLiteral("top")), QStringLiteral("10"));
    // Hidden files are listed too, so a temporary file left behind by the refused write would
    // show.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Basic_set.ini")});
}

void IniFileTests::settingReadsItsDefaultWhenTheValueIsEmpty_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no file") << QByteArray() << "9";
    // The value consists of blanks only, which read as empty text, so the default applies although
    // the key exists.
    QTest::newRow("empty value") << QByteArray("[font]\r\nsize=  \r\n") << "9";
    QTest::newRow("stored value") << QByteArray("[font]\r\nsize=12\r\n") << "12";
}

void IniFileTests::settingReadsItsDefaultWhenTheValueIsEmpty()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);

    static constexpr Setting FontSize{u"Basic_set.ini", u"font", u"size", u"9"};
    // Has to come before the calls below, because SettingFile() resolves the setting's bare file
    // name against this folder.
    ProgramFolder::setPath(m_dir->path());
    if (!content.isEmpty())
        writeBytes(path(QStringLiteral("Basic_set.ini")), content);

    QCOMPARE(SettingFile(FontSize), QDir(m_dir->path()).filePath(QStringLiteral("Basic_set.ini")));
    QCOMPARE(ReadSetting(FontSize), expected);

    // In the first row there is still no file, so this write also has to create it. Reading 14
    // afterwards shows that a stored value takes precedence over the default 9.
    WriteSetting(FontSize, QStringLiteral("14"));
    QCOMPARE(ReadSetting(FontSize), QStringLiteral("14"));
}

// Returned without a parent, so deleting it is up to the caller.
QObject *makeIniTests()
{
    return new IniFileTests;
}

#include "tst_inifile.moc"
