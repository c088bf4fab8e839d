#include "TObezPastEvaluator.h"

#include "DataSet.h"
#include "EQdException.h"
#include "IDolmOperator.h"

TObezPastEvaluator::TObezPastEvaluator(const FolderDb &Db, IDolmOperator &Engine)
    : m_db(Db), m_engine(Engine)
{
}

TObezPastEvaluator::~TObezPastEvaluator() = default;

void TObezPastEvaluator::Evaluate()
{
    throw EQdException(QStringLiteral("Изчисляването на базата от минали месеци още не е налично."));
}

QString TObezPastEvaluator::GetPersonName(const QString &Egn) const
{
    DataSet names(m_db);
    names.setSql(QStringLiteral("select distinct Ime from dolmVedom where EGN=?"), {Egn});
    names.open();
    return names.isEmpty() ? QString() : names.fieldByName(QStringLiteral("Ime")).asString();
}

bool TObezPastEvaluator::IsOwnerRow(const DataSet &Row)
{
    return Row.fieldByName(QStringLiteral("vid")).asInteger() == 1;
}
