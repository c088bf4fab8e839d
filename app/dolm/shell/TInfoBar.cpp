/*
 * Shows an information bar: a title strip above a stack of pages, which can be closed down to the
 * strip alone. The page number ties the parts together, as it indexes the names, captions, menu
 * actions, stacked widgets and refresh routines. A choice from the view menu goes through
 * ShowPage, which opens the bar if needed, switches, refreshes and then tells listeners.
 * SetPageWidget replaces the blank pages, and CreateInfoPanes supplies the refresh routines. The
 * open flag decides the height and which parts are visible.
 */
#include "TInfoBar.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "EQdException.h"
#include "SlotGuard.h"

namespace {

// Both tables are read by page number, so their order must match the ip constants. The names are
// plain ASCII; the captions are UTF-8 and PageCaption decodes them as such.
const char *const s_pageNames[ipCount] = {"Default", "Uved", "Obez", "Udruj", "ExtVedom", "BankSettings"};
const char *const s_pageCaptions[ipCount] = {"Обща информация",
                                             "Уведомление по чл. 62, ал. 4 от КТ",
                                             "Обезщетения",
                                             "Удръжки",
                                             "Допълнителна информация за декларация 1",
                                             "Начин на плащане"};

} // namespace

TInfoBar::TInfoBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pan_Info"));
    setFrameShape(QFrame::StyledPanel);

    pan_Info_Title = new QWidget(this);
    pan_Info_Title->setObjectName(QStringLiteral("pan_Info_Title"));
    lbl_Name = new QLabel(pan_Info_Title);
    lbl_Name->setObjectName(QStringLiteral("lbl_InfoName"));
    QFont bold = lbl_Name->font();
    bold.setBold(true);
    lbl_Name->setFont(bold);
    lbl_Page = new QLabel(pan_Info_Title);
    lbl_Page->setObjectName(QStringLiteral("lbl_InfoPage"));
    lbl_Page->setCursor(Qt::PointingHandCursor);
    lbl_Page->installEventFilter(this);

    m_viewMenu = new QMenu(this);
    m_viewMenu->setObjectName(QStringLiteral("pm_InfoPane"));
    for (int index = 0; index < ipCount; ++index) {
        QAction *action = m_viewMenu->addAction(PageCaption(index));
        action->setObjectName(QStringLiteral("mi_Info") + PageName(index));
        connect(action, &QAction::triggered, this, [this, index] { RunGuarded([this, index] { ShowPage(index); }); });
        m_pageActions << action;
    }
    // The certificates are listed on the page "Default".
    m_bolnListAction = m_viewMenu->addAction(QStringLiteral("Болнични листове"));
    m_bolnListAction->setObjectName(QStringLiteral("mi_InfoBolnList"));
    connect(m_bolnListAction, &QAction::triggered, this,
            [this] { RunGuarded([this] { ShowPage(ipDefault); }); });

    btn_View = new QToolButton(pan_Info_Title);
    btn_View->setObjectName(QStringLiteral("btn_InfoView"));
    btn_View->setText(QStringLiteral("Изглед"));
    btn_View->setAutoRaise(true);
    connect(btn_View, &QToolButton::clicked, this, [this] { popupMenu(); });

    auto makeButton = [this](const char *name, QStyle::StandardPixmap icon, const QString &hint) {
        auto *button = new QToolButton(pan_Info_Title);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoRaise(true);
        button->setIcon(style()->standardIcon(icon));
        button->setToolTip(hint);
        return button;
    };
    btn_Refresh = makeButton("btn_InfoRefresh", QStyle::SP_BrowserReload, QStringLiteral("Опресняване"));
    btn_Close = makeButton("btn_InfoClose", QStyle::SP_TitleBarShadeButton, QStringLiteral("Затваряне"));
    btn_Open = makeButton("btn_InfoOpen", QStyle::SP_TitleBarUnshadeButton, QStringLiteral("Отваряне"));
    // With a listener on refreshRequested the button only emits it and leaves the refresh to the
    // listener; otherwise the current page's own routine runs. ShowPage does not take this route:
    // it calls RefreshInfoPane directly.
    connect(btn_Refresh, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            if (isSignalConnected(QMetaMethod::fromSignal(&TInfoBar::refreshRequested)))
                emit refreshRequested();
            else
                RefreshInfoPane();
        });
    });
    connect(btn_Close, &QToolButton::clicked, this, [this] { RunGuarded([this] { CloseBar(); }); });
    connect(btn_Open, &QToolButton::clicked, this, [this] { RunGuarded([this] { OpenBar(); }); });

    auto *title = new QHBoxLayout(pan_Info_Title);
    title->setContentsMargins(4, 0, 2, 0);
    title->setSpacing(6);
    title->addWidget(lbl_Name);
    title->addWidget(lbl_Page);
    title->addWidget(btn_View);
    title->addStretch(1);
    title->addWidget(btn_Refresh);
    title->addWidget(btn_Close);
    title->addWidget(btn_Open);

    nb_InfoPane = new QStackedWidget(this);
    nb_InfoPane->setObjectName(QStringLiteral("nb_InfoPane"));
    for (int index = 0; index < ipCount; ++index) {
        auto *page = new QWidget(nb_InfoPane);
        page->setObjectName(PageName(index));
        nb_InfoPane->addWidget(page);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(pan_Info_Title);
    layout->addWidget(nb_InfoPane, 1);
    lbl_Page->setText(QStringLiteral("(") + PageCaption(ipDefault) + QStringLiteral(")"));
    // Must follow the creation of the layout, whose margins go into the closed height.
    showState();
}

