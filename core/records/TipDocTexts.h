#pragma once

#include <array>

#include <QString>
#include <QStringView>

// The document types of an art. 62 notification as the entry form offers them and
// the notification record carries them; type n is element n.
inline constexpr std::array<QStringView, 4> TipDocTexts{{
    u"0 - първоначална рег.договори действащи към 01.01.2003 г.",
    u"1 - договор, сключен след 01.01.2003 г.",
    u"2 - допълнително споразумение след 01.01.2003 г.",
    u"3 - прекратяване след 01.01.2003 г.",
}};

// The same types as the lists of notifications name them.
inline constexpr std::array<QStringView, 4> TipDocShortTexts{{
    u"договор",
    u"договор",
    u"доп.спор.",
    u"прекратяване",
}};

// The short text of a document type; empty for a code outside 0..3.
inline QString TipDocShortText(int Code)
{
    return Code >= 0 && Code < int(TipDocShortTexts.size()) ? TipDocShortTexts[Code].toString() : QString();
}
