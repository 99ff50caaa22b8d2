/*
 * Table-driven Qt tests for turning doubles into text and text into doubles. A slot whose name
 * ends in _data fills a table, and Qt Test runs the slot of the same name without that suffix once
 * per row, fetching the values by column name. On the formatting side, the string from
 * FormatForDecimals is fed into Format, and the result has to match what FormatDecimals or
 * FormatGeneral gives directly. On the reading side, Val takes the number a text begins with,
 * while IsNumeric judges the text as a whole.
 */
#include "core/numberformat.h"
#include "core/numberparse.h"

#include <QTest>

#include <limits>

class NumberTests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the data slot by its name alone, so a test and its _data slot have to be
    // renamed together.
    void formatForDecimalsGivesTheDisplayFormat_data();
    void formatForDecimalsGivesTheDisplayFormat();

    void displayFormatShowsExactlyItsDecimals_data();
    void displayFormatShowsExactlyItsDecimals();

    void otherFormatsShowTheGeneralNumber_data();
    void otherFormatsShowTheGeneralNumber();

    void valReadsTheNumberAtTheStartOfTheText_data();
    void valReadsTheNumberAtTheStartOfTheText();

    void isNumericAcceptsOnlyOnePlainDecimalNumber_data();
    void isNumericAcceptsOnlyOnePlainDecimalNumber();
};

void NumberTests::formatForDecimalsGivesTheDisplayFormat_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("format");

    // The family covers 0 to 5 places: nine # signs and one 0 before the point, then one 0 for
    // each place. With 0 places the point is left out too.
    QTest::newRow("0") << 0 << "#########0";
    QTest::newRow("1") << 1 << "#########0.0";
    QTest::newRow("2") << 2 << "#########0.00";
    QTest::newRow("3") << 3 << "#########0.000";
    QTest::newRow("4") << 4 << "#########0.0000";
    QTest::newRow("5") << 5 << "#########0.00000";
    QTest::newRow("6 has none") << 6 << "";
    QTest::newRow("7 has none") << 7 << "";
    QTest::newRow("-1 has none") << -1 << "";
}

void NumberTests::formatForDecimalsGivesTheDisplayFormat()
{
    QFETCH(int, places);
    QFETCH(QString, format);

    QCOMPARE(FormatForDecimals(places), format);
}

void NumberTests::displayFormatShowsExactlyItsDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("shown");

    QTest::newRow("12.5 with 3 decimals") << 12.5 << 3 << "12.500";
    // 12.5 is an exact tie in binary and goes to 13; rounding ties to the even digit would give
    // 12.
    QTest::newRow("12.5 with 0 decimals rounds up") << 12.5 << 0 << "13";
    QTest::newRow("zero") << 0.0 << 2 << "0.00";
    QTest::newRow("integer digit before a fraction") << 0.25 << 1 << "0.3";
    QTest::newRow("five decimals") << 3.14159265 << 5 << "3.14159";
    QTest::newRow("4 decimals pads zeros") << 7.0 << 4 << "7.0000";
    QTest::newRow("half up") << 0.5 << 0 << "1";
    QTest::newRow("negative half away from zero") << -0.5 << 0 << "-1";
    // The nearest double to 2.675 lies slightly below it, so rounding the exact binary value would
    // give 2.67. The expected 2.68 treats the value as the decimal that was typed.
    QTest::newRow("2.675 as typed") << 2.675 << 2 << "2.68";
    QTest::newRow("-2.675 as typed") << -2.675 << 2 << "-2.68";
    QTest::newRow("1.005 as typed") << 1.005 << 2 << "1.01";
    QTest::newRow("0.125") << 0.125 << 2 << "0.13";
    QTest::newRow("-0.125") << -0.125 << 2 << "-0.13";
    QTest::newRow("computed 0.575 * 3") << 0.575 * 3 << 2 << "1.73";
    QTest::newRow("computed 0.1 + 0.2") << 0.1 + 0.2 << 5 << "0.30000";
    // Guards the other side: whatever lifts 2.675 must not lift a value that is really below the
    // half.
    QTest::newRow("below the half") << 2.67499 << 2 << "2.67";
    QTest::newRow("carry into a new digit") << 99.995 << 2 << "100.00";
    QTest::newRow("carry with 0 decimals") << 9.5 << 0 << "10";
    // 0.0000049 is 0.49 of the last shown place and drops to zero; 0.000005 in the next row is
    // half of that place and goes up.
    QTest::newRow("small value to zero") << 0.0000049 << 5 << "0.00000";
    QTest::newRow("small value rounds up") << 0.000005 << 5 << "0.00001";
    QTest::newRow("negative value shown as zero has no sign") << -0.001 << 2 << "0.00";
    QTest::newRow("no grouping") << 1234567.891 << 2 << "1234567.89";
    // The ten digit positions of the format are no upper limit; an eleventh integer digit is still
    // shown.
    QTest::newRow("eleven integer digits") << 12345678901.5 << 0 << "12345678902";
    QTest::newRow("fourteen integer digits") << -12345678901234.0 << 1 << "-12345678901234.0";
    // 21 integer digits exceed a 64-bit integer, so scaling the value into one would break this
    // row.
    QTest::newRow("1E+20 shows all digits") << 1e20 << 2 << "100000000000000000000.00";
}

