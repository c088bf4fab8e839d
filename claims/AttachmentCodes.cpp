/*
 * Holds the attachment code tables and keeps track of which codes are ticked and how many
 * documents each has. The tab and the document kind decide the table, if there is one; a tally is
 * then built for that table. The tally knows a code only by its row position, so the order of the
 * rows links the tables, the ticks and the counts. Its results are a code list with repeats and
 * the sums of the counts.
 */
#include "AttachmentCodes.h"

namespace {

// The codes have gaps, so a row number can't be worked out from a code: "12" is row 5 here but row
// 6 in the next table. The texts contain their own line breaks, placed differently from table to
// table.
const std::vector<AttachmentCodeRow> s_TFCode = {
    {QStringLiteral("01"), QStringLiteral("Анкетен лист - за случаите по чл. 11, ал.1, т. 1-5 от Наредбата за \r\nмедицинската експертиза на работоспособността")},
    {QStringLiteral("02"), QStringLiteral("Декларация за обстоятелствата за изплащане на парично обезщетение \r\nпри раждане, приложение № 1 към чл. 3, ал. 3 и ал. 4 от Наредбата")},
    {QStringLiteral("03"), QStringLiteral("Копие от протокол от ЛКК за тежко заболяване на майката в случаите \r\nпо чл. 167 от КТ")},
    {QStringLiteral("04"), QStringLiteral("Копие от препис-извлечение от акта за смърт на майката и/или бащата\r\nна детето")},
    {QStringLiteral("05"), QStringLiteral("Декларация по чл. 39 от Наредбата за медицинската експертиза на \r\nработоспособността за гледане на болен член от семейството")},
    {QStringLiteral("12"), QStringLiteral("Копие от акта на кмета на общината или на определено от него \r\nдлъжностно лице за назначаване на настойник")},
    {QStringLiteral("14"), QStringLiteral("Декларация за изплащане на обезщетението, приложение № 7 \r\nкъм чл. 8 от Наредбата")},
    {QStringLiteral("15"), QStringLiteral("Удостоверение за полученото среднодневно/ средночасово брутно \r\nтрудово възнаграждение от лицето като трудоустроено за месеца, \r\nпрез който изтича периодът на трудоустрояването")},
    {QStringLiteral("16"), QStringLiteral("Удостоверение за размера на дневното парично обезщетение при \r\nбременност и раждане за периоди преди 01.01.2007 г. - за случаите по \r\nчл. 49, ал. 2 от Кодекса за социално осигуряване")},
    {QStringLiteral("17"), QStringLiteral("Други документи")},
};

// Serves the kinds "1", "6" and "7", which AttachmentCodeChoiceFor tells apart by the codes it
// returns with the table. Those codes must match the ones written here, such as "18" and "19" in
// the last two rows.
const std::vector<AttachmentCodeRow> s_TFCode1 = {
    {QStringLiteral("03"), QStringLiteral("Копие от протокол от ЛКК за тежко заболяване на майката в случаите \r\nпо чл. 167 от КТ")},
    {QStringLiteral("04"), QStringLiteral("Копие от препис-извлечение от акта за смърт на майката и/или бащата на детето \r\nв случаите по чл. 167 от КТ")},
    {QStringLiteral("06"), QStringLiteral("Заверено от осигурителя копие от заповед за разрешаване на отпуска \r\nза отглеждане на малко дете")},
    {QStringLiteral("07"), QStringLiteral("Копие от удоставерението за раждане на детето - за самоосигуряващо се лице")},
    {QStringLiteral("08"), QStringLiteral("Заверено от осигурителя копие от удоставерението \r\nза раждане на детето - за осигурено лице")},
    {QStringLiteral("09"), QStringLiteral("Заверено от осигурителя копие от заповед за прекратяване на правоотношението \r\nв случаите на ликвидация или прекратяване на осигурителя")},
    {QStringLiteral("12"), QStringLiteral("Копие от акта на кмета на общината или на определено от него длъжностно \r\nлице за назначаване на настойник")},
    {QStringLiteral("14"), QStringLiteral("Декларация за изплащане на обезщетението, приложение № 7 към чл. 8 \r\nот Наредбата")},
    {QStringLiteral("16"), QStringLiteral("Удостоверение за размера на дневното парично обезщетение при бременност\r\n и раждане за периоди преди 01.01.2007 г. - за случаите по чл. 49, ал. 2 от КСО")},
    {QStringLiteral("17"), QStringLiteral("Други документи")},
    {QStringLiteral("18"), QStringLiteral("Документ от лечебното заведение, удостоверяващ датата на \r\nизписване на детето - за самоосигуряващо се лице")},
    {QStringLiteral("19"), QStringLiteral("Заверено от осигурителя копие от документ от лечебното заведение, \r\nудостоверяващ датата на изписване на детето - за осигурено лице.")},
};

const std::vector<AttachmentCodeRow> s_TFCode2 = {
    {QStringLiteral("03"), QStringLiteral("Копие от протокол от ЛКК за тежко заболяване на майката в случаите \r\nпо чл. 167 от КТ")},
    {QStringLiteral("04"), QStringLiteral("Копие от препис-извлечение от акта за смърт на майката и/или бащата на \r\nдетето в случаите по чл. 167 от КТ")},
    {QStringLiteral("06"), QStringLiteral("Заверено от осигурителя копие от заповед за разрешаване на отпуска за \r\nотглеждане на малко дете")},
    {QStringLiteral("07"), QStringLiteral("Копие от удоставерението за раждане на детето - за самоосигуряващо се лице")},
    {QStringLiteral("08"), QStringLiteral("Заверено от осигурителя копие от удоставерението за раждане на детето \r\n- за осигурено лице")},
    {QStringLiteral("11"), QStringLiteral("Препис от съдебно решение или от заповед на директора на дирекция \r\n\"Социално подпомагане\" за настаняване на детето по реда на чл. 26, \r\nал. 1 от ЗЗД в семейство на роднини или близки или в приемно семейство")},
    {QStringLiteral("12"), QStringLiteral("Копие от акт на кмета на общината или на определено от него длъжностно \r\nлице за назначаване на настойник")},
    {QStringLiteral("14"), QStringLiteral("Декларация за изплащане на обезщетението, приложение № 7 към чл. 8 \r\nот Наредбата ")},
    {QStringLiteral("17"), QStringLiteral("Други документи")},
};
} // namespace

