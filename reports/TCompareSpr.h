#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "FolderDb.h"
#include "IDolmOperator.h"
#include "THtmlSpr.h"

// The comparison of a month's payroll rows with the previous month's, as HTML in the
// browser (template "COMPARE"): who joined without an appointment date, who left
// without a leaving date, and which of a person's fixed fields changed. Rows for
// compensation under art. 222 are left out; owners' rows take part. Within one EGN
// the two months' rows are paired in the order of their category; a surplus row of
// the previous month shows as missing when it has no leaving date, one of the
// current month when it has no appointment date.
class TCompareSpr : public THtmlSpr
{
public:
    TCompareSpr(const FolderDb &Db, TFirmCaptions Firm);

    // Reads "currMonth" (the first day of the month), then sets "currMonth" and
    // "priorMonth" ("mm.yyyy"), "firma" (name, " - ", town; at most 63 characters)
    // and "rows" (the table's rows) and fills the template. An error of the queries
    // leaves the report.
    QString GenerateSpr(TQdVariantHash &Params) override;
    // No page header or footer.
    QString GetHeader() const override;
    QString GetFooter() const override;
    QString GetTitle() const override;
    QString ResourceName() const override;
    QStringList HtmlParams() const override;

    // A compared field of a month's row: the text the data layer shows and the
    // value it is compared by.
    struct TField
    {
        QString Text;
        QVariant Key;
    };
    // A month's row of a person.
    struct TRow
    {
        QString EGN;
        QString Ime;
        bool BegDateEmpty = false;
        bool EndDateEmpty = false;
        QList<TField> Fields;
    };

    // The month's compared rows, ordered by EGN and category.
    QList<TRow> ReadRows(const QDate &Month) const;
    // The rows of the table (HTML) for the two months' rows.
    static QString BuildRows(const QList<TRow> &Prior, const QList<TRow> &Current);

private:
    FolderDb m_db;
    TFirmCaptions m_firm;
};
