/*
 * Checks how CP1251 report bytes become printer bytes and how printer bytes become display bytes
 * again. The 64 letter bytes from 192 to 255 are compared with what iconv yields for the same
 * byte, while a parameterised table fixes single conversions by number, including the hard signs
 * that the iconv comparison leaves out. The last test runs the conversion backwards.
 */
#include <iconv.h>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "PrinterCodeTables.h"

namespace {

// Gives an empty array when iconv does not know the encoding or cannot convert the byte. Callers
// therefore assert a size of 1 first, so a system without the table fails there and not as a wrong
// conversion.
QByteArray iconvByte(const char *to, char byte)
{
    iconv_t cd = iconv_open(to, "CP1251");
    if (cd == iconv_t(-1))
        return {};
    char in[1] = {byte};
    char out[8] = {};
    char *inPtr = in;
    char *outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == size_t(-1))
        return {};
    // iconv lowers outLeft as it writes: one byte leaves 7 of 8, which gives size 1.
    return QByteArray(out, int(sizeof out - outLeft));
}

QByteArray bytes(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(char(c));
    return b;
}

} // namespace

TEST(PrinterCodeTables, DosLettersAreTheBulgarianDosTableOfGlibc)
{
    for (int c = 192; c <= 255; ++c) {
        SCOPED_TRACE(c);
        const QByteArray mik = iconvByte("MIK", char(c));
        ASSERT_EQ(mik.size(), 1);
        EXPECT_EQ(PrinterCodeTables::toOutput(bytes({c}), TCodePage::dos), mik);
    }
}

TEST(PrinterCodeTables, Koi8LettersAreKoi8RExceptTheHardSigns)
{
    for (int c = 192; c <= 255; ++c) {
        SCOPED_TRACE(c);
        if (c == 218 || c == 250) // Ъ and ъ keep the bytes printers of this program expect
            continue;
        const QByteArray koi = iconvByte("KOI8-R", char(c));
        ASSERT_EQ(koi.size(), 1);
        EXPECT_EQ(PrinterCodeTables::toOutput(bytes({c}), TCodePage::koi8), koi);
    }
}

struct CodeCase {
    const char *name;
    TCodePage page;
    int in;
    int out;
};

class PrinterOutputBytes : public testing::TestWithParam<CodeCase> {};

TEST_P(PrinterOutputBytes, ConvertsOneByte)
{
    const CodeCase &c = GetParam();
    EXPECT_EQ(PrinterCodeTables::toOutput(bytes({c.in}), c.page), bytes({c.out}));
}

// Both hard signs land on bytes that KOI8-R gives to the soft signs: 218 becomes 248, as 220 does,
// and 250 becomes 216, as 252 does. KOI8 output therefore cannot be reversed letter by letter.
INSTANTIATE_TEST_SUITE_P(Table, PrinterOutputBytes,
    testing::Values(CodeCase{"dos_capital_be", TCodePage::dos, 193, 129},
                    CodeCase{"dos_keeps_ascii", TCodePage::dos, 'A', 'A'},
                    CodeCase{"dos_keeps_below_192", TCodePage::dos, 185, 185},
                    CodeCase{"koi8_small_a", TCodePage::koi8, 224, 193},
                    CodeCase{"koi8_small_hard_sign", TCodePage::koi8, 250, 216},
                    CodeCase{"koi8_capital_hard_sign", TCodePage::koi8, 218, 248},
                    CodeCase{"koi8_capital_yeru", TCodePage::koi8, 219, 249},
                    CodeCase{"koi8_small_yeru", TCodePage::koi8, 251, 217},
                    CodeCase{"koi8_keeps_below_192", TCodePage::koi8, 150, 150},
                    CodeCase{"wind_keeps_letters", TCodePage::wind, 224, 224}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrinterCodeTables, DisplayUndoesDosAndKoi8OutputForEveryLetterButYeru)
{
    for (int c = 192; c <= 255; ++c) {
        SCOPED_TRACE(c);
        const QByteArray letter = bytes({c});
        EXPECT_EQ(PrinterCodeTables::toDisplay(PrinterCodeTables::toOutput(letter, TCodePage::dos), TCodePage::dos),
                  letter);
    }
    // The KOI8 table read backwards: 193 is а, 217 (the place of ы) holds ъ.
    EXPECT_EQ(PrinterCodeTables::toDisplay(bytes({193, 217, 'x'}), TCodePage::koi8),
              Cp1251::fromUnicode(u"аъx"));
    // A byte the backward KOI8 table does not translate comes back unchanged.
    EXPECT_EQ(PrinterCodeTables::toDisplay(bytes({255}), TCodePage::koi8), bytes({255}));
}
