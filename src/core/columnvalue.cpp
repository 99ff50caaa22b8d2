/*
 * Brings loosely typed values to the few types that the columns use. toColumnType works towards a
 * declared type and reports failure through *ok, normalisedValue only widens numbers, and
 * boundValue settles how a text without content is passed on. The text branch of toColumnType goes
 * through boundValue, so converted texts follow the same rule.
 */
#include "core/columnvalue.h"
#include "core/valuetext.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

QVariant toColumnType(ColumnType type, const QVariant &value, bool *ok)
{
    *ok = true;
    // Null counts as a success for any column type: *ok stays true and the result is an invalid
    // QVariant.
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (type) {
    case ColumnType::Text:
        if (value.typeId() == QMetaType::Double) {
            // Doubles as their shortest exact decimal text, without exponent noise.
            return QVariant(NumberText(value.toDouble()));
        }
        return boundValue(QVariant(value.toString()));
    case ColumnType::Integer: {
        if (value.typeId() == QMetaType::Double) {
            const double d = value.toDouble();
            // Infinity and NaN have no integer value, and llround gives no defined result for
            // them.
            if (!std::isfinite(d)) {
                *ok = false;
                return {};
            }
            // Rounds to the nearest integer, halves away from zero: 2.5 becomes 3 and -2.5 becomes
            // -3.
            return QVariant(qlonglong(std::llround(d)));
        }
        // Integers as the engines hand them over need no trip through text.
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return QVariant(value.toLongLong());
        // Other types, texts and ULongLong among them, go on to the reading as text below.
        default:
            break;
        }
        // Whole numbers are read as integers first, because a double holds only 53 bits exactly
        // and would change long ones.
        const qlonglong n = value.toString().trimmed().toLongLong(ok);
        if (*ok)
            return QVariant(n);
        // A text with a fraction or an exponent gets here: "12.6" fails as an integer, is read as
        // 12.6 and rounded to 13. This second reading overwrites *ok, so the first failure leaves
        // no trace.
        const double d = value.toString().trimmed().toDouble(ok);
        return *ok ? QVariant(qlonglong(std::llround(d))) : QVariant();
    }
    case ColumnType::Double: {
        // Texts are trimmed before they are read; other types use the variant's own conversion,
        // which sets *ok as well.
        const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(ok)
                                                              : value.toDouble(ok);
        // "nan" and "inf" convert, but neither engine stores them alike.
        *ok = *ok && std::isfinite(d);
        return *ok ? QVariant(d) : QVariant();
    }
    case ColumnType::Date: {
        if (value.typeId() == QMetaType::QDate)
            return value;
        // The time of day is dropped without an error.
        if (value.typeId() == QMetaType::QDateTime)
            return QVariant(value.toDateTime().date());
        const QString text = value.toString().trimmed();
        // Only the first ten characters count, so "2011-05-03 14:20:00" gives 2011-05-03 and
        // anything after the date is ignored.
        QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        *ok = date.isValid();
        return *ok ? QVariant(date) : QVariant();
    }
    case ColumnType::Timestamp: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        // A date alone becomes the first moment of that day in local time.
        if (value.typeId() == QMetaType::QDate)
            return QVariant(value.toDate().startOfDay());
        QDateTime stamp = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
        // The fixed pattern is tried only when the ISO reading fails; *ok reflects whichever
        // reading came last.
        if (!stamp.isValid())
            stamp = QDateTime::fromString(value.toString().trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        *ok = stamp.isValid();
        return *ok ? QVariant(stamp) : QVariant();
    }
    }
    *ok = false;
    // Reached only with a type value that no case handles.
    return {};
}


QVariant normalisedValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        // One integer type for all widths lets computed values be compared and stored alike.
        return QVariant(value.toLongLong());
    case QMetaType::Float:
        return QVariant(value.toDouble());
    default:
        // Doubles, texts, dates and other types pass through unchanged.
        return value;
    }
}

QVariant boundValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QString::fromLatin1("", 0));
    return value;
}
