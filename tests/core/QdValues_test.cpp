/*
 * Covers the helpers that classify variants, turn them into text or numbers, build them from text
 * by field type and name SQL column types. A variant with no type at all is kept apart from a null
 * one, and several helpers treat the two differently. Small local functions build money values and
 * typed nulls, describe a variant for traces and catch an exception to return its message.
 * Unsupported input is checked through that message, because the helpers raise different exception
 * classes for it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QVariant>

#include "Currency.h"
#include "EQdException.h"
#include "QdValues.h"

namespace {

// One unit is a ten-thousandth: 123450 units are 12.345.
QVariant money(std::int64_t units)
{
    return QVariant::fromValue(Currency::fromUnits(units));
}

// A typed null, the way a table read gives a missing value.
QVariant typedNull(QMetaType type)
{
    // A variant built from a type alone keeps the type but holds no value, so a helper has to ask
    // for null before it goes by the type.
    return QVariant(type);
}

std::string show(const QVariant &value)
{
    // An empty variant has no type name, and building a std::string from a null pointer is
    // undefined, so the name is tested first.
    return (value.metaType().name() ? std::string(value.metaType().name()) : std::string("<empty>"))
           + " " + value.toString().toStdString();
}

// The message of the exception the call raises, as UTF-8 for readable failures.
template <typename Exception>
std::string messageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.message().toStdString();
    }
    // Returned when the call ends normally, so a missing exception shows up as a text mismatch. An
    // exception of an unrelated class is not caught here and fails the test through the framework.
    return "<no exception>";
}

} // namespace

TEST(VariantKinds, EmptyNullAndTheKindNumbers)
{
    EXPECT_TRUE(VarIsEmpty(QVariant()));
    // QVariant's own isNull is true for an empty variant too, so VarIsNull has to exclude that
    // case.
    EXPECT_FALSE(VarIsNull(QVariant()));
    EXPECT_TRUE(VarIsNull(VarNull()));
    EXPECT_FALSE(VarIsEmpty(VarNull()));
    EXPECT_TRUE(VarIsNull(typedNull(QMetaType::fromType<QString>())));
    // In Qt 6 a variant holding a null QString is not null itself; it counts as a text.
    EXPECT_FALSE(VarIsNull(QVariant(QString())));

    // Null wins over the type, so a typed null int is varNull. The int and long long kinds share
    // varInteger, dates with and without time share varDate, and a type without its own kind gives
    // its Qt type number.
    const struct { QVariant value; int kind; } cases[] = {
        {QVariant(), varEmpty}, {VarNull(), varNull}, {typedNull(QMetaType::fromType<int>()), varNull},
        {QVariant::fromValue<short>(1), varSmallint}, {QVariant(1), varInteger},
        {QVariant(qlonglong(1)), varInteger}, {QVariant(1.0f), varSingle}, {QVariant(1.0), varDouble},
        {money(1), varCurrency}, {QVariant(QDate(2024, 1, 1)), varDate},
        {QVariant(QDateTime(QDate(2024, 1, 1), QTime(1, 2))), varDate},
        {QVariant(QStringLiteral("a")), varString}, {QVariant(true), varBoolean},
        {QVariant::fromValue<uchar>(1), varByte}, {QVariant(QByteArray("x")), QMetaType::QByteArray}};
    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.value));
        EXPECT_EQ(VarKindOf(c.value), c.kind);
    }
}

// Zero is shown only for integers. Reals and money that round to zero give an empty text, and
// below one they have no digit before the point: 0.125 with 2 decimals becomes .13. Rounding comes
// before trailing zeros are dropped, so 9.995 turns into 10.00 and then 10. The smallest currency
// value matters because its magnitude does not fit a signed 64-bit integer.
TEST(QdVarToStr, FormatsEachKind)
{
    const struct { const char *name; QVariant value; int decimals; QString text; } cases[] = {
        {"empty", QVariant(), 2, QString()},
        {"null", VarNull(), 2, QString()},
        {"typed null double", typedNull(QMetaType::fromType<double>()), 2, QString()},
        {"integer zero", QVariant(0), 2, QStringLiteral("0")},
        {"negative integer", QVariant(-42), 0, QStringLiteral("-42")},
        {"small integer", QVariant::fromValue<short>(7), 2, QStringLiteral("7")},
        {"long long", QVariant(qlonglong(12345678901LL)), 0, QStringLiteral("12345678901")},
        {"byte", QVariant::fromValue<uchar>(255), 0, QStringLiteral("255")},
        {"no trailing zeros", QVariant(12.5), 2, QStringLiteral("12.5")},
        {"whole real has no point", QVariant(12.0), 2, QStringLiteral("12")},
        {"no zero before the point", QVariant(0.5), 2, QStringLiteral(".5")},
        {"negative below one", QVariant(-0.5), 2, QStringLiteral("-.5")},
        {"zero is empty", QVariant(0.0), 2, QString()},
        {"rounds to zero is empty", QVariant(0.004), 2, QString()},
        {"negative rounding to zero has no sign", QVariant(-0.004), 2, QString()},
        {"half rounds away from zero", QVariant(0.125), 2, QStringLiteral(".13")},
        {"negative half rounds away from zero", QVariant(-0.125), 2, QStringLiteral("-.13")},
        {"decimal text of the double decides", QVariant(2.675), 2, QStringLiteral("2.68")},
        {"carry into the whole part", QVariant(9.995), 2, QStringLiteral("10")},
        {"carry to a new digit", QVariant(99.96), 1, QStringLiteral("100")},
        {"no decimals", QVariant(2.5), 0, QStringLiteral("3")},
        {"four decimals", QVariant(1234.56789), 4, QStringLiteral("1234.5679")},
        {"large value", QVariant(123456789012.25), 1, QStringLiteral("123456789012.3")},
        {"single", QVariant(0.1f), 4, QStringLiteral(".1")},
        {"currency", money(123450), 2, QStringLiteral("12.35")},
        {"currency below one", money(-5000), 4, QStringLiteral("-.5")},
        {"currency zero", money(0), 2, QString()},
        {"currency half", money(50), 2, QStringLiteral(".01")},
        {"currency smallest", money(std::numeric_limits<std::int64_t>::min()), 4,
         QStringLiteral("-922337203685477.5808")},
        {"date", QVariant(QDate(2024, 3, 5)), 2, QStringLiteral("05.03.2024")},
        {"date and time", QVariant(QDateTime(QDate(2001, 12, 31), QTime(23, 59))), 2,
         QStringLiteral("31.12.2001")},
        {"string as it is", QVariant(QStringLiteral(" Иван 1.50 ")), 2, QStringLiteral(" Иван 1.50 ")},
        {"true", QVariant(true), 0, QStringLiteral("true")},
        {"false", QVariant(false), 0, QStringLiteral("false")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QdVarToStr(c.value, c.decimals).toStdString(), c.text.toStdString());
    }
}

TEST(QdVarToStr, OtherKindsAreAnAssertion)
{
    // The expected text takes the number from Qt's enum, so it does not depend on a value written
    // by hand.
    EXPECT_EQ(messageOf<EAssertionFailed>([] { QdVarToStr(QVariant(QByteArray("x")), 2); }),
              QStringLiteral("QdVarToStr: variant type %1 not implemented").arg(int(QMetaType::QByteArray)).toStdString());
}

// Numbers are compared exactly, so 1e-9 is not zero. 1 shifted left by 40 has 32 zero bits at its
// low end, and cutting it to an int would wrongly give zero. For texts the question is whether
// they are blank, so " 0 " is not zero.
TEST(VariantIsZero, NumbersTextsAndNull)
{
    const struct { QVariant value; bool zero; } cases[] = {
        {VarNull(), true}, {typedNull(QMetaType::fromType<QString>()), true},
        {QVariant(0), true}, {QVariant(3), false}, {QVariant::fromValue<short>(0), true},
        {QVariant(qlonglong(1) << 40), false}, {QVariant::fromValue<uchar>(0), true},
        {QVariant(0.0), true}, {QVariant(-0.0), true}, {QVariant(1e-9), false}, {QVariant(0.0f), true},
        {money(0), true}, {money(1), false},
        {QVariant(QStringLiteral("  \t")), true}, {QVariant(QString()), true},
        {QVariant(QStringLiteral(" 0 ")), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.value));
        EXPECT_EQ(VariantIsZero(c.value), c.zero);
    }
}

// A null counts as zero, but an empty variant does not and raises, as does a boolean false.
TEST(VariantIsZero, EmptyDateBooleanAndOthersAreAnAssertion)
{
    const std::string text = "VariantIsZero: variant type not implemented";
    for (const QVariant &value : {QVariant(), QVariant(QDate(2024, 1, 1)), QVariant(false),
                                  QVariant(QByteArray())}) {
        SCOPED_TRACE(show(value));
        EXPECT_EQ(messageOf<EAssertionFailed>([&] { VariantIsZero(value); }), text);
    }
}

// The value is turned into text first and then read, which is why 12.0 gives 12 but 12.5 gives 0
// and not 12. Blanks are accepted in front, not behind. 0 also stands for failure and overflow, so
// a caller cannot tell those from a real zero.
TEST(VarToIntDef, ReadsTheTextAsAWholeNumber)
{
    const struct { QVariant value; int number; } cases[] = {
        {QVariant(QStringLiteral("12")), 12}, {QVariant(QStringLiteral("  -7")), -7},
        {QVariant(QStringLiteral("+5")), 5}, {QVariant(QStringLiteral("12a")), 0},
        {QVariant(QStringLiteral("12 ")), 0}, {QVariant(QStringLiteral("")), 0},
        {QVariant(QStringLiteral("-")), 0}, {QVariant(QStringLiteral("2147483647")), 2147483647},
        {QVariant(QStringLiteral("-2147483648")), std::numeric_limits<int>::min()},
        {QVariant(QStringLiteral("2147483648")), 0}, {QVariant(QStringLiteral("1.5")), 0},
        {QVariant(12.0), 12}, {QVariant(12.5), 0}, {QVariant(-3), -3}, {money(120000), 12},
        {QVariant(true), 0}, {VarNull(), 0}, {QVariant(), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(show(c.value));
        EXPECT_EQ(VarToIntDef(c.value), c.number);
    }
}

TEST(StrToVar, ConvertsByFieldType)
{
    EXPECT_TRUE(VarIsNull(StrToVar(QStringLiteral("x"), ftUnknown)));
    EXPECT_EQ(StrToVar(QStringLiteral(" a "), ftString), QVariant(QStringLiteral(" a ")));
    // Text that is not a number becomes 0 for these field types, not null.
    for (int code : {ftSmallint, ftInteger, ftWord}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(StrToVar(QStringLiteral("42"), code), QVariant(42));
        EXPECT_EQ(StrToVar(QStringLiteral("4x"), code), QVariant(0));
    }
    EXPECT_EQ(StrToVar(QStringLiteral("true"), ftBoolean), QVariant(true));
    // Only the lower-case word is true; other spellings give false without an error.
    EXPECT_EQ(StrToVar(QStringLiteral("True"), ftBoolean), QVariant(false));
    EXPECT_EQ(StrToVar(QStringLiteral("1"), ftBoolean), QVariant(false));
    for (int code : {ftFloat, ftCurrency}) {
        SCOPED_TRACE(code);
        const QVariant value = StrToVar(QStringLiteral("12.5"), code);
        EXPECT_EQ(value.metaType().id(), QMetaType::Double);
        EXPECT_DOUBLE_EQ(value.toDouble(), 12.5);
        EXPECT_DOUBLE_EQ(StrToVar(QStringLiteral("abc"), code).toDouble(), 0.0);
    }
    // The result for ftDateTime is a plain date without a time. Blank text means a missing date
    // and gives null.
    EXPECT_EQ(StrToVar(QStringLiteral("15.03.2024"), ftDateTime), QVariant(QDate(2024, 3, 15)));
    EXPECT_TRUE(VarIsNull(StrToVar(QStringLiteral(""), ftDateTime)));
    EXPECT_TRUE(VarIsNull(StrToVar(QStringLiteral("   "), ftDateTime)));
}

// ftDate, ftAutoInc and ftBlob are refused here although TypeToString has words for them, so the
// two functions do not cover the same codes.
TEST(StrToVar, UnsupportedCodesRaise)
{
    for (int code : {int(ftDate), int(ftAutoInc), int(ftBlob), 8, -1}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(messageOf<EQdException>([&] { StrToVar(QStringLiteral("1"), code); }),
                  "StrToVar: unsupported field type " + std::to_string(code));
    }
}

// The two choices may have different types, and the chosen one comes back with its own type
// unchanged.
TEST(IfVar, ChoosesByTheCondition)
{
    EXPECT_EQ(IfVar(true, QVariant(1), QVariant(QStringLiteral("b"))), QVariant(1));
    EXPECT_EQ(IfVar(false, QVariant(1), QVariant(QStringLiteral("b"))), QVariant(QStringLiteral("b")));
    EXPECT_TRUE(VarIsNull(IfVar(false, QVariant(1), VarNull())));
}

// Only the remainder by 128 selects the word, so 128 + ftString is still VarChar. The size appears
// only in the VarChar text.
TEST(TypeToString, TypeWordsWithTheCodeModulo128)
{
    const struct { int code; int size; const char *text; } cases[] = {
        {ftString, 30, "VarChar(30)"}, {ftInteger, 0, "Integer"}, {ftBoolean, 0, "Boolean"},
        {ftFloat, 0, "Numeric"}, {ftDate, 0, "Date"}, {ftDateTime, 0, "TimeStamp"},
        {ftAutoInc, 0, "Autoinc"}, {ftBlob, 0, "Blob"}, {128 + ftString, 5, "VarChar(5)"},
        {256 + ftInteger, 0, "Integer"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TypeToString(c.code, c.size).toStdString(), c.text);
    }
    // ftSmallint, ftWord and ftCurrency have no word here, although StrToVar reads them. 128
    // leaves the remainder 0, which is refused as well.
    for (int code : {int(ftUnknown), int(ftSmallint), int(ftWord), int(ftCurrency), 128, -1}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(messageOf<EAssertionFailed>([&] { TypeToString(code, 10); }),
                  "QdRoutines::TypeToString: Invalid Type");
    }
}

// Both limits belong to the range: 1 and 12 pass, 0 and 13 do not. Blanks are allowed on both
// sides here, while VarToIntDef refuses them behind the number.
TEST(TextToWholeNumberIn, AcceptsOnlyWholeNumbersWithinTheLimits)
{
    const struct { const char *text; bool accepted; int number; } cases[] = {
        {"1", true, 1}, {"12", true, 12}, {" 7 ", true, 7}, {"+3", true, 3}, {"0", false, 0},
        {"13", false, 0}, {"-1", false, 0}, {"", false, 0}, {"1a", false, 0}, {"1.0", false, 0},
        {"1 2", false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // -99 lies outside the limits, so it shows whether the output was written. After a refusal
        // the caller's number must still hold its old value.
        int number = -99;
        EXPECT_EQ(TextToWholeNumberIn(QString::fromLatin1(c.text), 1, 12, number), c.accepted);
        EXPECT_EQ(number, c.accepted ? c.number : -99);
    }
}
