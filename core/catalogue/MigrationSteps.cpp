#include "MigrationSteps.h"

#include "EQdException.h"

namespace {

[[noreturn]] void notBuilt(const char *step)
{
    throw EAssertionFailed(QStringLiteral("Стъпката %1 още не е реализирана")
                               .arg(QString::fromLatin1(step)));
}

} // namespace

#define QD_UNBUILT_STEP(name) \
    void name(const QString &, const QString &, int) { notBuilt(#name); }

QD_UNBUILT_STEP(Rest_FillDniTrStaz)
QD_UNBUILT_STEP(Rest_CorrectBolnObezVids)
QD_UNBUILT_STEP(Rest_AddRabDniBits_2002_2003)
QD_UNBUILT_STEP(Rest_RecreateDolmDisk)
QD_UNBUILT_STEP(Rest_FindBolnMesecList)
QD_UNBUILT_STEP(Rest_UpdateParagraphs)
QD_UNBUILT_STEP(Rest_RecreateDolmDisk6)
QD_UNBUILT_STEP(Rest_RecreateDolmUv62)
QD_UNBUILT_STEP(Rest_MoveNomInvalid2)
QD_UNBUILT_STEP(Rest_WidenBankName)
QD_UNBUILT_STEP(Rest_PorNomer2011)

#undef QD_UNBUILT_STEP
