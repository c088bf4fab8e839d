/*
 * Shows the updater's main window and acts as the view of a run, which the update button starts
 * and which executes inside that button's handler. Events are processed while it runs, so clicks,
 * keys and close requests arrive in the middle of it; a non-null m_updater marks this state, and
 * the handlers test it before they act. Cancel and close then only ask the updater to stop, and
 * the button's handler restores the controls, reports a failure and performs a postponed close.
 * The settings are read from the ini file into members at the start and after the settings dialog
 * is saved, and are handed to each new updater.
 */
#include "TMainForm.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "ErrorLog.h"
#include "QdFiles.h"
#include "TConfigForm.h"
#include "TMarqueeProgressBar.h"
#include "TQdUpdateConfig.h"
#include "TUpdateBgMode.h"
#include "TWebUpdater.h"
#include "UpdateRoutines.h"

namespace QdUpdate {

namespace {

const QString IntroText = QStringLiteral(
    "Чрез тази програма Вие можете да се сдобиете с \r\nпоследната и най-актуална версия на програмния "
    "\r\nпродукт, който използвате. За това Ви е нужна \r\nИнтернет връзка.\r\n\r\nЗа да започнете, натиснете "
    "бутона \"АКТУАЛИЗАЦИЯ\" и\r\nизчакайте известно време (ако имате бавна Интернет \r\nвръзка, "
    "актуализацията може да отнеме доста време). \r\n\r\nАко не желаете да актуализирате, натиснете "
    "\"Изход\".");

const QString ExitText = QStringLiteral("Изход");
const QString CancelText = QStringLiteral("Отказ");

// The bar takes int while sizes are 64-bit: 3000000000 becomes 2147483647, and a negative value
// becomes 0.
int clampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

// Ctrl alone (the keypad flag aside) with the K key, whatever the keyboard layout
// gives for it (the Latin letter, "К" of the phonetic and "Н" of the standard
// Bulgarian layout, or the key's own scan code under X11), or with the keypad plus.
bool isSettingsKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ControlModifier)
        return false;
    const int key = event->key();
    // The keypad flag, masked out above, is read from the event again here, so Ctrl with the plus
    // of the main key block does not count.
    if (key == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier))
        return true;
    return key == Qt::Key_K || key == 0x041A || key == 0x043A || key == 0x041D || key == 0x043D
        || event->nativeScanCode() == 45;
}

// The window's picture: a circular arrow on a blue tile.
QPixmap panelPicture()
{
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x5f, 0x9e));
    painter.drawRoundedRect(QRectF(4, 4, 88, 88), 14, 14);
    QPen pen(Qt::white, 8, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // QPainter counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc starts at 100 degrees and spans 290, which leaves a gap of 70; the triangle below sits
    // at its start, near the top of the circle.
    painter.drawArc(QRectF(24, 24, 48, 48), 100 * 16, 290 * 16);
    QPainterPath head;
    head.moveTo(44, 12);
    head.lineTo(60, 24);
    head.lineTo(44, 34);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(head);
    return pixmap;
}

} // namespace