void NumberTests::displayFormatShowsExactlyItsDecimals()
{
    QFETCH(double, value);
    QFETCH(int, places);
    QFETCH(QString, shown);

    // Both routes must agree: the format string passed through Format, and the direct call with
    // the number of places.
    QCOMPARE(Format(value, FormatForDecimals(places)), shown);
    QCOMPARE(FormatDecimals(value, places), shown);
}

void NumberTests::otherFormatsShowTheGeneralNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty format") << 12.5 << "" << "12.5";
    QTest::newRow("format of 7 decimals is empty") << 12.5 << FormatForDecimals(7) << "12.5";
    QTest::newRow("six decimals are not of the family") << 2.25 << "#########0.000000" << "2.25";
    QTest::newRow("grouping format") << 1234.5 << "#,##0.00" << "1234.5";
    QTest::newRow("whole number") << 100.0 << "" << "100";
    QTest::newRow("negative") << -3.75 << "" << "-3.75";
    QTest::newRow("zero") << 0.0 << "" << "0";
    QTest::newRow("negative zero") << -0.0 << "" << "0";
    QTest::newRow("15 significant digits") << 1.0 / 3 << "" << "0.333333333333333";
    QTest::newRow("rounded at the 15th digit") << 2.0 / 3 << "" << "0.666666666666667";
    // The sum is 0.30000000000000004 as a double; cut to 15 significant digits it becomes 0.3.
    QTest::newRow("binary noise removed") << 0.1 + 0.2 << "" << "0.3";
    QTest::newRow("15 integer digits") << 123456789012345.0 << "" << "123456789012345";
    // The switch to an exponent comes at the 16th integer digit: 123456789012345 above is still
    // written out.
    QTest::newRow("1E+15") << 1e15 << "" << "1E+15";
    QTest::newRow("large with decimals") << -1.5e20 << "" << "-1.5E+20";
    QTest::newRow("1E+100") << 1e100 << "" << "1E+100";
    QTest::newRow("0.0001") << 0.0001 << "" << "0.0001";
    QTest::newRow("0.00001") << 0.00001 << "" << "1E-05";
    QTest::newRow("small with decimals") << 1.25e-7 << "" << "1.25E-07";
}

void NumberTests::otherFormatsShowTheGeneralNumber()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);

    QCOMPARE(Format(value, format), shown);
    QCOMPARE(FormatGeneral(value), shown);
}

