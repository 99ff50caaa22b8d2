/*
 * Checks the three kinds of code the program derives or makes: pinyin initials, GUID codes and the
 * depth of a tree path. PinyinCode is tested on whole names and, together with PinyinInitial, on
 * both sides of each letter's first character in the code page. The GUID test draws many codes and
 * checks their form and that none repeats. The path test fixes how separators are counted,
 * including empty and doubled ones.
 */
#include "core/guidcode.h"
#include "core/pathdepth.h"
#include "core/pinyincode.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

class CodeTests : public QObject
{
    Q_OBJECT

private slots:
    void pinyinCodeGivesOneCharacterPerUnitOfTheName_data();
    void pinyinCodeGivesOneCharacterPerUnitOfTheName();

    void eachBoundaryStartsItsLetterAndEndsThePreviousOne_data();
    void eachBoundaryStartsItsLetterAndEndsThePreviousOne();

    void newGuidCodeIsAFreshCodeInRegistryForm();

    void pathDepthIsTheNumberOfSeparatorsPlusOne_data();
    void pathDepthIsTheNumberOfSeparatorsPlusOne();
};

void CodeTests::pinyinCodeGivesOneCharacterPerUnitOfTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("Chinese name") << "人造石" << "RZS";
    QTest::newRow("product name") << "石英石台面" << "SYSTM";
    QTest::newRow("ASCII letters upper-cased") << "abcXYZ" << "ABCXYZ";
    QTest::newRow("digits, spaces and punctuation kept") << "a1 -B.#" << "A1 -B.#";
    // The two zeros have different causes: the first is the digit itself, kept as ASCII, while the
    // second stands for a code page character that sorts before B0A1.
    QTest::newRow("digit zero and a character below the first boundary") << "0，" << "00";
    QTest::newRow("tab and line feed kept") << "石\t\n" << "S\t\n";
    QTest::newRow("full-width digits, letters and space") << "１Ａａ　" << "0000";
    QTest::newRow("Chinese punctuation") << "（，。）" << "0000";
    QTest::newRow("Greek and pinyin letters of the symbol rows") << "Αāα" << "000";
    // Characters of the second level are ordered by radical, not by sound, and lie above the Z
    // boundary D4D1. They all get Z, whatever their reading: 匕 is read bi.
    QTest::newRow("first and last of the second level") << "亍齄" << "ZZ";
    QTest::newRow("second level characters") << "亓匕" << "ZZ";
    QTest::newRow("extension with lead bytes 81 to A0") << "丂亐狛" << "000";
    QTest::newRow("extension below the first boundary") << "狜盃" << "00";
    // Lead B1, C8 and D4 with trail bytes below A1: between boundaries.
    QTest::newRow("extension between boundaries") << "盄葼誀" << "BQY";
    QTest::newRow("extension above the last boundary") << "﨩" << "Z";
    // The emoji is a surrogate pair, two units of the QString. Both are passed through, so name
    // and code are each four units long.
    QTest::newRow("emoji kept") << "石😀a" << "S😀A";
    // A character that the code page lacks stays as it is, unlike one that has a code below the
    // first boundary, which becomes 0.
    QTest::newRow("character outside the code page kept") << "한a" << "한A";
    QTest::newRow("letters whose upper case is ASCII kept") << "ıſa" << "ıſA";
    QTest::newRow("lone surrogate kept") << QString(QChar(0xD83D)) + u'石' << QString(QChar(0xD83D)) + u'S';
}

void CodeTests::pinyinCodeGivesOneCharacterPerUnitOfTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, code);

    const QString result = PinyinCode(name);
    QCOMPARE(result, code);
    // QString::size() counts UTF-16 units, so equal sizes mean that position i of the code belongs
    // to position i of the name.
    QCOMPARE(result.size(), name.size());
}

