// The tab of attachments presented after their main document (the fifth tab, entry tab 4).

#include "TFMain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "EntryPageBuilder.h"

// Builds entry tab 4 into m_page[3]. The button ids of the six kinds are positions in
// m_attachmentTypes, so the order of the captions must follow that list: the fifth kind has id 4
// and is stored as "6".
QWidget *TFMain::buildAttachmentsPage()
{
    const Page &p = m_page[3];
    EntryPageBuilder page(m_page[3], this);
    page.addKinds(QStringLiteral("Тип на основния документ към който се отнася прил."),
                  {QStringLiteral("Болнични"), QStringLiteral("Парично обезщетение при бременност и раждане "),
                   QStringLiteral("Парично обезщетение за отглеждане на малко дете"),
                   QStringLiteral("Декларация за смяна на обстоятелствата"),
                   QStringLiteral("Парично обезщетение за  раждане на дете до 15 к.д. VA"),
                   QStringLiteral("Парично обезщетение след навършване 6м. до 410 к.д. VIA")});
    page.addCertificateNumber();
    page.addAttachments(false, true);
    page.addPerson(false);
    page.addFundMember(QStringLiteral("БУЛСТАТ/ ЕГН/ЛНЧ\r\nна член на Осиг. Каса"), QStringLiteral("член на ос.  каса:"));
    page.addAccount();
    page.addStatus(QStringLiteral("Записа е :"), QStringLiteral("Запис № :"),
                   QStringLiteral("Допълнителни \r\nприложения общо :"), false);
    page.addBrowseButtons();
    QWidget *widget = page.finish();
    connectEntryPage(4);
    EntryPageBuilder::setTabOrder({p.count, p.codes, p.familyName, p.firstName, p.egnKind, p.egn, p.middleName,
                                   p.kindGroup->checkedButton(), p.iban, p.bic, p.number, p.series, p.year,
                                   p.memberId, p.accountDeclare, p.memberBulstat});
    return widget;
}

// Button 0 stands for the certificate kind. The other kinds only hide the six widgets; their text
// is kept, and entryOf still reads it.
void TFMain::showAttachmentKindFields()
{
    const Page &p = m_page[3];
    const bool certificate = p.kindGroup->checkedId() == 0;
    // The casts give the braced list one element type; line edits and labels mixed would not
    // compile in this loop.
    for (QWidget *w : {static_cast<QWidget *>(p.number), static_cast<QWidget *>(p.series),
                       static_cast<QWidget *>(p.year), static_cast<QWidget *>(p.numberLabel),
                       static_cast<QWidget *>(p.seriesLabel), static_cast<QWidget *>(p.yearLabel)})
        w->setVisible(certificate);
}

// m_attachmentType is set by Save and cleared by NewRecord. Its position in the code list is the
// button id, so "3" checks button 3; a cleared type is not found and leaves the choice alone.
void TFMain::restoreAttachmentType()
{
    const int type = m_attachmentTypes.indexOf(m_attachmentType);
    if (type >= 0) {
        m_page[3].kindGroup->button(type)->setChecked(true);
        // Called directly, because setChecked signals nothing when the button was already checked.
        onKindChanged(4);
    }
}
