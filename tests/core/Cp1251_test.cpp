/*
 * Checks the CP1251 conversion table in both directions, with glibc's iconv as an independent
 * reference for decoding. The one byte that iconv rejects, 0x98, has a rule of its own, and a
 * round trip over all 256 bytes shows that no two bytes share a character. Characters without a
 * byte have to come out as question marks.
 */
#include <iconv.h>

#include <gtest/gtest.h>

#include "Cp1251.h"

namespace {

// The character glibc's iconv gives for one CP1251 byte; false when it rejects it.
bool iconvDecode(unsigned char byte, char32_t &out)
{
    iconv_t cd = iconv_open("UTF-32LE", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    char in[1] = {static_cast<char>(byte)};
    char result[8] = {};
    char *inPtr = in;
    char *outPtr = result;
    size_t inLeft = 1;
    size_t outLeft = sizeof result;
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // One UTF-32 character takes four of the eight bytes, so exactly four must remain; any other
    // count means that no single character was produced.
    if (rc == static_cast<size_t>(-1) || outLeft != 4)
        return false;
    // The bytes arrive lowest first: 0x88, the euro sign, gives AC 20 00 00, put together as
    // 0x20AC. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended.
    out = char32_t(static_cast<unsigned char>(result[0]))
        | char32_t(static_cast<unsigned char>(result[1])) << 8
        | char32_t(static_cast<unsigned char>(result[2])) << 16
        | char32_t(static_cast<unsigned char>(result[3])) << 24;
    return true;
}

} // namespace

TEST(Cp1251, TableAgreesWithIconvForEveryByteItAccepts)
{
    int checked = 0;
    for (int b = 0; b < 256; ++b) {
        char32_t expected = 0;
        if (!iconvDecode(static_cast<unsigned char>(b), expected)) {
            EXPECT_EQ(b, 0x98) << "iconv rejects a byte other than 0x98";
            continue;
        }
        ++checked;
        EXPECT_EQ(char32_t(Cp1251::charOf(static_cast<unsigned char>(b)).unicode()), expected)
            << "byte " << b;
    }
    // Without this count a failing iconv_open would skip the comparison for each byte, 0x98
    // included.
    EXPECT_EQ(checked, 255) << "iconv's CP1251 module is missing";
}

TEST(Cp1251, UnassignedByteMapsToControlCharacterOfSameNumber)
{
    EXPECT_EQ(Cp1251::charOf(0x98).unicode(), 0x0098);
    unsigned char b = 0;
    EXPECT_TRUE(Cp1251::byteOf(QChar(0x0098), b));
    EXPECT_EQ(b, 0x98);
}

TEST(Cp1251, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Cp1251::toUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1251::fromUnicode(text), all);
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    const QString text = QStringLiteral("Лв€ ä中😀");
    const QByteArray bytes = Cp1251::fromUnicode(text);
    // "Л" 0xCB, "в" 0xE2, "€" 0x88, blank, "ä" and "中" unmapped, the emoji's two halves unmapped.
    EXPECT_EQ(bytes, QByteArray("\xCB\xE2\x88 ????", 8));
    unsigned char b = 0;
    // On failure the output byte is still written: it becomes the question mark that fromUnicode
    // puts into its result.
    EXPECT_FALSE(Cp1251::byteOf(QChar(0x4E2D), b));
    EXPECT_EQ(b, '?');
}