// Both folders get a final separator here, because file names are appended to them directly
// elsewhere in the class. The setup callback may be empty.
TMainForm::TMainForm(const QString &programDir, const QString &statusFolder, UpdaterSetup setup, QWidget *parent)
    : QWidget(parent), m_programDir(AddTrailingBackslash(programDir)),
      m_statusFolder(AddTrailingBackslash(statusFolder)), m_setup(std::move(setup))
{
    setWindowTitle(Caption());

    auto *outer = new QHBoxLayout(this);
    outer->addWidget(buildLeftPanel());

    auto *right = new QVBoxLayout;
    outer->addLayout(right, 1);
    // remove changes the string it is called on, so it works on a copy of the constant.
    Label1 = new QLabel(QString(IntroText).remove(QLatin1Char('\r')), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    right->addWidget(Label1);

    m_bevel = new QFrame(this);
    m_bevel->setFrameShape(QFrame::StyledPanel);
    m_bevel->setFrameShadow(QFrame::Sunken);
    auto *area = new QVBoxLayout(m_bevel);
    area->setContentsMargins(2, 2, 2, 2);
    UpdateList = new QListWidget(m_bevel);
    UpdateList->setObjectName(QStringLiteral("UpdateList"));
    UpdateList->hide();
    area->addWidget(UpdateList);
    memo_readme = new QPlainTextEdit(m_bevel);
    memo_readme->setObjectName(QStringLiteral("memo_readme"));
    memo_readme->setReadOnly(true);
    memo_readme->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_readme->hide();
    area->addWidget(memo_readme);
    right->addWidget(m_bevel, 1);

    lbl_Status = new QLabel(QStringLiteral("Моля изчакайте проверката..."), this);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    lbl_Status->hide();
    lbl_Speed = new QLabel(this);
    lbl_Speed->setObjectName(QStringLiteral("lbl_Speed"));
    lbl_Speed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(lbl_Status, 1);
    statusRow->addWidget(lbl_Speed);
    right->addLayout(statusRow);

    ProgressBar = new TMarqueeProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->SetAnimationSpeed(60);
    ProgressBar->hide();
    right->addWidget(ProgressBar);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btn_Update = new QPushButton(QStringLiteral("АКТУАЛИЗАЦИЯ"), this);
    btn_Update->setObjectName(QStringLiteral("btn_Update"));
    btn_Update->setDefault(true);
    btn_Exit = new QPushButton(ExitText, this);
    btn_Exit->setObjectName(QStringLiteral("btn_Exit"));
    buttons->addWidget(btn_Update);
    buttons->addWidget(btn_Exit);
    right->addLayout(buttons);

    connect(btn_Update, &QPushButton::clicked, this, &TMainForm::btn_UpdateClick);
    connect(btn_Exit, &QPushButton::clicked, this, &TMainForm::btn_ExitClick);
    connect(UpdateList, &QListWidget::itemChanged, this, &TMainForm::UpdateListClickCheck);

    // The window sees every key before its controls.
    qApp->installEventFilter(this);

    // The size is fixed before the move, since the centring uses the window's own rectangle.
    setFixedSize(660, 400);
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    LoadUpdaterConfig();
}

TMainForm::~TMainForm()
{
    // The application object outlives the window, so the filter is taken off before the window's
    // members go.
    qApp->removeEventFilter(this);
}

QWidget *TMainForm::buildLeftPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("LeftPanel"));
    panel->setFixedWidth(170);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(panel);
    auto *picture = new QLabel(panel);
    picture->setPixmap(panelPicture());
    picture->setAlignment(Qt::AlignHCenter);
    layout->addWidget(picture);
    const QString contacts = QStringLiteral(QD_UPDATER_CONTACT_LINES);
    if (!contacts.isEmpty()) {
        // Each "|" in the contact text starts a new line: "a|b" is shown as two lines.
        auto *lines = new QLabel(contacts.split(QLatin1Char('|')).join(QLatin1Char('\n')), panel);
        lines->setObjectName(QStringLiteral("lbl_Contacts"));
        lines->setWordWrap(true);
        layout->addWidget(lines);
    }
    const QString web = QStringLiteral(QD_UPDATER_WEB_ADDRESS);
    if (!web.isEmpty()) {
        // One arg call fills both places of %1, the link's target and its visible text. The
        // address is escaped because the label is read as rich text.
        auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(web.toHtmlEscaped()), panel);
        link->setObjectName(QStringLiteral("lbl_Web"));
        link->setTextFormat(Qt::RichText);
        link->setWordWrap(true);
        connect(link, &QLabel::linkActivated, this, [](const QString &url) { QDesktopServices::openUrl(QUrl(url)); });
        layout->addWidget(link);
    }
    layout->addStretch();
    return panel;
}

QString TMainForm::iniPath() const
{
    return m_programDir + TQdUpdateConfig::IniFileName();
}

