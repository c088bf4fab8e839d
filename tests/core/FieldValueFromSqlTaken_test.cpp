/*
 * Converts the same stored value twice, once from a const variant and once from one that is moved
 * in, and demands equal results. The table mixes values that already suit the field kind with
 * nulls, empty text and values of another type, so both passing on and converting are covered.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>

#include "FieldValueFromSql.h"

namespace {

struct FromSqlCase
{
    const char *name;
    TFieldKind kind;
    QVariant stored;
};

class FieldValueFromSqlTaken : public testing::TestWithParam<FromSqlCase> {};

// A value taken from the query gives what the value looked at gives: the same type and
// the same value, whether it is passed on as read or converted.
TEST_P(FieldValueFromSqlTaken, GivesWhatTheValueLookedAtGives)
{
    const FromSqlCase &c = GetParam();
    const QVariant expected = FieldValueFromSql(c.kind, c.stored);
    // The copy is what gets moved from; c.stored stays whole, and the expected value was read
    // through a const reference that cannot be emptied.
    QVariant taken = c.stored;
    const QVariant actual = FieldValueFromSql(c.kind, std::move(taken));
    // Type and null state are compared apart because QVariant equality converts between number
    // types: a whole 7 equals a real 7.0.
    EXPECT_EQ(actual.metaType(), expected.metaType());
    EXPECT_EQ(actual.isNull(), expected.isNull());
    EXPECT_EQ(actual, expected);
}

// "null_real" is a variant that has the type double but no value.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldValueFromSqlTaken,
    testing::Values(FromSqlCase{"real", TFieldKind::Number, QVariant(12.5)},
                    FromSqlCase{"null_real", TFieldKind::Number, QVariant(QMetaType::fromType<double>())},
                    FromSqlCase{"whole_for_real", TFieldKind::Number, QVariant(qlonglong(7))},
                    FromSqlCase{"text_for_real", TFieldKind::Number, QVariant(QStringLiteral("3.5"))},
                    FromSqlCase{"text", TFieldKind::Alpha, QVariant(QStringLiteral("Иван"))},
                    FromSqlCase{"empty_text", TFieldKind::Alpha, QVariant(QString(QLatin1String("")))},
                    FromSqlCase{"null_text", TFieldKind::Alpha, QVariant(QString())},
                    FromSqlCase{"bytes_for_text", TFieldKind::Alpha, QVariant(QByteArray("abc"))},
                    FromSqlCase{"whole_for_text", TFieldKind::Alpha, QVariant(qlonglong(5))},
                    FromSqlCase{"real_for_integer", TFieldKind::Integer, QVariant(7.9)},
                    FromSqlCase{"date", TFieldKind::Date, QVariant(QStringLiteral("2011-06-01"))}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