void CodeTests::eachBoundaryStartsItsLetterAndEndsThePreviousOne_data()
{
    QTest::addColumn<QChar>("boundary");
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QChar>("below");
    QTest::addColumn<QChar>("previous");

    // Each boundary with the character whose code is one less.
    QTest::newRow("A") << QChar(u'啊') << QChar(u'A') << QChar(u'盃') << QChar(u'0'); // B0A1, B0A0
    // B starts at B0C5, so 澳 at B0C4 is the last character that still gives A.
    QTest::newRow("B") << QChar(u'芭') << QChar(u'B') << QChar(u'澳') << QChar(u'A'); // B0C5
    QTest::newRow("C") << QChar(u'擦') << QChar(u'C') << QChar(u'怖') << QChar(u'B'); // B2C1
    QTest::newRow("D") << QChar(u'搭') << QChar(u'D') << QChar(u'错') << QChar(u'C'); // B4EE
    QTest::newRow("E") << QChar(u'蛾') << QChar(u'E') << QChar(u'堕') << QChar(u'D'); // B6EA
    QTest::newRow("F") << QChar(u'发') << QChar(u'F') << QChar(u'贰') << QChar(u'E'); // B7A2
    QTest::newRow("G") << QChar(u'噶') << QChar(u'G') << QChar(u'咐') << QChar(u'F'); // B8C1
    QTest::newRow("H") << QChar(u'哈') << QChar(u'H') << QChar(u'过') << QChar(u'G'); // B9FE
    // No pinyin syllable starts with I, U or V, so the letter before J is H, and further down the
    // one before W is T.
    QTest::newRow("J") << QChar(u'击') << QChar(u'J') << QChar(u'祸') << QChar(u'H'); // BBF7
    QTest::newRow("K") << QChar(u'喀') << QChar(u'K') << QChar(u'骏') << QChar(u'J'); // BFA6
    QTest::newRow("L") << QChar(u'垃') << QChar(u'L') << QChar(u'阔') << QChar(u'K'); // C0AC
    QTest::newRow("M") << QChar(u'妈') << QChar(u'M') << QChar(u'络') << QChar(u'L'); // C2E8
    QTest::newRow("N") << QChar(u'拿') << QChar(u'N') << QChar(u'穆') << QChar(u'M'); // C4C3
    QTest::newRow("O") << QChar(u'哦') << QChar(u'O') << QChar(u'诺') << QChar(u'N'); // C5B6
    QTest::newRow("P") << QChar(u'啪') << QChar(u'P') << QChar(u'沤') << QChar(u'O'); // C5BE
    QTest::newRow("Q") << QChar(u'期') << QChar(u'Q') << QChar(u'瀑') << QChar(u'P'); // C6DA
    QTest::newRow("R") << QChar(u'然') << QChar(u'R') << QChar(u'群') << QChar(u'Q'); // C8BB
    QTest::newRow("S") << QChar(u'撒') << QChar(u'S') << QChar(u'弱') << QChar(u'R'); // C8F6
    QTest::newRow("T") << QChar(u'塌') << QChar(u'T') << QChar(u'所') << QChar(u'S'); // CBFA
    QTest::newRow("W") << QChar(u'挖') << QChar(u'W') << QChar(u'唾') << QChar(u'T'); // CDDA
    QTest::newRow("X") << QChar(u'昔') << QChar(u'X') << QChar(u'误') << QChar(u'W'); // CEF4
    QTest::newRow("Y") << QChar(u'压') << QChar(u'Y') << QChar(u'迅') << QChar(u'X'); // D1B9
    QTest::newRow("Z") << QChar(u'匝') << QChar(u'Z') << QChar(u'孕') << QChar(u'Y'); // D4D1
}

void CodeTests::eachBoundaryStartsItsLetterAndEndsThePreviousOne()
{
    QFETCH(QChar, boundary);
    QFETCH(QChar, letter);
    QFETCH(QChar, below);
    QFETCH(QChar, previous);

    QCOMPARE(PinyinInitial(boundary), letter);
    QCOMPARE(PinyinInitial(below), previous);
    // Both characters go through the whole-name function as well: for the B row, 澳芭 has to give
    // "AB".
    QCOMPARE(PinyinCode(QString(below) + boundary), QString(previous) + letter);
}

void CodeTests::newGuidCodeIsAFreshCodeInRegistryForm()
{
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString code = NewGuidCode();
        // 32 digits, 4 hyphens and 2 braces. The size is checked apart from the pattern because $
        // also matches before a line feed at the end.
        QCOMPARE(code.size(), 38);
        QVERIFY2(form.match(code).hasMatch(), qPrintable(code));
        seen.insert(code);
    }
    // A set keeps equal codes once, so a single repetition among the 1000 would leave it smaller.
    QCOMPARE(seen.size(), 1000);
}

void CodeTests::pathDepthIsTheNumberOfSeparatorsPlusOne_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("depth");

    // The depth starts at 1 even for an empty path; no case gives 0.
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("top node") << "原料" << 1;
    QTest::newRow("middle node") << "原料\\树脂" << 2;
    QTest::newRow("leaf") << "原料\\树脂\\不饱和树脂" << 3;
    // Empty parts are not merged: two separators side by side make a depth of 3, though only two
    // parts have a name.
    QTest::newRow("consecutive separators each count") << "原料\\\\树脂" << 3;
    QTest::newRow("separator only") << "\\" << 2;
    QTest::newRow("slash is no separator") << "原料/树脂" << 1;
}

void CodeTests::pathDepthIsTheNumberOfSeparatorsPlusOne()
{
    QFETCH(QString, path);
    QFETCH(int, depth);

    QCOMPARE(int(PathDepth(path)), depth);
}

QObject *makeCodeTests()
{
    return new CodeTests;
}

#include "tst_codes.moc"
