#pragma once

#include <QString>
#include <QStringList>

struct TQuarterStat;

// The text of the quarterly statistics: a title, one column per month and one for
// the quarter, the labour-contract figures, the owners apart and the civil
// contracts. Each line is padded to QuarterStatWidth().
QStringList LayoutQuarterStat(const TQuarterStat &Stat);
int QuarterStatWidth();
// The title line "Статистика за <n> тримесечие на <year> г.".
QString QuarterStatTitle(int Godina, int Trimes);