// Copies the settings into members, so a run uses the values of the last load rather than reading
// the file itself.
void TMainForm::LoadUpdaterConfig()
{
    TConfigRec config;
    TQdUpdateConfig::Load(iniPath(), config);
    m_listName = config.listName;
    m_customUrl = config.customUrl;
    m_proxyServer = config.proxyServer;
    m_proxyPort = config.proxyPort;
}

void TMainForm::WriteNoNewStatus()
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a reader of the
    // status never meets a half-written file.
    QSaveFile status(m_statusFolder + TUpdateBgMode::StatusFileName());
    if (status.open(QIODevice::WriteOnly)) {
        status.write("no_new\n");
        status.commit();
    }
}

void TMainForm::showEvent(QShowEvent *event)
{
    // A window can be shown more than once; the flag keeps the version lookup to the first time.
    if (!m_captionSet) {
        m_captionSet = true;
        setWindowTitle(Caption() + QStringLiteral("  (вер. ")
                       + FileVersionText(QCoreApplication::applicationFilePath(), false) + QLatin1Char(')'));
    }
    QWidget::showEvent(event);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (m_updater) {
        // Closing during a run cancels it; the window closes once the run has unwound.
        m_closeRequested = true;
        // The updater must not be destroyed here: its RunUpdate may still be on the call stack
        // below this event. Ignoring the event keeps the window alive until btn_UpdateClick has
        // finished and calls close again.
        m_updater->Cancel();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application and sees the events of all its objects, so the target is
    // narrowed to widgets of this window. isAncestorOf is false for a widget in another window,
    // which leaves keys typed in the settings dialog alone.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if ((widget == this || isAncestorOf(widget)) && isSettingsKey(static_cast<QKeyEvent *>(event))) {
            if (!m_updater)
                showConfigForm();
            // The key is consumed during a run as well, when the dialog is not opened, so that it
            // does not reach the focused control.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::showConfigForm()
{
    // The dialog edits the file, not the members, so they are reloaded once it has been accepted.
    TConfigForm dialog(iniPath(), this);
    if (dialog.exec() == QDialog::Accepted)
        LoadUpdaterConfig();
}

void TMainForm::btn_UpdateClick()
{
    // Events are processed during a run, so this handler could be entered again; a second updater
    // would replace the one at work.
    if (m_updater)
        return;
    memo_readme->hide();
    // The updater is created before the first processEvents, so a click or close handled there
    // already finds a run in progress.
    m_updater = std::make_unique<TWebUpdater>();
    lbl_Status->setText(QStringLiteral("Проверка за нова версия..."));
    lbl_Status->show();
    ProgressBar->SetActive(true);
    ProgressBar->show();
    QCoreApplication::processEvents();
    btn_Exit->setText(CancelText);
    btn_Update->setEnabled(false);

    // The exception is kept until the controls are restored, so success and failure share one
    // clean-up path.
    std::exception_ptr failure;
    try {
        m_updater->SetProgramDir(m_programDir);
        m_updater->SetListName(m_listName);
        m_updater->SetCustomUrl(m_customUrl);
        m_updater->SetProxyServer(m_proxyServer);
        m_updater->SetProxyPort(m_proxyPort);
        // The callback comes after the stored settings and can therefore override them.
        if (m_setup)
            m_setup(*m_updater);
        // The window passes itself as the view: the run reports through the set... methods and the
        // file list methods below.
        m_updater->RunUpdate(this);
        btn_Exit->setDefault(true);
        // Only a folder known to be up to date is reported so.
        if (m_updater->UpdateSucceeded() || m_updater->DownloadList().Count() == 0)
            WriteNoNewStatus();
    } catch (...) {
        failure = std::current_exception();
    }
    btn_Exit->setText(ExitText);
    // From here on the window counts as idle, so the exit button closes it again and closeEvent no
    // longer holds it back.
    m_updater.reset();
    lbl_Status->hide();
    ProgressBar->SetActive(false);
    ProgressBar->hide();
    UpdateList->hide();
    lbl_Speed->clear();
    btn_Update->setEnabled(true);
    if (failure) {
        // The message goes into the window's box first; the general handler then gets the same
        // exception.
        logFailure(failure);
        HandleApplicationException(failure, QDateTime::currentDateTime(), ErrorLogMode::None);
    }
    // Carries out the close that closeEvent postponed; with m_updater reset, the event is now
    // passed on.
    if (m_closeRequested)
        close();
}

void TMainForm::logFailure(std::exception_ptr failure)
{
    QString className;
    QString message;
    // An exception that cannot be described leaves the box and its flag as they were.
    if (!DescribeException(failure, className, message))
        return;
    // The log box is the readme's place: a failed run has no readme.
    if (!m_memoHoldsLog)
        memo_readme->clear();
    // While the flag is set, further failures are appended, so two failed runs in a row leave two
    // entries. The first one clears a readme that was shown before.
    m_memoHoldsLog = true;
    memo_readme->appendPlainText(DateTimeStampText(QDateTime::currentDateTime()) + QLatin1Char('\n')
                                 + message.remove(QLatin1Char('\r')).trimmed() + QLatin1Char('\n'));
    memo_readme->show();
}

void TMainForm::btn_ExitClick()
{
    // One button serves both roles, matching its caption: it cancels during a run and closes the
    // window otherwise.
    if (m_updater)
        m_updater->Cancel();
    else
        close();
}

void TMainForm::UpdateListClickCheck(QListWidgetItem *item)
{
    // itemChanged is emitted for the program's ticks too; tickFile sets this flag so that they are
    // not undone.
    if (m_programTicks)
        return;
    // Only the program ticks the files: a tick the user toggles goes back at once.
    const QSignalBlocker blocker(UpdateList);
    // Setting the state would emit itemChanged and enter this handler again, flipping the tick
    // without end, if the list's signals were not blocked.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// The window offers every part of the view, so the answer does not depend on the argument.
bool TMainForm::has(Part) const
{
    return true;
}

void TMainForm::setStatusText(const QString &text)
{
    lbl_Status->setText(text);
}

void TMainForm::setStatusVisible(bool visible)
{
    lbl_Status->setVisible(visible);
}

void TMainForm::setBarMarquee(bool on)
{
    ProgressBar->SetActive(on);
}

void TMainForm::setBarMaximum(qint64 maximum)
{
    ProgressBar->SetBarMaximum(clampToInt(maximum));
}

void TMainForm::setBarPosition(qint64 position)
{
    ProgressBar->SetBarPosition(clampToInt(position));
}

void TMainForm::setBarVisible(bool visible)
{
    ProgressBar->setVisible(visible);
}

void TMainForm::clearFiles()
{
    UpdateList->clear();
}

void TMainForm::addFile(const QString &text)
{
    // The item is in the list, which owns it, as soon as it is constructed. Without the blocker,
    // setting its first state would reach UpdateListClickCheck, which would turn the unticked box
    // into a ticked one.
    const QSignalBlocker blocker(UpdateList);
    auto *item = new QListWidgetItem(text, UpdateList);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

void TMainForm::selectFile(int index)
{
    UpdateList->setCurrentRow(index);
}

void TMainForm::tickFile(int index)
{
    // item returns null for an index outside the list, and such a call does nothing.
    if (QListWidgetItem *item = UpdateList->item(index)) {
        // The handler runs inside setCheckState, so the flag needs to be set only around that
        // call.
        m_programTicks = true;
        item->setCheckState(Qt::Checked);
        m_programTicks = false;
    }
}

void TMainForm::setFilesVisible(bool visible)
{
    UpdateList->setVisible(visible);
}

void TMainForm::setReadmeText(const QString &text)
{
    memo_readme->setPlainText(text);
    // The box holds a readme now, so the next failure clears it instead of appending to it.
    m_memoHoldsLog = false;
}

void TMainForm::setReadmeVisible(bool visible)
{
    memo_readme->setVisible(visible);
}

void TMainForm::setSpeedText(const QString &text)
{
    lbl_Speed->setText(text);
}

void TMainForm::processEvents()
{
    // This is how clicks on the cancel button and close requests get through during a run; any
    // handler of the window may execute inside this call.
    QCoreApplication::processEvents();
}

} // namespace QdUpdate
