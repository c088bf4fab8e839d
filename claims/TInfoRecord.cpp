/*
 * Maps each kind of record file to its fixed name; Attachments leaves the switch and takes the
 * final return.
 */
#include "TInfoRecord.h"

QString RecordFileName(RecordFileKind kind)
{
    switch (kind) {
    case RecordFileKind::Certificates:
        return QStringLiteral("dataB.dat");
    case RecordFileKind::Applications:
        return QStringLiteral("dataM.dat");
    case RecordFileKind::Declarations:
        return QStringLiteral("dataD.dat");
    case RecordFileKind::Attachments:
        break;
    }
    return QStringLiteral("dataP.dat");
}
