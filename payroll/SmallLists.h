#pragma once

#include <QString>
#include <QStringList>

// The small fixed name lists, indexed from 0.

// The 13 month names; index 0 is empty.
const QStringList &MonthNames();
// The salary bases.
const QStringList &SalaryBaseNames();
// The names of the Pod_Vid values 0 to 3.
const QStringList &PodVidNames();

// 1 for "пълно", 2 for "непълно", 0 for any other text (letter case matters).
int WorkTimeIndex(const QString &Text);
// The reverse of WorkTimeIndex; empty for any index other than 1 and 2.
QString WorkTimeText(int Index);

// True for the Pod_Vid values 1 to 3 (pensioner, invalid, invalid pensioner).
bool IsPensionerOrInvalid(int PodVid);
// True for the owner self-insurance kinds (CustOsnZap) 3 and 4: a registered
// agricultural producer.
bool IsAgriProducerKind(int Kind);