void NumberTests::valReadsTheNumberAtTheStartOfTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("whole number") << "42" << 42.0;
    QTest::newRow("leading blanks") << "   -3.25" << -3.25;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("letters end the number") << "12abc" << 12.0;
    QTest::newRow("unit after the number") << "12.5立方米" << 12.5;
    QTest::newRow("exponent") << "1.5e2" << 150.0;
    QTest::newRow("negative exponent") << "2E-3" << 0.002;
    // An e belongs to the number only when exponent digits follow it; otherwise reading stops
    // before it and the 1 stands.
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "1e+x" << 1.0;
    // Blanks are skipped even between digits, so this reads as 123. Tabs and line feeds are
    // skipped too, but a carriage return ends the number.
    QTest::newRow("spaces inside the number") << " 1 2 3" << 123.0;
    QTest::newRow("space after the sign") << "- 5" << -5.0;
    QTest::newRow("tabs and line feeds inside") << "1\t2\n.5" << 12.5;
    QTest::newRow("carriage return ends the number") << "1\r\n2" << 1.0;
    QTest::newRow("spaces inside the exponent") << "1 e 2" << 100.0;
    QTest::newRow("comma ends the number") << "1,234" << 1.0;
    QTest::newRow("second point ends the number") << "1.2.3" << 1.2;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("only a point") << "." << 0.0;
    QTest::newRow("only a sign") << "-" << 0.0;
    QTest::newRow("two signs") << "--1" << 0.0;
    QTest::newRow("letters first") << "abc12" << 0.0;
    QTest::newRow("exponent first") << "e5" << 0.0;
    QTest::newRow("full-width digits") << "１２" << 0.0;
    QTest::newRow("hexadecimal prefix is not read") << "&H10" << 0.0;
    // Overflow gives 0, not infinity.
    QTest::newRow("beyond the range of double") << "1e400" << 0.0;
    QTest::newRow("too small to tell from zero") << "1e-400" << 0.0;
    QTest::newRow("many digits") << "123456789012345678901234567890" << 1.2345678901234568e29;
}

void NumberTests::valReadsTheNumberAtTheStartOfTheText()
{
    QFETCH(QString, text);
    QFETCH(double, value);

    // QCOMPARE on doubles allows a relative difference of about 1E-12, which the 30-digit row
    // relies on. Where 0 is expected, only zero passes.
    QCOMPARE(Val(text), value);
}

void NumberTests::isNumericAcceptsOnlyOnePlainDecimalNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");

    QTest::newRow("whole number") << "12" << true;
    // Blanks are allowed around the number but not inside it, unlike in Val.
    QTest::newRow("blanks around") << " \t12 " << true;
    QTest::newRow("line break after") << "12\r\n" << true;
    QTest::newRow("negative decimal") << "-1.5" << true;
    QTest::newRow("plus and point first") << "+.5" << true;
    QTest::newRow("point last") << "5." << true;
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("signed exponent") << "1.5E-2" << true;
    // Underflow still counts as numeric while overflow, in the last row, does not, although Val
    // returns 0 for both.
    QTest::newRow("too small to tell from zero") << "1e-400" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("only blanks") << "   " << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("letters after the number") << "12abc" << false;
    QTest::newRow("space inside") << "1 2" << false;
    QTest::newRow("space after the sign") << "- 1" << false;
    QTest::newRow("grouping comma") << "1,234" << false;
    QTest::newRow("only a point") << "." << false;
    QTest::newRow("only a sign") << "-" << false;
    QTest::newRow("exponent without digits") << "1e" << false;
    QTest::newRow("exponent without mantissa") << "e3" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("full-width digits") << "１２" << false;
    QTest::newRow("beyond the range of double") << "1e400" << false;
}

void NumberTests::isNumericAcceptsOnlyOnePlainDecimalNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);

    QCOMPARE(IsNumeric(text), numeric);
}

QObject *makeNumberTests()
{
    return new NumberTests;
}

#include "tst_numbers.moc"
