// The templates of the HR documents: 7-bit RTF, reachable as resources, each holding
// exactly the placeholders its document is filled with.

#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "HrDocuments.h"
#include "QStringPrinter.h"
#include "QdFiles.h"
#include "RecordingMessageSink.h"
#include "RtfDocument.h"

namespace {

// Splits a comma-separated list into a set. Blanks around a name are trimmed and empty parts
// skipped, so "grad, EGN" gives grad and EGN, and a name listed twice counts once.
QSet<QString> Names(const char *List)
{
    QSet<QString> names;
    for (const QString &name : QString::fromLatin1(List).split(QLatin1Char(','), Qt::SkipEmptyParts))
        names.insert(name.trimmed());
    return names;
}

// QSet has no fixed order, so the names are sorted before joining. Equal sets then give equal
// strings, and a failed comparison prints two lists that can be read side by side.
QString Sorted(const QSet<QString> &Names)
{
    QStringList list(Names.begin(), Names.end());
    list.sort();
    return list.join(QStringLiteral(", "));
}

// The ten placeholders shared by the claim forms; four of the forms add firma_bulstat to them.
const char *const claimFields =
    "grad, sluj_ime, EGN, sluj_grad, sluj_PCode, sluj_oblast, sluj_adres, firma, firma_MOL, firma_MOL_dluj";

// One template: its resource name, the full set of placeholders it must hold and a piece of text
// that proves the right document was loaded.
struct TemplateCase {
    const char *name;
    QSet<QString> placeholders;
    const char *title; // a text the document shows
};

std::vector<TemplateCase> Templates()
{
    const QSet<QString> claims = Names(claimFields);
    const QSet<QString> claimsWithBulstat = claims + Names("firma_bulstat");
    // The sets are exact in both directions, so a placeholder added to or dropped from a template
    // needs the same change here. RTF_FRC9 has an empty set and must hold none at all.
    return {
        {"RTF_TR_DOG",
         Names("DogNomer, data, grad, firma, firma_grad, firma_adres, firma_bulstat, firma_MOL, firma_MOL_dluj, "
               "firma_MOL_EGN, sluj_ime, sluj_grad, sluj_oblast, sluj_PCode, sluj_adres, sluj_LK_nomer, "
               "sluj_LK_data, sluj_LK_izdatel, EGN, sluj_obrazovanie, sluj_specialnost, sluj_staz_god, "
               "sluj_staz_mes, sluj_staz_dni, dog_osnovanie, sluj_dluj, sluj_NKPD, sluj_vuznagr, "
               "sluj_vuznagr_s_dumi, sluj_staz_procent, sluj_vid_rabotno_vreme, sluj_rabotno_vreme_chasa, "
               "sluj_dog_vreme, sluj_god_plat_otp, drugi_usloviq, sluj_na_rabota_ot, NAP_TD_TP, NAP_grad"),
         "ТРУДОВ ДОГОВОР"},
        {"RTF_DOPSPOR",
         Names("sporNomer, td_nomer, td_data, data, grad, firma, firma_grad, firma_adres, firma_bulstat, firma_MOL, "
               "firma_MOL_EGN, sluj_ime, EGN, sluj_adres, sluj_LK_nomer, sluj_LK_data, sluj_LK_izdatel, "
               "spor_promeni, NAP_grad"),
         "ДОПЪЛНИТЕЛНО СПОРАЗУМЕНИЕ"},
        {"RTF_PREKR", Names("prekrNomer, prekrData, prekr_osnovanie, sluj_ime, EGN, sluj_dluj, prekr_ot_data, obezs"),
         "ПРЕКРАТЯВАМ ТРУДОВОТО ПРАВООТНОШЕНИЕ"},
        {"RTF_PLAT_OTP", Names("firma_MOL, firma, sluj_ime"), "платен годишен отпуск"},
        {"RTF_NEPL_OTP", Names("firma_MOL, firma, sluj_ime"), "неплатен отпуск"},
        {"RTF_ZAP_PL_OTP", Names("firma, firma_grad, sluj_ime, sluj_dluj"), "чл. 155, ал. 1"},
        {"RTF_FRC1", claims, "Приложение № 1"},
        {"RTF_FRC2", claims, "Приложение № 2"},
        {"RTF_FRC3", claims, "Приложение № 3"},
        {"RTF_FRC4", claims, "Приложение № 4"},
        {"RTF_FRC13", claims, "Приложение № 13"},
        {"RTF_FRC14", claims, "Приложение № 14"},
        {"RTF_FRC5", claimsWithBulstat, "Приложение № 5"},
        {"RTF_FRC6", claimsWithBulstat, "Приложение № 6"},
        {"RTF_FRC11", claimsWithBulstat, "Приложение № 11"},
        {"RTF_FRC12", claimsWithBulstat, "Приложение № 12"},
        {"RTF_FRC7",
         Names("grad, sluj_ime, EGN, sluj_grad, sluj_PCode, sluj_oblast, sluj_adres, sluj_LK_nomer, sluj_LK_data, "
               "sluj_LK_izdatel"),
         "Приложение № 7"},
        {"RTF_FRC8", Names("grad, firma_MOL, firma_MOL_dluj, firma, firma_bulstat, firma_grad, firma_adres"),
         "ПРИДРУЖИТЕЛНО ПИСМО"},
        {"RTF_FRC9", {}, "ОПИС"},
    };
}

TEST(DocTemplatesTest, EveryTemplateIs7BitLoadsAndHoldsItsPlaceholders)
{
    // Comes first because the loop below loads the templates as resources.
    InitDocTemplates();
    RecordingMessageSink sink;
    // Captures what stands between "</$" and ">", so "</$EGN>" yields EGN.
    const QRegularExpression placeholder(QStringLiteral("</\\$([^>]*)>"));
    for (const TemplateCase &c : Templates()) {
        // Adds the template's name to each failure inside the loop, which otherwise would not tell
        // which of them was being checked.
        SCOPED_TRACE(c.name);
        const QString text = LoadTextResource(QString::fromLatin1(c.name));
        // A failed ASSERT leaves the whole test, so the templates after this one are then not
        // checked.
        ASSERT_FALSE(text.isEmpty());
        const QByteArray bytes = text.toUtf8();
        // The cast is needed where char is signed: there a byte such as 0xC0 is negative and would
        // pass as less than 128. Cyrillic letters must therefore be written as RTF escapes, which
        // the 1251 code page of the header gives their meaning.
        for (const char byte : bytes)
            ASSERT_LT(static_cast<unsigned char>(byte), 128u);
        EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1251"));

        QTextDocument doc;
        ReadRtf(bytes, doc, QString::fromLatin1(c.name));
        // Placeholders are looked for in the text after parsing, not in the RTF source, where
        // formatting codes may stand in the middle of a name.
        const QString shown = doc.toPlainText();
        QSet<QString> found;
        // Collecting into a set lets a template use the same placeholder several times.
        for (const QRegularExpressionMatch &m : placeholder.globalMatch(shown))
            found.insert(m.captured(1));
        EXPECT_EQ(Sorted(found), Sorted(c.placeholders));
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.title))) << c.title;
        // Every document has a line to be signed on.
        EXPECT_TRUE(shown.contains(QStringLiteral(": .............................")));
    }
    // Loading and parsing all the templates must not have put up a single message.
    EXPECT_TRUE(sink.messages().empty());
}

} // namespace
