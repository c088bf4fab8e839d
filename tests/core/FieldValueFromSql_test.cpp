// A time stamp read from its stored text: the stored form is read without the format
// parser, and gives what that parser gives; every other text is read as before.
#include <gtest/gtest.h>

#include <QDateTime>

#include "FieldValueFromSql.h"

namespace {

// What the stored text reads as through the formats alone.
QVariant byFormats(const QString &text)
{
    // The first format that gives a valid time wins; the ISO form and then a bare date are tried
    // just when these fail.
    for (const QString &format : {QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("d.M.yyyy h:mm:ss"),
                                  QStringLiteral("d.M.yyyy h:mm")}) {
        const QDateTime dt = QDateTime::fromString(text, format);
        if (dt.isValid())
            return dt;
    }
    const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (dt.isValid())
        return dt;
    QDate date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    // Looks at the first ten characters alone, so "2011-06-06 08:30:15 x" still gives its date
    // although the text as a whole is no time stamp.
    if (!date.isValid())
        date = QDate::fromString(text.left(10), Qt::ISODate);
    // A bare date becomes the start of that day; text without a readable date gives an invalid
    // variant.
    return date.isValid() ? QVariant(date.startOfDay()) : QVariant();
}

TEST(TimestampFromSql, ReadsAsTheFormatsRead)
{
    struct Case {
        const char *name;
        const char *stored;
        QDateTime expected;
    };
    // Several entries have the length and separators of the stored form but a bad part, such as 29
    // February 2011 or hour 24; reading by position must reject these and fall back to the
    // formats. 1899-12-30 has to come back as an ordinary time stamp, not as null.
    const Case cases[] = {
        {"stored form", "2011-06-06 08:30:15", QDateTime(QDate(2011, 6, 6), QTime(8, 30, 15))},
        {"midnight", "2011-06-10 00:00:00", QDateTime(QDate(2011, 6, 10), QTime(0, 0))},
        {"last second of a leap day", "2012-02-29 23:59:59", QDateTime(QDate(2012, 2, 29), QTime(23, 59, 59))},
        {"the empty date", "1899-12-30 00:00:00", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"no such day", "2011-02-29 00:00:00", QDateTime()},
        {"hour 24", "2011-06-06 24:00:00", QDateTime()},
        {"a sign in the year", "-011-06-06 00:00:00", QDateTime()},
        {"year 0", "0000-06-06 00:00:00", QDateTime()},
        {"a letter in the minutes", "2011-06-06 08:3x:15", QDateTime()},
        {"ISO with T", "2011-06-06T08:30:15", QDateTime(QDate(2011, 6, 6), QTime(8, 30, 15))},
        {"date only", "2011-06-06", QDateTime(QDate(2011, 6, 6), QTime(0, 0))},
        {"dotted", "6.6.2011 8:30:15", QDateTime(QDate(2011, 6, 6), QTime(8, 30, 15))},
        {"one digit day", "2011-06-6 08:30:15", QDateTime()},
        {"trailing text", "2011-06-06 08:30:15 x", QDateTime(QDate(2011, 6, 6), QTime(0, 0))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromLatin1(c.stored);
        const QVariant read = FieldValueFromSql(TFieldKind::Timestamp, text);
        EXPECT_EQ(read, byFormats(text));
        // An invalid expected time does not mean that the read fails, just that the table states
        // no result. "2011-06-06 08:3x:15" still holds a date in its first ten characters, so
        // byFormats gives a valid value and the read must agree.
        if (c.expected.isValid())
            EXPECT_EQ(read.toDateTime(), c.expected);
        else
            EXPECT_EQ(read.isValid(), byFormats(text).isValid());
    }
}

} // namespace
