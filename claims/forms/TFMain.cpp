/*
 * Builds the main window with five pages, four of which enter records through an EntryTab, and
 * ties their buttons to the shared files, settings and exporter. Entry tabs are numbered from 1 to
 * 4 and kept at index minus one; page positions differ because the info page sits before the last
 * one. The constructor only builds; FormActivate opens the files and loads data after the first
 * show, and may ask for the employer's data. If that is refused, the window closes.
 */
#include "TFMain.h"

#include <array>

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ClaimsSettings.h"
#include "EQdException.h"
#include "IClaimsClock.h"
#include "RecordExport.h"
#include "RecordFiles.h"
#include "ExportFileDialog.h"
#include "ReportPreviewDialog.h"
#include "TFCompany.h"

// Kept outside any namespace, because Q_INIT_RESOURCE declares a global function. It registers the
// images before the constructor loads them.
static void initResources()
{
    Q_INIT_RESOURCE(claims_forms);
}

namespace {

// Position of the page that has no entry tab; shownTab gives 0 for it.
constexpr int InfoPageIndex = 3;

} // namespace

TFMain::TFMain(const QString &programFolder, const IClaimsClock &clock, QWidget *parent)
    : QMainWindow(parent), m_folder(programFolder), m_clock(clock),
      m_settings(std::make_unique<ClaimsSettings>(programFolder)),
      m_files(std::make_unique<RecordFiles>(programFolder)),
      m_export(std::make_unique<RecordExport>(programFolder, *m_files, *m_settings, clock))
{
    initResources();
    // Later code appends names directly: "C:/app" becomes "C:/app/", which gives "C:/app/Data" for
    // the data folder.
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
    setWindowTitle(Caption());
    for (int t = 1; t <= 4; ++t)
        m_tabs[size_t(t - 1)] = std::make_unique<EntryTab>(t, *m_files, *m_settings, m_clock);
    // The exporter calls back into this window when it has finished, so the window must still
    // exist then.
    m_export->setFinishedListener([this] { ExportFinished(); });

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *header = new QHBoxLayout;
    auto *emblem = new QLabel(central);
    emblem->setPixmap(QPixmap(QStringLiteral(":/claims/emblem.png")));
    header->addWidget(emblem);
    auto *institute = new QLabel(QStringLiteral("Фрецена"), central);
    QFont font = institute->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    institute->setFont(font);
    header->addWidget(institute, 1);
    m_animation = new QLabel(central);
    m_animation->setObjectName(QStringLiteral("animation"));
    m_animation->setPixmap(QPixmap(QStringLiteral(":/claims/fund.png")));
    m_animation->hide();
    header->addWidget(m_animation);
    layout->addLayout(header);

    m_pages = new QTabWidget(central);
    const QStringList captions = {
        QStringLiteral(".::: I-Опис болнични :::."),
        QStringLiteral(".:: II,III, V, VI - Опис заявления ::."),
        QStringLiteral(".:::  IV-Декларации за промяна на обстоятелствата :::."),
        QStringLiteral(".:: Info ::."),
        QStringLiteral(".:: IA,IIA,IIIA,IVA,VA,VIA-Допълнително представени :."),
    };
    const QStringList hints = {
        QStringLiteral("Болнични листове "),
        QStringLiteral("Молби-декларации за изплащане на парично обезщетение \r\nпри бременност и раждане за остатъка от 135 до 315 \r\nкалендарни дни "),
        QStringLiteral("Декларации за промяна на обстоятелствата \r\nза изплащане на парични обезщетения и/или \r\nпомощи от държавното обществено осигуряване "),
        QStringLiteral("Обща информация за \r\nданните в приложението"),
        QString(),
    };
    // Captions, hints and builders are matched by position, and shownTab and the page-change
    // handler depend on the same order. Moving a page means changing all of them.
    const std::array<QWidget *(TFMain::*)(), 5> builders = {&TFMain::buildCertificatesPage,
                                                            &TFMain::buildApplicationsPage,
                                                            &TFMain::buildDeclarationsPage, &TFMain::buildInfoPage,
                                                            &TFMain::buildAttachmentsPage};
    for (int index = 0; index < 5; ++index) {
        QWidget *page = (this->*builders[size_t(index)])();
        m_pages->addTab(page, captions[index]);
        m_pages->setTabToolTip(index, hints[index]);
    }
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);
    // Connected after the pages are added, so the selection of the first page during building does
    // not trigger it. The info page is filled anew at each visit and so reflects the current
    // records.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == InfoPageIndex)
            fillInfoPage();
        if (index == 4)
            restoreAttachmentType();
    });
    buildMenu();
    resize(900, 720);
    // These are the defaults; SetReportServices can replace them, and the owned dialogs remain
    // available to return to.
    m_ownChooser = std::make_unique<ExportFileDialog>(this);
    m_ownPreview = std::make_unique<ReportPreviewDialog>(this);
    m_chooser = m_ownChooser.get();
    m_preview = m_ownPreview.get();
}

// Defined here because deleting through the unique_ptr members needs their complete types.
TFMain::~TFMain() = default;

QString TFMain::Caption()
{
    return QStringLiteral("KELDAR  Dravimor  .:: 5.0  ::. ");
}

void TFMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_activated)
        return;
    // Set before the timer is started, so a second show cannot queue another activation. The zero
    // delay lets the window finish showing before a modal dialog may open.
    m_activated = true;
    // Once, after the first show; a dialog closing never runs it again.
    QTimer::singleShot(0, this, [this] {
        if (!FormActivate())
            close();
    });
}

