// The tab of applications for benefits after birth and for raising a small child (tab 2).

#include "TFMain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "EntryPageBuilder.h"

// The builder fills m_page[1], and p refers to that same Page, so its pointers can be used only
// after the add calls have run. The order of the four kinds fixes their button ids, from which
// entryOf, ShowRecord and the tooltip hints work: the third kind has id 2 and is stored as "6". A
// new or moved kind must change in all of those lists.
QWidget *TFMain::buildApplicationsPage()
{
    const Page &p = m_page[1];
    EntryPageBuilder page(m_page[1], this);
    page.addKinds(QStringLiteral("ТИП  ПАРИЧНО ОБЕЗЩЕТЕНИЕ"),
                  {QStringLiteral("II-   при бременност и раждане ; "),
                   QStringLiteral("III-  за отглеждане на малко дете ;"),
                   QStringLiteral("V-   при раждане на дете до 15 календарни дни ;"),
                   QStringLiteral("VI-  при раждане на дете след навършване 6м.  до 410 к.д.")});
    page.addAttachments(true, true);
    page.addPerson(true);
    page.addFundMember(QStringLiteral("БУЛСТАТ/ ЕГН/ЛНЧ\r\nна член на Осиг. Каса"), QStringLiteral("член на ос. каса:"));
    page.addAccount();
    page.addStatus(QStringLiteral("Записът е :"), QStringLiteral("Запис №"), QStringLiteral("Болнични общо :"), true);
    page.addBrowseButtons();
    QWidget *widget = page.finish();
    connectEntryPage(2);
    // checkedButton() is read once, here, so the chain holds the kind button that is checked while
    // the page is being built.
    EntryPageBuilder::setTabOrder({p.egnKind, p.egn, p.firstName, p.middleName, p.familyName, p.memberId, p.count,
                                   p.codes, p.accountDeclare, p.iban, p.bic, p.kindGroup->checkedButton(),
                                   p.memberBulstat});
    return widget;
}

void TFMain::showApplicationKindHint()
{
    // Indexed by button id, so the texts keep the order of the kinds above.
    static const QStringList hints = {
        QStringLiteral("Заявления за изплащане на парично\r\nобезщетение при бременност и раждане за\r\nостатъка от 135 до 315 календарни дни "),
        QStringLiteral("Заявления за изплащане на парично\r\nобезщетение за отглеждане на малко дете "),
        QStringLiteral("Заявления за парично обезщетение\r\nпри раждане на дете до 15 календарни дни"),
        QStringLiteral("Заявления за парично обезщетение при раждане \r\nна дете след навършване 6-месечна възраст на детето за\r\nостатъка до 410 календарни дни"),
    };
    // checkedId() is -1 when no button is checked; the old tooltip then stays.
    const int id = m_page[1].kindGroup->checkedId();
    // Tab widget indexes count from zero, so index 1 is entry tab 2.
    if (id >= 0 && id < hints.size())
        m_pages->setTabToolTip(1, hints[id]);
}
