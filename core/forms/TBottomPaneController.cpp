/*
 * Shows one borrowed form at a time in the lower part of a splitter, under a title strip with a
 * close button. DockForm first empties the pane, then moves the form into the dock, watches its
 * events and makes room for it. The close button, the form's own Close event and HidePane all end
 * in hidePane, which returns the form to its former parent and reports that the pane was hidden.
 */
#include "TBottomPaneController.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TBottomPaneController::TBottomPaneController(QSplitter *splitter) : QObject(splitter), m_splitter(splitter)
{
    pan_Size = new QFrame(splitter);
    pan_Size->setObjectName(QStringLiteral("pan_Size"));
    pan_Size->setFrameShape(QFrame::StyledPanel);
    pan_Title = new QFrame(pan_Size);
    pan_Title->setObjectName(QStringLiteral("pan_Title"));
    // A plain child frame does not paint its own background; without auto-fill the highlight
    // colour set below would not show.
    pan_Title->setAutoFillBackground(true);
    QPalette titleColours = pan_Title->palette();
    titleColours.setColor(QPalette::Window, titleColours.color(QPalette::Highlight));
    titleColours.setColor(QPalette::WindowText, titleColours.color(QPalette::HighlightedText));
    pan_Title->setPalette(titleColours);
    lbl_Title = new QLabel(pan_Title);
    lbl_Title->setObjectName(QStringLiteral("lbl_Title"));
    QFont bold = lbl_Title->font();
    bold.setBold(true);
    lbl_Title->setFont(bold);
    btn_Close = new QToolButton(pan_Title);
    btn_Close->setObjectName(QStringLiteral("btn_ClosePane"));
    btn_Close->setAutoRaise(true);
    btn_Close->setIcon(btn_Close->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    btn_Close->setToolTip(QStringLiteral("Затваряне"));
    auto *title = new QHBoxLayout(pan_Title);
    title->setContentsMargins(4, 1, 1, 1);
    title->addWidget(lbl_Title, 1);
    title->addWidget(btn_Close);
    pan_Dock = new QWidget(pan_Size);
    pan_Dock->setObjectName(QStringLiteral("pan_Dock"));
    auto *dock = new QVBoxLayout(pan_Dock);
    dock->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(pan_Size);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(pan_Title);
    layout->addWidget(pan_Dock, 1);
    m_splitter->addWidget(pan_Size);
    // Index 0 is the grid only when the grid was in the splitter before this constructor ran. The
    // user can then collapse the pane but not the grid.
    m_splitter->setCollapsible(0, false);
    pan_Size->hide();
    connect(btn_Close, &QToolButton::clicked, this, &TBottomPaneController::HidePane);
}

TBottomPaneController::~TBottomPaneController()
{
    if (m_form)
        m_form->removeEventFilter(this);
}

void TBottomPaneController::DockForm(QWidget *form)
{
    // The form docked before leaves without a report: the pane stays in use.
    hidePane(form == nullptr);
    if (!form)
        return;
    m_form = form;
    // Noted before setParent replaces it, because hidePane needs it to give the form back.
    m_formParent = form->parentWidget();
    form->setParent(pan_Dock);
    form->setWindowFlags(Qt::Widget);
    pan_Dock->layout()->addWidget(form);
    lbl_Title->setText(form->windowTitle());
    form->installEventFilter(this);
    form->show();
    pan_Size->show();
    m_shown = true;
    // A collapsed pane (or one never shown) opens at the form's own height.
    const int index = m_splitter->indexOf(pan_Size);
    QList<int> sizes = m_splitter->sizes();
    // With a title hint of 20 and a form hint of 150, a pane lower than 24 is opened at 174; out
    // of a total of 600 the first part then gets 426. A pane already at 24 or more keeps the
    // height the user gave it, and a total of 174 or less leaves the sizes alone.
    if (index >= 0 && index < sizes.size() && sizes.at(index) < pan_Title->sizeHint().height() + 4) {
        const int wanted = pan_Title->sizeHint().height() + form->sizeHint().height() + 4;
        int total = 0;
        for (int size : sizes)
            total += size;
        if (total > wanted) {
            sizes[index] = wanted;
            sizes[0] = total - wanted;
            m_splitter->setSizes(sizes);
        }
    }
}

void TBottomPaneController::HidePane()
{
    hidePane(true);
}

void TBottomPaneController::hidePane(bool report)
{
    const bool wasShown = m_shown;
    pan_Size->hide();
    if (QWidget *form = m_form) {
        // Cleared before close(), so that the Close event sent by that call no longer matches the
        // docked form in eventFilter.
        m_form = nullptr;
        form->removeEventFilter(this);
        form->close();
        pan_Dock->layout()->removeWidget(form);
        // Given back to the window that made it, hidden.
        if (m_formParent)
            form->setParent(m_formParent);
        form->hide();
    }
    m_shown = false;
    // Hiding a pane that is not in use emits nothing, so a second HidePane in a row stays silent.
    if (wasShown && report)
        emit paneHidden();
}

bool TBottomPaneController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::Close) {
        // Runs once: the filter is removed before the form is closed again.
        HidePane();
        // False lets the event go on to the form, whose own close handling still runs.
        return false;
    }
    return QObject::eventFilter(watched, event);
}