// Returns a reference to a table that lives as long as the program, so callers may keep it.
// TFCode2 leaves the switch and reaches the last return, which gives every path a result.
const std::vector<AttachmentCodeRow> &AttachmentCodeRows(AttachmentCodeTable table)
{
    switch (table) {
    case AttachmentCodeTable::TFCode:
        return s_TFCode;
    case AttachmentCodeTable::TFCode1:
        return s_TFCode1;
    case AttachmentCodeTable::TFCode2:
        break;
    }
    return s_TFCode2;
}

QString AttachmentCodeCaption(AttachmentCodeTable table)
{
    return table == AttachmentCodeTable::TFCode ? QStringLiteral("Кодове на приложенията")
                                                : QStringLiteral("Кодове на приложения");
}

// Picks the table for a document, together with the row codes that go with that kind. No value
// means that no code table belongs to the combination. The tests run from special to general: tab
// 1 ignores the kind, tab 4 has two kinds of its own, and the rest is shared by tabs 2 and 4.
std::optional<AttachmentCodeChoice> AttachmentCodeChoiceFor(int tab, const QString &kind)
{
    using T = AttachmentCodeTable;
    if (tab == 1)
        return AttachmentCodeChoice{T::TFCode, {}};
    // Tab 2 stores the kinds "1", "2", "6", "7"; tab 4 the types "0" to "3", "6", "7".
    if (tab == 4 && kind == QLatin1String("0"))
        return AttachmentCodeChoice{T::TFCode, {}};
    // Type "3" on tab 4 has no code table. In the accompanying letter this is the type counted as
    // declarations.
    if (tab == 4 && kind == QLatin1String("3"))
        return std::nullopt;
    // From here on only tabs 2 and 4 remain, and the same kind gives the same choice on both. Kind
    // "0" on tab 2 matches nothing below and ends without a table.
    if (tab != 2 && tab != 4)
        return std::nullopt;
    if (kind == QLatin1String("1"))
        return AttachmentCodeChoice{T::TFCode1, {QStringLiteral("18"), QStringLiteral("19")}};
    if (kind == QLatin1String("2"))
        return AttachmentCodeChoice{T::TFCode2, {}};
    // Kinds "6" and "7" use the same table as "1" and differ only in the codes. "03", "04", "12"
    // and "16" are in both lists; "07" and "08" belong to "6", while "18" and "19" belong to "7".
    if (kind == QLatin1String("6"))
        return AttachmentCodeChoice{T::TFCode1,
                                    {QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("07"),
                                     QStringLiteral("08"), QStringLiteral("12"), QStringLiteral("16")}};
    if (kind == QLatin1String("7"))
        return AttachmentCodeChoice{T::TFCode1,
                                    {QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("12"),
                                     QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("19")}};
    return std::nullopt;
}

