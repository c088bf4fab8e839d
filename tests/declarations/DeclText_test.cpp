/*
 * Checks two separate rules for text that goes into a declaration file. One converts a text to the
 * allowed capitals and signs without changing its length; the other refuses text the file cannot
 * hold and names the field in the error. The second changes nothing, so a text it accepts may
 * still be altered by the first.
 */
#include "DeclText.h"

#include <gtest/gtest.h>

#include "EQdException.h"
#include "QStringPrinter.h"

namespace {

struct CleanCase {
    const char *name;
    const char16_t *text;
    const char16_t *cleaned;
};

class CleanDeclTextTable : public testing::TestWithParam<CleanCase>
{
};

// Each character gives exactly one, a blank where the sign is not allowed. In "ul. xiv ivan" the
// letters u, l, a and n become blanks, while x, i and v turn into Roman digits, so 12 characters
// stay 12.
TEST_P(CleanDeclTextTable, UpperCaseWithBlanksForOtherSignsKeepingTheLength)
{
    const CleanCase &c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    const QString cleaned = CleanDeclText(text);
    EXPECT_EQ(cleaned, QString::fromUtf16(c.cleaned));
    EXPECT_EQ(cleaned.size(), text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CleanDeclTextTable,
    testing::Values(
        CleanCase{"address", u"ж.к. Младост 4, бл. 12", u"Ж.К. МЛАДОСТ 4  БЛ. 12"},
        CleanCase{"cyrillic_lower_and_upper", u"абвгдежзийклмнопрстуфхцчшщъьюяЯ",
                  u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯЯ"},
        CleanCase{"latin_only_roman_digits_stay", u"ul. xiv ivan", u"  . XIV IV  "},
        CleanCase{"allowed_signs", u"'-./;`№0123456789", u"'-./;`№0123456789"},
        CleanCase{"other_signs", u"a,\"(б)\t!ё", u"    Б    "},
        CleanCase{"empty", u"", u""}),
    [](const auto &info) { return std::string(info.param.name); });

// Double quotes, line breaks and letters missing from Windows-1251, such as ß, are refused. Small
// Latin letters pass here although the cleaning above would blank most of them.
TEST(DeclText, TextTheFileCannotCarryIsRefusedNamingTheField)
{
    struct Case {
        const char16_t *text;
        bool unwritable;
    };
    for (const Case &c : {Case{u"ул. \"Родина\" 3", true}, Case{u"ред\nдруг", true},
                          Case{u"ред\rдруг", true}, Case{u"Straße", true}, Case{u"Ivan Petrov", false}, Case{u"名", true},
                          Case{u"ЖК МЛАДОСТ № 4; бл.'12'", false}, Case{u"", false}}) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        // The yes-or-no check and the throwing one must agree on each text.
        EXPECT_EQ(DeclTextUnwritable(text), c.unwritable);
        if (c.unwritable) {
            try {
                CheckDeclText(QStringLiteral("F11"), text);
                ADD_FAILURE() << "no error";
            } catch (const EQdException &e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Полето F11 ")));
            }
        } else {
            EXPECT_NO_THROW(CheckDeclText(QStringLiteral("F11"), text));
        }
    }
}

} // namespace