// Returns false only when the employer dialog is not accepted. Files are opened first, then fields
// without records are cleared, and existing records are shown last, once the employer is known.
bool TFMain::FormActivate()
{
    for (auto &tab : m_tabs)
        tab->leaveNewMode();
    m_files->openAll();
    for (int t = 1; t <= 4; ++t)
        if (tab(t).isWithoutRecords())
            ClearEntryFields(t);
    applyFundVisibility();
    // mkpath also succeeds when the folder already exists, so the exception means that it could
    // not be created.
    if (!QDir().mkpath(m_folder + QStringLiteral("Data")))
        throw EQdException(QStringLiteral("Директория  \\Data  не може да бъде създадена !"));
    // Remembered before the first start date is written, since that write may itself create the
    // file and hide the fact that this is a first start.
    const bool exists = m_settings->FileExists();
    if (!exists)
        m_settings->WriteFirstStartDate(m_clock.today());
    // The dialog is opened unfilled, with no remembered identifier, so accepting it saves without
    // an export.
    if (!exists || m_settings->EmployerIdentifier().isEmpty()) {
        TFCompany dialog(*m_export, *m_settings, m_clock, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The dialog can change the fund flag, so the visibility set above may be out of date.
        applyFundVisibility();
    }
    for (int t = 1; t <= 4; ++t) {
        if (tab(t).isWithoutRecords())
            continue;
        ShowRecord(t);
        ShowExportStatus(t);
    }
    ShowAllCounters();
    return true;
}

// Without a fund the member field is emptied as well as hidden, so that no invisible text stays
// behind in it.
void TFMain::applyFundVisibility()
{
    const bool fund = m_settings->IsFund();
    m_animation->setVisible(fund);
    for (Page &p : m_page) {
        p.memberBlock->setVisible(fund);
        if (!fund)
            p.memberId->clear();
    }
}

// Turns a page position into an entry tab number: 0, 1 and 2 become 1, 2 and 3, while 4 stays 4.
// The result 0 means that no entry tab is shown, so it must not be used as a tab number.
int TFMain::shownTab() const
{
    switch (m_pages->currentIndex()) {
    case 0:
    case 1:
    case 2:
        return m_pages->currentIndex() + 1;
    case 4:
        return 4;
    default:
        return 0;
    }
}

// The handlers capture the tab number by value and not the local reference to the page. The group
// and the two pick buttons are tested first, because a page may lack them.
void TFMain::connectEntryPage(int tab)
{
    const Page &p = m_page[size_t(tab - 1)];
    if (p.kindGroup)
        connect(p.kindGroup, &QButtonGroup::idClicked, this, [this, tab] { onKindChanged(tab); });
    connect(p.newRecord, &QPushButton::clicked, this, [this, tab] { NewRecord(tab); });
    connect(p.first, &QPushButton::clicked, this, [this, tab] { Browse(tab, &EntryTab::first); });
    connect(p.previous, &QPushButton::clicked, this, [this, tab] { Browse(tab, &EntryTab::previous); });
    connect(p.next, &QPushButton::clicked, this, [this, tab] { Browse(tab, &EntryTab::next); });
    connect(p.last, &QPushButton::clicked, this, [this, tab] { Browse(tab, &EntryTab::last); });
    connect(p.save, &QPushButton::clicked, this, [this, tab] { Save(tab); });
    // "Изход" closes the window on pages 1 and 5 only.
    if (tab == 1 || tab == 4)
        connect(p.exit, &QPushButton::clicked, this, &QWidget::close);
    if (p.codesButton)
        connect(p.codesButton, &QPushButton::clicked, this, [this, tab] { PickCodes(tab); });
    if (p.bicButton)
        connect(p.bicButton, &QPushButton::clicked, this, [this, tab] { PickBank(tab); });
}

// Tab 4 adapts its fields to the chosen kind; any other tab with a kind group only updates a hint.
void TFMain::onKindChanged(int tab)
{
    if (tab == 4)
        showAttachmentKindFields();
    else
        showApplicationKindHint();
}

bool TFMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only focus moving to another control of the window counts as leaving the
        // field, not a box or dialog becoming active.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Without this test, a message box opened while a field has focus would start the fill or
        // padding again.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int t = 1; t <= 4; ++t) {
                const Page &p = m_page[size_t(t - 1)];
                // Tab 4 is left out: leaving its field does not look up the person.
                if (watched == p.egn && t != 4)
                    FillPersonByEgn(t);
                else if (watched == p.number)
                    PadCertificateNumber(t);
            }
        }
    }
    // The event is passed on, so the field still does its own focus handling.
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::EmployerData()
{
    TFCompany::ExecuteFromMenu(*m_export, *m_settings, m_clock, this);
    // Applied whether or not the dialog was accepted; after a cancel it sets the same state again.
    applyFundVisibility();
}

// Marks all pages at once, not only the one on view.
void TFMain::ExportFinished()
{
    for (Page &p : m_page)
        p.status->setText(QStringLiteral("Експортиран"));
}

// A null argument selects the window's own dialog again. Objects passed in are kept as plain
// pointers and not owned, so they must live as long as the window uses them.
void TFMain::SetReportServices(IExportFileChooser *chooser, IReportPreview *preview)
{
    m_chooser = chooser ? chooser : m_ownChooser.get();
    m_preview = preview ? preview : m_ownPreview.get();
}
