// The tab of sick-leave certificates (tab 1).

#include "TFMain.h"

#include <QLineEdit>
#include <QRadioButton>

#include "ClaimsValidation.h"
#include "EntryPageBuilder.h"

// Builds entry tab 1 into m_page[0]. No kinds are added here, and entryOf and ShowRecord pass over
// the document kind when kindGroup is null.
QWidget *TFMain::buildCertificatesPage()
{
    const Page &p = m_page[0];
    EntryPageBuilder page(m_page[0], this);
    page.addCertificateNumber();
    page.addLeaveDates();
    page.addAttachments(true, true);
    page.addPerson(true);
    page.addFundMember(QStringLiteral("БУЛСТАТ/ ЕГН/ЛНЧ\r\nна член на Осиг. Каса "), QStringLiteral("член на ос. каса: "));
    page.addAccount();
    page.addStatus(QStringLiteral("Записът е :"), QStringLiteral("Запис №"), QStringLiteral("Болнични общо :"), true);
    page.addBrowseButtons();
    QWidget *widget = page.finish();
    connectEntryPage(1);
    // Both dates run day, month, year, the order in which entryOf reads leave and back.
    EntryPageBuilder::setTabOrder({p.number, p.series, p.year, p.leave[0], p.leave[1], p.leave[2], p.back[0],
                                   p.back[1], p.back[2], p.count, p.codes, p.egnKind, p.egn, p.firstName,
                                   p.middleName, p.familyName, p.memberId, p.accountDeclare, p.iban, p.bic,
                                   p.memberBulstat});
    return widget;
}

// The certificate's number (tabs 1 and 4) is padded to seven digits when it is left.
void TFMain::PadCertificateNumber(int t)
{
    const Page &p = m_page[size_t(t - 1)];
    // Needs a page built with addCertificateNumber, since the pointer is used without a null
    // check. setText replaces the whole text, so an unpadded number does not stay in the field.
    p.number->setText(PadToSevenDigits(p.number->text()));
}
