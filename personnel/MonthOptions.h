#pragma once

#include <functional>

#include <QString>

class IMainFormView;
class TDolmOperator;

// The minimum wage typed into its dialog: the text read as a whole number, 0 when it
// is none (a decimal text such as "240.50" is none).
qint32 MrzFromText(const QString &Text);
// The warning of the minimum-wage dialog for a value of 0.
const QString &MrzMissingMessage();

// The two month commands of "&Опции за месеца" without widgets: the minimum wage and
// what the class percentage is taken of. Each reads the shown month's record, shows
// its dialog, stores a confirmed change in the record (SaveMesecInfo), refreshes the
// window's month figures and recalculates the month once (RecalcMonths with its
// warnings). A cancelled dialog changes nothing. The lock is checked by the command
// that runs them. The view and the engine outlive the object.
class TMonthOptionActions
{
public:
    // Shows the minimum-wage dialog for the year and month with the month's current
    // value; true, with the new whole value in Mrz, when confirmed.
    using MrzDialog = std::function<bool(int Year, int Month, double Current, qint32 &Mrz)>;
    // Shows the class dialog with the current base (1..3); the chosen base, 0 when
    // cancelled.
    using KlasDialog = std::function<int(int Current)>;

    // ShowMonthInfo reloads the window's month figures; RefreshSheet shows the
    // recalculated rows.
    TMonthOptionActions(IMainFormView &View, TDolmOperator &Engine, std::function<void()> ShowMonthInfo,
                        std::function<void()> RefreshSheet);

    // "Промяна на &МРЗ". True when a new minimum wage was stored.
    bool ChangeMrz(const MrzDialog &Dialog);
    // "Промяна на начина за пресмятане на &класа". True when a base was stored.
    bool ChangeKlasVid(const KlasDialog &Dialog);

private:
    void monthChanged();

    IMainFormView &m_view;
    TDolmOperator &m_engine;
    std::function<void()> m_showMonthInfo;
    std::function<void()> m_refreshSheet;
};
