/*
 * Serves fixed Bulgarian names by index and answers small questions about coded values. The lists
 * and texts are function-local statics, built on the first call and then shared by reference.
 * WorkTimeIndex and WorkTimeText use the same two texts, so each recognises what the other gives.
 */
#include "SmallLists.h"

namespace {

const QString &fullTime()
{
    static const QString text = QStringLiteral("пълно");
    return text;
}

const QString &partTime()
{
    static const QString text = QStringLiteral("непълно");
    return text;
}

} // namespace

// The empty first entry lets a month number index the list directly: 3 gives "Март".
const QStringList &MonthNames()
{
    // "Септемви" is the program's spelling.
    static const QStringList names = {
        QString(),                  QStringLiteral("Януари"),  QStringLiteral("Февруари"),
        QStringLiteral("Март"),     QStringLiteral("Април"),   QStringLiteral("Май"),
        QStringLiteral("Юни"),      QStringLiteral("Юли"),     QStringLiteral("Август"),
        QStringLiteral("Септемви"), QStringLiteral("Октомври"), QStringLiteral("Ноември"),
        QStringLiteral("Декември"),
    };
    return names;
}

const QStringList &SalaryBaseNames()
{
    static const QStringList names = {QStringLiteral("Мин. раб. заплата"),
                                      QStringLiteral("Отр. заплата"),
                                      QStringLiteral("Дог. заплата")};
    return names;
}

const QStringList &PodVidNames()
{
    // The order must follow the Pod_Vid values, on which IsPensionerOrInvalid also relies: 0 is
    // the ordinary kind.
    static const QStringList names = {QStringLiteral("Обикновен"), QStringLiteral("Пенсионер"),
                                      QStringLiteral("Инвалид"),
                                      QStringLiteral("Пенсионер инвалид")};
    return names;
}

int WorkTimeIndex(const QString &Text)
{
    // The comparison is exact, so "Пълно" or a text with a trailing space gives 0.
    if (Text == fullTime())
        return 1;
    if (Text == partTime())
        return 2;
    return 0;
}

QString WorkTimeText(int Index)
{
    switch (Index) {
    case 1:
        return fullTime();
    case 2:
        return partTime();
    default:
        return QString();
    }
}

bool IsPensionerOrInvalid(int PodVid)
{
    return PodVid >= 1 && PodVid <= 3;
}

bool IsAgriProducerKind(int Kind)
{
    return Kind == 3 || Kind == 4;
}
