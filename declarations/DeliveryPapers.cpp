/*
 * Composes three paper forms as lists of text lines: a cover letter, a hand-over protocol with a
 * power of attorney, and the firm's own power of attorney. What the program knows, such as the
 * firm, the persons and the record counts, is joined to fixed labels; the rest is left as dotted
 * places to be filled in by hand. Small helpers supply the rules, dotted fields and person blocks
 * that keep the columns aligned. Nothing is stored or shown here: each function only returns its
 * lines to the caller.
 */
#include "DeliveryPapers.h"

#include "QdText.h"

namespace {

QString dashes()
{
    return RepeatChar(QLatin1Char('-'), 100);
}

// Cut, or filled up with "." on the right, to exactly the width.
QString dotted(const QString &Text, int Width)
{
    return PadRight(Text, Width, QLatin1Char('.'));
}

// Both parts are trimmed so that padding in the stored texts does not widen the gap around the
// dash. The dash is printed even when the town is empty, giving "Name - ".
QString nameAndTown(const TPaperFirm &Firm)
{
    return Firm.Captions.Name.trimmed() + QStringLiteral(" - ") + Firm.Captions.Town.trimmed();
}

// A person of the power of attorney: the opening line, then the address, the
// identity card and the EGN.
void addPerson(QStringList &Lines, const QString &Opening, const TUplnInfo &Person)
{
    // The field widths are worked out so that each line but the EGN one ends at column 100: for
    // the country 3 + 77 + 20, for the town 7 + 92 + 1, for the street 9 + 64 + 16 + 10 + 1.
    // Changing a label means changing the width beside it. A longer value is cut, and an empty one
    // leaves a full row of dots to write on.
    Lines << Opening + QStringLiteral(", гражданин")
          << QStringLiteral("на ") + dotted(Person.Durjava, 77) + QStringLiteral(", с постоянен адрес:")
          << QStringLiteral("гр./с. ") + dotted(Person.Grad, 92) + QStringLiteral(",")
          << QStringLiteral("ул./ж.к. ") + dotted(Person.Ulica, 64) + QStringLiteral(" № /бл.,вх.,ал. ")
                 + dotted(Person.Blok, 10) + QStringLiteral(",")
          << QStringLiteral("община ") + dotted(Person.Obshtina, 92) + QStringLiteral(",")
          << QStringLiteral("област ") + dotted(Person.Oblast, 92) + QStringLiteral(",")
          << QStringLiteral("притежаващ ЛК № ") + dotted(Person.LK_Nomer, 19) + QStringLiteral(", издадена на ")
                 + dotted(Person.LK_Data, 18) + QStringLiteral(" от ") + dotted(Person.LK_Izdatel, 28)
                 + QStringLiteral(",")
          << QStringLiteral("ЕГН ") + dotted(Person.EGN, 19);
}

// The count after the label, or the label's dotted place for none.
QString countLine(const QString &Label, int Count)
{
    // A count of 0 or below is treated as not known and leaves room for a handwritten number, so 0
    // itself is never printed by this helper.
    return Count > 0 ? Label + QString::number(Count) : Label + QStringLiteral("...........");
}

} // namespace