TInfoBar::~TInfoBar() = default;

QString TInfoBar::PageName(int index)
{
    return index >= 0 && index < ipCount ? QString::fromLatin1(s_pageNames[index]) : QString();
}

QString TInfoBar::PageCaption(int index)
{
    return index >= 0 && index < ipCount ? QString::fromUtf8(s_pageCaptions[index]) : QString();
}

// Takes over the new page and deletes the one it replaces. The index must be that of an existing
// page, and page must not be the widget already there.
void TInfoBar::SetPageWidget(int index, QWidget *page)
{
    QWidget *old = nb_InfoPane->widget(index);
    const bool current = nb_InfoPane->currentIndex() == index;
    page->setObjectName(PageName(index));
    // When page 2 is current, the insert pushes the old widget to 3; its removal leaves the new
    // one at 2 but the stack showing 3, so the index is set back below.
    nb_InfoPane->insertWidget(index, page);
    nb_InfoPane->removeWidget(old);
    // removeWidget takes the widget out of the stack but leaves it alive.
    std::unique_ptr<QWidget> dropped(old);
    if (current)
        nb_InfoPane->setCurrentIndex(index);
}

QWidget *TInfoBar::PageWidget(int index) const
{
    return nb_InfoPane->widget(index);
}

// Routine n serves page n, and a shorter list leaves the later pages without a refresh. The bar
// goes back to the default page without emitting pageChanged.
void TInfoBar::CreateInfoPanes(const QList<std::function<void()>> &routines)
{
    m_infoPanes.clear();
    for (const std::function<void()> &routine : routines) {
        auto pane = std::make_unique<TInfoPane>();
        pane->SetRefresh(routine);
        m_infoPanes.push_back(std::move(pane));
    }
    nb_InfoPane->setCurrentIndex(ipDefault);
    lbl_Page->setText(QStringLiteral("(") + PageCaption(ipDefault) + QStringLiteral(")"));
}

void TInfoBar::FreeInfoPanes()
{
    m_infoPanes.clear();
}

void TInfoBar::RefreshInfoPane()
{
    const int index = nb_InfoPane->currentIndex();
    // Before CreateInfoPanes, after FreeInfoPanes or on a page past the last routine there is no
    // pane, and the call does nothing.
    if (index >= 0 && index < int(m_infoPanes.size()))
        m_infoPanes[size_t(index)]->Refresh();
}

int TInfoBar::ActivePage() const
{
    return nb_InfoPane->currentIndex();
}

// A number out of range is ignored before the bar is touched. Choosing the page already shown
// still refreshes it and emits pageChanged.
void TInfoBar::ShowPage(int index)
{
    if (index < 0 || index >= ipCount)
        return;
    if (!m_open)
        OpenBar();
    nb_InfoPane->setCurrentIndex(index);
    lbl_Page->setText(QStringLiteral("(") + PageCaption(index) + QStringLiteral(")"));
    // Reads the current index, so it must follow the switch; the signal comes last, when the
    // refresh has run.
    RefreshInfoPane();
    emit pageChanged(index);
}

void TInfoBar::CloseBar()
{
    // A second close throws, as a second open does in OpenBar. The two buttons do not lead there,
    // because showState hides the one that does not apply.
    if (!m_open)
        throw EQdException(QStringLiteral("Грешка в DEF_PAN_INFO_HEIGHT"));
    m_open = false;
    showState();
}

void TInfoBar::OpenBar()
{
    if (m_open)
        throw EQdException(QStringLiteral("pan_Info.Height <> pan_Info_Title.Height"));
    m_open = true;
    showState();
}

int TInfoBar::OpenHeight() const
{
    constexpr int designHeight = 135;
    constexpr int designFont = 13;
    // The height grows with the font but never falls below 135: a font height of 20 gives 135 * 20
    // / 13 = 207, while 10 gives 103 and so 135. Multiplying first matters, since 20 / 13 alone is
    // 1 in integers.
    return std::max(designHeight, designHeight * fontMetrics().height() / designFont);
}

// The name and the view button are left visible on a closed bar, so a page can still be chosen
// there and ShowPage opens the bar for it.
void TInfoBar::showState()
{
    nb_InfoPane->setVisible(m_open);
    btn_Close->setVisible(m_open);
    lbl_Page->setVisible(m_open);
    btn_Refresh->setVisible(m_open);
    btn_Open->setVisible(!m_open);
    if (m_open) {
        setFixedHeight(OpenHeight());
    } else {
        const QMargins margins = contentsMargins() + layout()->contentsMargins();
        setFixedHeight(pan_Info_Title->sizeHint().height() + margins.top() + margins.bottom());
    }
}

void TInfoBar::SetPersonName(const QString &name)
{
    lbl_Name->setText(name);
}

void TInfoBar::popupMenu()
{
    m_viewMenu->popup(btn_View->mapToGlobal(QPoint(0, btn_View->height())));
}

bool TInfoBar::eventFilter(QObject *watched, QEvent *event)
{
    // A left click on the page caption opens the same menu as the view button, but below the
    // label.
    if (watched == lbl_Page && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_viewMenu->popup(lbl_Page->mapToGlobal(QPoint(0, lbl_Page->height())));
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
