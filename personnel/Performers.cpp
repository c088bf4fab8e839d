/*
 * Checks a performer row and supplies the list, usage and option data that go with it.
 * ValidateIzpulnitel runs its tests in a fixed order and returns at the first failure, so one
 * warning comes back at a time, with the field to focus. The helpers above it read fields by name
 * and fold null and empty dates into one case. The two database functions take their connection
 * from the caller and keep no state.
 */
#include "Performers.h"

#include <QStringList>

#include "DataSet.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "QdDates.h"
#include "QdText.h"
#include "PersonNames.h"

namespace {

const QString s_cyrillicOnly = QStringLiteral("Използвайте само кирилица");

QString textOf(const DataSet &row, const char *name)
{
    return row.fieldByName(QString::fromLatin1(name)).asString();
}

// A null field and a date that IsEmptyDate accepts count alike as missing; null is tested first,
// so asDate is not asked of a null field.
bool emptyDate(const DataSet &row, const char *name)
{
    const DataField &field = row.fieldByName(QString::fromLatin1(name));
    return field.isNull() || IsEmptyDate(field.asDate());
}

// EgnBirthDate is called just for its exception and the date is dropped. Only EQdException means a
// bad number; another exception passes on to the caller.
bool decodesToBirthDate(const QString &egn)
{
    try {
        EgnBirthDate(egn);
        return true;
    } catch (const EQdException &) {
        return false;
    }
}

// A name, a town or a region: present after trimming, then Cyrillic only.
std::optional<TPerformerFault> checkCyrillic(const DataSet &row, const char *field, const char *missing)
{
    const QString text = textOf(row, field);
    const QString name = QString::fromLatin1(field);
    // Trimming serves the presence test alone; IsCyrillicText receives the text as typed.
    if (text.trimmed().isEmpty())
        return TPerformerFault{QString::fromUtf8(missing), name};
    if (!IsCyrillicText(text))
        return TPerformerFault{s_cyrillicOnly, name};
    return std::nullopt;
}

} // namespace

std::optional<TPerformerFault> ValidateIzpulnitel(const DataSet &Row)
{
    if (auto fault = checkCyrillic(Row, "Ime", "Въведете собствено име"))
        return fault;
    if (auto fault = checkCyrillic(Row, "Prezime", "Въведете презиме"))
        return fault;
    if (auto fault = checkCyrillic(Row, "Familia", "Въведете фамилия"))
        return fault;
    const QString egn = textOf(Row, "EGN");
    if (egn.isEmpty())
        return TPerformerFault{QStringLiteral("Въведете ЕГН/ЛНЧ"), QStringLiteral("EGN")};
    // The two kinds of person are checked differently: a foreigner's number need only be present,
    // but the birth date must then be entered; for others the number itself must yield a birth
    // date, so DataRazdane is not tested.
    const bool foreigner = Row.fieldByName(QStringLiteral("IsLN4")).asBoolean();
    if (!foreigner && !decodesToBirthDate(egn))
        return TPerformerFault{QStringLiteral("Въведете коректно ЕГН"), QStringLiteral("EGN")};
    if (foreigner && emptyDate(Row, "DataRazdane"))
        return TPerformerFault{QStringLiteral("Въведете дата на раждане"), QStringLiteral("DataRazdane")};
    if (textOf(Row, "Li4naK").isEmpty())
        return TPerformerFault{QStringLiteral("Въведете № лична карта"), QStringLiteral("Li4naK")};
    if (emptyDate(Row, "Li4naKData"))
        return TPerformerFault{QStringLiteral("Въведете дата на издаване на личната карта"),
                               QStringLiteral("Li4naKData")};
    if (textOf(Row, "Li4naKIzdOt").isEmpty())
        return TPerformerFault{QStringLiteral("Въведете издател на личната карта"), QStringLiteral("Li4naKIzdOt")};
    if (auto fault = checkCyrillic(Row, "Oblast", "Въведете област"))
        return fault;
    // Runs after the Cyrillic test, so an empty region gets its own message. The lookup ignores
    // letter case but does not trim.
    if (!IsValidOblast(textOf(Row, "Oblast")))
        return TPerformerFault{QStringLiteral("Невалидна област. Задайте област от номенклатурата."),
                               QStringLiteral("Oblast")};
    if (auto fault = checkCyrillic(Row, "Naseleno", "Въведете населено място"))
        return fault;
    // A post code is a number; none (or 0) counts as empty.
    const DataField &postCode = Row.fieldByName(QStringLiteral("PostCode"));
    if (postCode.isNull() || postCode.asInteger() == 0)
        return TPerformerFault{QStringLiteral("Въведете пощенски код"), QStringLiteral("PostCode")};
    if (textOf(Row, "Adres").trimmed().isEmpty())
        return TPerformerFault{QStringLiteral("Въведете адрес"), QStringLiteral("Adres")};
    return std::nullopt;
}

bool IsIzpulnitelUsed(const FolderDb &Db, int Number)
{
    // A count query gives one row even without matches, so 0 means unused.
    return Db.scalar(QStringLiteral("select count(*) from dolmGD where IzpID=?"), {Number}).toInt() > 0;
}

void OpenPerformers(DataSet &List, const FolderDb &Db)
{
    List.setDatabase(Db);
    List.setLiveQuery(QStringLiteral("dolmNom"), QStringLiteral("Type=?"), {1}, QStringLiteral("ID"));
    List.open();
}

QStringList PerformerInsuredKinds()
{
    // The position in this list is the stored meaning, so inserting or reordering entries would
    // shift what existing values stand for.
    return {QStringLiteral("Осигурен за всички случаи"), QStringLiteral("Пенсионер с ДОО"),
            QStringLiteral("Пенсионер без ДОО")};
}
