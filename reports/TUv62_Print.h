#pragma once

#include "FolderDb.h"
#include "THtmlSpr.h"

// The printed art. 62 notification (template "SPRUV62"): the title lines, the
// addressee and the 17 boxes of the notification.
class TUv62_Print : public THtmlSpr
{
public:
    explicit TUv62_Print(const FolderDb &Db);

    // Reads the notification whose ID is the parameter UvedID (a missing parameter
    // raises the bag's error), puts every column of it into the bag under its own
    // name (an empty date as an empty text) and fills the template; "Bulstat" is the
    // caller's.
    QString GenerateSpr(TQdVariantHash &Params) override;
    QString GetHeader() const override;
    QString GetFooter() const override;
    QString GetTitle() const override;
    QString ResourceName() const override;

private:
    FolderDb m_db;
};
