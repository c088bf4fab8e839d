// The tab of declarations of changed circumstances (tab 3).

#include "TFMain.h"

#include <QLineEdit>
#include <QRadioButton>

#include "EntryPageBuilder.h"

// This page gets no account, certificate number, leave dates or kinds. Code shared by the entry
// tabs must therefore allow for null pointers: entryOf reads through textOf, and ShowRecord skips
// the bank fields for tab 3.
QWidget *TFMain::buildDeclarationsPage()
{
    const Page &p = m_page[2];
    EntryPageBuilder page(m_page[2], this);
    page.addAttachments(false, false);
    page.addPerson(true);
    page.addFundMember(QStringLiteral("БУЛСТАТ/ ЕГН/ЛНЧ\r\nна член на Осиг. Каса "), QStringLiteral("член на ос. каса:"));
    page.addStatus(QStringLiteral("Записът е :"), QStringLiteral("Запис №"), QStringLiteral("Болнични общо :"), true);
    page.addBrowseButtons();
    QWidget *widget = page.finish();
    connectEntryPage(3);
    EntryPageBuilder::setTabOrder({p.egnKind, p.firstName, p.middleName, p.familyName, p.memberId, p.count, p.egn,
                                   p.memberBulstat});
    return widget;
}