QStringList PridrujPismoLines(const TPaperFirm &Firm, int Year, int Month, int Dekl1Records)
{
    const TFirmaInfo &info = Firm.Info;
    QStringList lines;
    lines << QString() << dashes() << CenterText(QStringLiteral("П Р И Д Р У Ж И Т Е Л Н О   П И С М О"), 100)
          << dashes() << QString() << QString();

    // The cut applies to the label and the value together, which is why the parentheses matter.
    // The labels take 30 and 16 characters, so the limits 60 and 46 both leave 30 for the name and
    // for the town. The other values on these lines are printed in full. The month has no leading
    // zero: March 2005 reads "3/2005г.".
    lines << (QStringLiteral("Осигурител/самоосигуряващ се: ") + Firm.Captions.Name).left(60)
          << QStringLiteral("ТП на ФРЦ, където е регистриран осигурителят/самоосигуряващият се: ")
                 + info.FRCPodrazdel
          << (QStringLiteral("Населено място: ") + Firm.Captions.Town).left(46)
          << QStringLiteral("Адрес за кореспонденция: ") + info.Adres
          << QStringLiteral("Телефон: ") + info.Telefon + QStringLiteral("   Ел.адрес: .....................")
          << QStringLiteral("БУЛСТАТ: ") + info.Bulstat
          << QStringLiteral("ЕГН (само за самоосигуряващ се, регистриран в ТП на ФРЦ по ЕГН): ................")
          << QStringLiteral("Възнагражденията за месец ") + QString::number(Month) + QStringLiteral("/")
                 + QString::number(Year) + QStringLiteral("г. са изплатени на.............г.")
          << QString() << QString();

    // The period and the date stay blank for handwriting; the record count is the one value filled
    // in. It is printed as it comes, so 0 appears as "0", unlike in the protocol, where countLine
    // would leave dots.
    lines << dashes() << QStringLiteral("ИНФОРМАЦИЯ ПОДАВАНА НА ДИСКЕТА:") << dashes() << QString()
          << QStringLiteral("Предоставяната информация от декларация образец № 1 (3, 6) е за периода:")
          << QStringLiteral("                                                                     от ............ до ............")
          << QStringLiteral("                                                                         (ммгггг)        (ммгггг)")
          << QStringLiteral("Брой записи: ") + QString::number(Dekl1Records) << QString()
          << QStringLiteral("Дата: ...............                                              Подпис: ...............")
          << QStringLiteral("                                                                               (печат)")
          << QString();

    // This section is for the office's clerk to complete, so it takes no value from the parameters
    // and all its counts are dotted.
    lines << dashes() << QStringLiteral("ИНФОРМАЦИЯ ПОПЪЛВАНА ОТ СЛУЖИТЕЛ В ТП НА ФРЦ") << dashes() << QString()
          << QStringLiteral("Година: ..............") << QStringLiteral("Месеци: ..............")
          << QStringLiteral("Брой приети записи: .................")
          << QStringLiteral("Брой неприети записи: .................")
          << QStringLiteral("Брой приети записи-корекции: ...................")
          << QStringLiteral("Брой неприети записи-корекции: ...................")
          << QStringLiteral("Брой приети записи-заличаване: ...................")
          << QStringLiteral("Брой неприети записи-заличаване: ...................") << QString()
          << QStringLiteral("                                                    Подпис на служителя: ....................")
          << QStringLiteral("                                                                                (печат)");

    // The counts here concern declarations handed in on paper. None of the parameters describes
    // those, so Dekl1Records must not be printed in this section.
    lines << QString() << dashes() << QStringLiteral("ИНФОРМАЦИЯ ПОДАВАНА НА ХАРТИЕН НОСИТЕЛ:") << dashes() << QString()
          << QStringLiteral("Предоставяната информация е за периода: от ............ до ............")
          << QStringLiteral("                                             (ммгггг)        (ммгггг)")
          << QStringLiteral("Брой декларации обр.№ 1:.............................")
          << QStringLiteral("Брой декларации обр.№ 3:.............................")
          << QStringLiteral("Брой декларации обр.№ 4 обр. 2002:...................")
          << QStringLiteral("Брой декларации обр.№ 5:.............................")
          << QStringLiteral("Брой декларации обр.№ 6:.............................") << QString()
          << QStringLiteral("Дата: ...............                                          Подпис: .................")
          << QStringLiteral("                                                                           (печат)")
          << QString()
          << QStringLiteral("                                                  Подпис на служителя: .................")
          << QStringLiteral("                                                                           (печат)");
    return lines;
}