QString DeclarationCodeMessage()
{
    return QStringLiteral("За този тип документ не се въвежда код на приложение а само брой.");
}

// Starts with no row ticked and every count 0. Both vectors take their length from the table, 10,
// 12 or 9 rows, and codeList relies on that when it uses one index for all three. The sizes come
// from the parameter and not from m_table, so they don't depend on the order of the members.
AttachmentCodeTally::AttachmentCodeTally(AttachmentCodeTable table)
    : m_table(table), m_ticked(AttachmentCodeRows(table).size(), false),
      m_count(AttachmentCodeRows(table).size(), 0)
{
}

// The row must lie within the table, as the index isn't checked. After the change all rows are
// brought in line, not just this one: a ticked row with count 0 gets 1, and an unticked row goes
// back to 0. A count already typed for a ticked row, say 3, is kept.
void AttachmentCodeTally::setTicked(int row, bool ticked)
{
    m_ticked[size_t(row)] = ticked;
    for (size_t i = 0; i < m_ticked.size(); ++i) {
        if (m_ticked[i] && m_count[i] == 0)
            m_count[i] = 1;
        else if (!m_ticked[i])
            m_count[i] = 0;
    }
}

// Accepts one or two plain digits, so the result lies between 0 and 99. "7" and "07" both give 7,
// and "12" is built as 1 * 10 + 2. Empty text, "123", "-1" and "1a" all give 0; a bad entry counts
// as none and is not reported.
int AttachmentCodeTally::CountOf(const QString &text)
{
    if (text.isEmpty() || text.size() > 2)
        return 0;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// Changes only the count and leaves the tick alone. A ticked row set to 0 here keeps its tick and
// gets 1 again at the next setTicked call for any row.
void AttachmentCodeTally::setCountText(int row, const QString &text)
{
    m_count[size_t(row)] = CountOf(text);
}

// Adds up the counts of all rows without looking at the ticks, which is the difference from
// documentCount. If 2 is typed for an unticked row, it is included here until the next setTicked
// clears it.
int AttachmentCodeTally::total() const
{
    int sum = 0;
    for (int c : m_count)
        sum += c;
    return sum;
}

// Repeats a code once per document and ends each with a semicolon, the last one too. "03" ticked
// with count 2 and "17" with count 1 give "03;03;17;". The order is that of the table, not of the
// ticking, and a ticked row with count 0 adds nothing.
QString AttachmentCodeTally::codeList() const
{
    const auto &rows = AttachmentCodeRows(m_table);
    QString list;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!m_ticked[i])
            continue;
        for (int n = 0; n < m_count[i]; ++n)
            list += rows[i].code + QLatin1Char(';');
    }
    return list;
}

// Counts ticked rows only, so the sum equals the number of codes that codeList writes: 3 for the
// list "03;03;17;".
int AttachmentCodeTally::documentCount() const
{
    int sum = 0;
    for (size_t i = 0; i < m_ticked.size(); ++i)
        if (m_ticked[i])
            sum += m_count[i];
    return sum;
}
