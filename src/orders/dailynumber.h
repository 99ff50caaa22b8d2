#pragma once

#include <QDate>
#include <QString>

#include <functional>

class DbScope;

// The document number of production orders and purchase receipts: the date
// as eight digits (yyyymmdd) followed by a daily sequence, "001" for the
// first document of a day. A day's documents are those whose number starts
// with its eight digits; the next sequence follows the largest one given
// that day, read as a number, so "999" is followed by "1000" and "1001".
class DailyNumber
{
public:
    // The table and its number column; names from the code, never from input.
    struct Table
    {
        QString name;
        QString numberColumn;
    };

    static QString datePart(const QDate &day);
    // The sequence after `largest` ("000" format, more digits past 999).
    static QString sequenceAfter(qint64 largest);
    // The sequence of a number: the text after its eighth character, as a number.
    static qint64 sequenceOf(const QString &number);

    // The next sequence of `day` in `table`; false with *error when the
    // numbers cannot be read.
    static bool next(DbScope &scope, const Table &table, const QDate &day, QString *sequence,
                     QString *error);
    // True when `number` is already held by a row; false also on a failed read.
    static bool isTaken(DbScope &scope, const Table &table, const QString &number, QString *error);

    // Writes a new document's row under the number it is given.
    using Insert = std::function<bool(const QString &number, QString *error)>;
    // Stores a document under `day`'s next number: *sequence holds the
    // sequence counted before (empty: counted here) and, on success, the
    // one stored. A number another station stored between counting and
    // storing is counted again, a few times; any other refusal is reported.
    static bool reserve(DbScope &scope, const Table &table, const QDate &day, QString *sequence,
                        const Insert &insert, QString *error);

    static const Table &orders();
};