// The three persons share one type, so swapped arguments still compile and would print the wrong
// person as empowered. The authorised person comes first in the parameters but last on the page,
// after both authorisers.
QStringList ProtokolPulnomoshtnoLines(const TPaperFirm &Firm, const TUplnInfo &AuthorisedPerson,
                                      const TUplnInfo &Authoriser1, const TUplnInfo &Authoriser2,
                                      int Dekl1Records, int Dekl6Records)
{
    QStringList lines;
    lines << QString() << CenterText(QStringLiteral("Приложение №5 към чл. 6, ал. 5"), 100) << dashes()
          << CenterText(QStringLiteral("ПРОТОКОЛ"), 100) << CenterText(nameAndTown(Firm), 100) << dashes();

    // The personal or service number is left to be written in, while the firm's own number is
    // filled from its record.
    lines << QStringLiteral("ЕГН/ЛНЧ/Служебен № от регистъра на НАП: ................")
          << QStringLiteral("ЕИК по БУЛСТАТ: ") + Firm.Info.Bulstat << dashes() << QStringLiteral("ПЪЛНОМОЩНО")
          << dashes() << QStringLiteral("Подписаните:");

    // The opening is sized for addPerson: 2 characters of "1 " and 87 of name, then the 11 of ",
    // гражданин", make 100. With an empty record the whole block becomes dotted places, so the
    // second authoriser is printed even when there is none.
    addPerson(lines, QStringLiteral("1 ") + dotted(Authoriser1.Ime, 87), Authoriser1);
    lines << QString();
    addPerson(lines, QStringLiteral("2 ") + dotted(Authoriser2.Ime, 87), Authoriser2);

    lines << dashes() << QStringLiteral("УПЪЛНОМОЩАВАМЕ:") << dashes();
    // The label "Име " is two characters longer than "1 ", so the name gets 85 instead of 87 and
    // the line still ends at column 100.
    addPerson(lines, QStringLiteral("Име ") + dotted(AuthorisedPerson.Ime, 85), AuthorisedPerson);

    // The two signature places match the authorisers numbered 1 and 2 above, so the order here
    // must follow theirs.
    lines << QString() << QStringLiteral("Да подаде настоящите декларации") << QString()
          << QStringLiteral("              Упълномощители:") << QStringLiteral("1.......................................")
          << QStringLiteral("2.......................................") << QString()
          << QStringLiteral("Предоставяната информация за ........................ г.") << QString();

    // The total covers declarations 1 and 6 only, the two kinds whose counts are passed in. With
    // 12 and 0 the protocol shows 12, a dotted place for declaration 6, and a total of 12; with 0
    // and 0 the total is left empty.
    const int total = Dekl1Records + Dekl6Records;
    // The line for declaration 3 is a fixed dotted text because no count for it reaches this
    // function; a number written there by hand is not part of the printed total.
    lines << dashes() << QStringLiteral("Информация, подавана на дискета:") << dashes()
          << QStringLiteral("от месец ............ до месец .............")
          << countLine(QStringLiteral("Брой записи декларации обр. № 1: "), Dekl1Records)
          << QStringLiteral("Брой записи декларации обр. № 3: ...........")
          << countLine(QStringLiteral("Брой записи декларации обр. № 6: "), Dekl6Records)
          << QStringLiteral("Брой записи: ") + (total > 0 ? QString::number(total) : QString()) << QString()
          << QStringLiteral("Дата: ...............    Подпис: ...............")
          << QStringLiteral("                                     (печат)");

    // As in the cover letter, the paper section is left entirely to handwriting, its total
    // included; the counts passed in belong to the diskette section above.
    lines << QString() << dashes() << QStringLiteral("ИНФОРМАЦИЯ ПОДАВАНА НА ХАРТИЕН НОСИТЕЛ:") << dashes()
          << QStringLiteral("от месец ............ до месец ...........................")
          << QStringLiteral("Брой записи декларации обр. № 1: .........................")
          << QStringLiteral("Брой записи декларации обр. № 3: .........................")
          << QStringLiteral("Брой записи декларации обр. № 4 (обр.2002 г.): ...........")
          << QStringLiteral("Брой записи декларации обр. № 5: .........................")
          << QStringLiteral("Брой записи декларации обр. № 6: .........................")
          << QStringLiteral("Брой записи: ") << QString()
          << QStringLiteral("Дата: ...............              Подпис: ...............")
          << QStringLiteral("                                                (печат)");
    return lines;
}

QStringList PulnomoshtnoLines(const TPaperFirm &Firm)
{
    // One dotted text serves twice, first for the person who signs and then for the person
    // empowered, so a change to it alters both places.
    const QString idCard =
        QStringLiteral("ЕГН:............., л.к.№............., издадена на........... от МВР гр...............");
    QStringList lines;
    lines << CenterText(QStringLiteral("ПЪЛНОМОЩНО"), 80) << QString();

    // The opening label has 18 characters, and 62 dots bring the line to this form's width of 80.
    // The signer's name is not known here, only the firm he represents, which is filled in with
    // its two numbers.
    lines << QStringLiteral("   Долуподписаният") + RepeatChar(QLatin1Char('.'), 62) << idCard
          << QStringLiteral("в качеството си на собственик/управител и представляващ") << nameAndTown(Firm)
          << QStringLiteral("БУЛСТАТ: ") + Firm.Info.Bulstat + QStringLiteral(", данъчен номер: ") + Firm.Info.NDR
          << QString();

    // The full row of 80 dots is for the name of the person empowered. The firm is named again in
    // the task itself, through the same nameAndTown text, so both mentions agree.
    lines << CenterText(QStringLiteral("УПЪЛНОМОЩАВАМ:"), 80) << QString() << RepeatChar(QLatin1Char('.'), 80)
          << idCard
          << QStringLiteral("настоящ адрес: гр./с. ..........................., обл. ..............................")
          << QStringLiteral("ул. .........................................., № ...., вх. ...., ет. ....., ап. .....")
          << QStringLiteral("да извърши от мое име:")
          << QStringLiteral("  1. Представяне данни за осигурените от ") + nameAndTown(Firm) << QString() << QString();

    // PadLeft pushes the signature to the right edge. The five spaces ending the second text are
    // deliberate padding: they move the caption left of the edge, under the signature place.
    lines << PadLeft(QStringLiteral("УПЪЛНОМОЩИТЕЛ: ..................."), 80)
          << PadLeft(QStringLiteral("/подпис и печат/     "), 80);
    return lines;
}
