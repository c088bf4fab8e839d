/*
 * Turns the input of an additional agreement's dialog into what a document needs: a verdict on the
 * input, the values for the template and the description for the register. CheckDopSpor is meant
 * to pass first, because the functions that build texts do not validate and put typed values in as
 * they are. The payroll and the person's file supply the rest of the values. Conditions that are
 * not ticked are neither checked nor mentioned in the text.
 */
#include "DopSpor.h"

#include <QLocale>

#include "DocNumbers.h"
#include "DocValueList.h"
#include "EQdException.h"
#include "FolderDb.h"

namespace {

// An invalid date gives an empty text, so a missing date leaves its place in the document blank.
QString dateText(const QDate &Date)
{
    return Date.isValid() ? Date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A number typed with digits and ".", 0 when it is none.
double numberOf(const QString &Text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(Text.trimmed(), &ok);
    return ok ? value : 0;
}

// Without Focus the control name is left empty, for a message that belongs to no single control.
TDocCheck refused(const char *Message, const char *Focus = nullptr)
{
    return TDocCheck{QString::fromUtf8(Message), Focus ? QLatin1String(Focus) : QString()};
}

} // namespace

// The checks run in order and stop at the first refusal, so later ones may rely on earlier ones.
// Input with no condition ticked passes; SporPromeni then gives a text to be filled in by hand.
std::optional<TDocCheck> CheckDopSpor(const FolderDb &Db, const TDopSporInput &In)
{
    const int nomer = DocNumberOf(In.Nomer);
    if (nomer <= 0)
        return refused("Задайте номер на допълнителното споразумение", DopSporControl::Nomer);
    // The 2 is the document type that DopSporAddInfo gives to agreements, so the number is
    // compared within that type. The lookup comes after the test for a positive number, which
    // spares a query for unusable input.
    if (DocNomerUsed(Db, nomer, 2))
        return refused("Вече има допълнително споразумение с този номер", DopSporControl::Nomer);
    if (!In.Date.isValid())
        return refused("Задайте дата на споразумението", DopSporControl::Date);
    if (DocNumberOf(In.TdNomer) <= 0)
        return refused("Задайте номера на трудовия договор, към който се отнася допълнителното споразумение",
                       DopSporControl::TdNomer);
    if (!In.TdDate.isValid())
        return refused("Задайте дата на трудовия договор", DopSporControl::TdDate);
    if (In.DljTicked && In.NKPD.trimmed().isEmpty())
        return refused("Задайте код на професия");
    if (In.VuznagrTicked && numberOf(In.Vuznagr) <= 0)
        return refused("Задайте новото възнаграждения", DopSporControl::Vuznagr);
    if (In.ProcentTicked) {
        const double procent = numberOf(In.Procent);
        if (procent <= 0)
            return refused("Задайте годишен процент за стаж", DopSporControl::Procent);
        if (procent > 100)
            return refused("Процента за стаж трябва да е в интервала (0;100)", DopSporControl::Procent);
    }
    // Whole hours from 1 to 8 pass; 0 and 9 are refused.
    if (In.ChasaTicked) {
        const int hours = DocNumberOf(In.Chasa);
        if (hours < 1 || hours > 8)
            return refused("Задайте работна време в часове в интервала 1..8", DopSporControl::Chasa);
    }
    // The new end must fall after the agreement's own date, which was found valid above. For an
    // agreement of 01.03.2024 an end on the same day is refused and 02.03.2024 passes.
    if (In.SrokTicked && (!In.Srok.isValid() || In.Srok <= In.Date))
        return refused("Задайте валиден срок на договора", DopSporControl::Srok);
    if (In.PredizvTicked && DocNumberOf(In.Predizv) <= 0)
        return refused("Задайте валиден срок на предизвестие в месеци", DopSporControl::Predizv);
    if (In.OtpuskTicked && DocNumberOf(In.Otpusk) <= 0)
        return refused("Задайте валиден брой дни полагаем платен отпуск", DopSporControl::Otpusk);
    return std::nullopt;
}

// Sentences are gathered in the dialog's order and numbered afterwards, so the numbers have no
// gaps: with only the wage and the leave ticked they become 1 and 2, not 2 and 7.
QString SporPromeni(const TDopSporInput &In)
{
    QStringList sentences;
    if (In.DljTicked)
        sentences << QStringLiteral("Длъжността се променя на \"") + In.DljName
                         + QStringLiteral("\", код по НКПД ") + In.NKPD + QLatin1Char('.');
    if (In.VuznagrTicked)
        sentences << QStringLiteral("Основното месечно трудово възнаграждение става ") + In.Vuznagr.trimmed()
                         + QStringLiteral("лв., изплащано еднократно всеки месец.");
    if (In.ProcentTicked)
        sentences << QStringLiteral("Допълнително месечно трудово възнаграждение се придобит трудов стаж и "
                                    "професионален опит - ")
                         + In.Procent.trimmed()
                         + QStringLiteral("% за всяка година трудов стаж при настоящия работодател и за всяка "
                                          "година трудов стаж на същата, сходна или със същия характер работа, "
                                          "длъжност или професия при други работодатели, изплащано еднократно "
                                          "всеки месец.");
    if (In.ChasaTicked) {
        bool isNumber = false;
        const int hours = In.Chasa.trimmed().toInt(&isNumber);
        // Eight hours, or text that is not a whole number, is worded as full time; any other
        // number as part time. So "8" gives "пълно" and "4" gives "непълно".
        const QString kind = !isNumber || hours == 8 ? QStringLiteral("пълно") : QStringLiteral("непълно");
        sentences << QStringLiteral("Работникът/Служителят преминава на ") + kind
                         + QStringLiteral(" работно време - ") + In.Chasa.trimmed() + QStringLiteral(" часа.");
    }
    if (In.SrokTicked)
        sentences << QStringLiteral("Срокът на договора става ") + dateText(In.Srok) + QStringLiteral("г.");
    if (In.PredizvTicked)
        sentences << QStringLiteral("Срокът на предизвестие се договаря в размер на ") + In.Predizv.trimmed()
                         + QStringLiteral(" месеца - еднакъв за двете страни.");
    if (In.OtpuskTicked)
        sentences << QStringLiteral("Основен платен годишен отпуск в размер на ") + In.Otpusk.trimmed()
                         + QStringLiteral(" дни.");
    if (sentences.isEmpty())
        return QStringLiteral("<попълнете променените условия>");
    QString text;
    // The doubled backslash puts the two characters backslash and "n" into the text, not a real
    // line break. A value has to stay on one "name=value" line, and the filled document turns the
    // pair into a break.
    for (int i = 0; i < sentences.size(); ++i)
        text += QString::number(i + 1) + QLatin1Char('.') + sentences[i] + QStringLiteral("\\n");
    return text;
}

QString PayrollDlujnost(const FolderDb &Db, const QString &EGN, const QString &Name)
{
    // max() over no rows still returns one row, holding null, so a person without payroll rows is
    // recognised by the value and not by an empty result.
    const QVariant month =
        Db.scalar(QStringLiteral("select max(godina_mesec) from dolmVedom where EGN=?"), {EGN});
    if (month.isNull() || month.toString().isEmpty())
        throw EQdException(QStringLiteral("Липсва информация за служител ") + Name + QStringLiteral(" с ЕГН: ")
                           + EGN);
    // When the person has several rows in that month, the one with the lowest nomer decides the
    // position. The "(2)" in the message below tells this failure from the one above.
    QSqlQuery row = Db.exec(
        QStringLiteral("select dlujnost from dolmVedom where EGN=? and godina_mesec=? order by nomer"),
        {EGN, month});
    if (!row.next())
        throw EQdException(QStringLiteral("(2) Липсва информация за служител ") + Name
                           + QStringLiteral(" с ЕГН: ") + EGN);
    return row.value(0).toString();
}

TDocValueList DopSporValueList(const FolderDb &Db, const TDocFirm &Firm, const QString &EGN,
                               const QString &Name, const TDopSporInput &In)
{
    // Runs before anything is added, so a person without payroll data stops the work with an
    // exception and no partial list is returned.
    const QString dlujnost = PayrollDlujnost(Db, EGN, Name);
    TDocValueList list;
    // Add does not replace a line of the same name, and Value finds the first one. A name that
    // comes from the person's file therefore hides a later line with the same name, which makes
    // the order of these calls matter.
    AddDosieFields(Db, EGN, list);
    list.Add(QStringLiteral("spor_promeni"), SporPromeni(In));
    // The number is parsed and written out again, so the document shows the plain number and not
    // the text as typed.
    list.Add(QStringLiteral("td_nomer"), QString::number(DocNumberOf(In.TdNomer)));
    list.Add(QStringLiteral("td_data"), dateText(In.TdDate));
    list.Add(QStringLiteral("data"), dateText(In.Date));
    list.Add(QStringLiteral("sporNomer"), QString::number(DocNumberOf(In.Nomer)));
    list.Add(QStringLiteral("grad"), Firm.Town.trimmed());
    list.Add(QStringLiteral("sluj_ime"), Name);
    list.Add(QStringLiteral("egn"), EGN);
    list.Add(QStringLiteral("sluj_dluj"), dlujnost);
    list.Add(QStringLiteral("firma"), Firm.Name.trimmed());
    list.Add(QStringLiteral("firma_grad"), Firm.Town.trimmed());
    AddFirmaRecordFields(Firm, list);
    AddNapFields(Firm, list);
    return list;
}

// The type 2 must stay equal to the one CheckDopSpor passes to DocNomerUsed, or used numbers would
// go unnoticed.
TDolmDocAddInfo DopSporAddInfo(const QString &EGN, const QString &Name, const TDopSporInput &In)
{
    return NumberedDocAddInfo(QStringLiteral("Допълнително споразумение №"), QStringLiteral("dopSpor"),
                              DocNumberOf(In.Nomer), In.Date, EGN, Name, 2);
}
