#pragma once

#include <array>
#include <memory>

#include <QMainWindow>
#include <QStringList>

#include "EntryTab.h"
#include "RecordEntry.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ClaimsSettings;
class IExportFileChooser;
class IReportPreview;
class IClaimsClock;
class RecordExport;
class RecordFiles;

// The claims program's one window: four entry tabs over the record files, the
// information page and the menu of the export, the settings dialogs and the about
// box. The work of a tab lives in EntryTab; the window binds the fields. Its sources:
// TFMain.cpp (the window and its start), TFMainMenu.cpp (the menu and the printed
// documents), TFMainRecords.cpp (the record commands of every entry tab), one source
// per page (TFMainCertificates, TFMainApplications, TFMainDeclarations,
// TFMainAttachments, TFMainInfo).
class TFMain : public QMainWindow
{
    Q_OBJECT
public:
    TFMain(const QString &programFolder, const IClaimsClock &clock, QWidget *parent = nullptr);
    ~TFMain() override;

    static QString Caption();

    // The activation work, queued once after the window is first shown. False when
    // the employer data were refused (the window then closes).
    bool FormActivate();

    // The fields of one entry tab; absent fields are null.
    struct Page {
        QWidget *widget = nullptr;
        QLineEdit *number = nullptr, *series = nullptr, *year = nullptr;
        QLabel *numberLabel = nullptr, *seriesLabel = nullptr, *yearLabel = nullptr;
        std::array<QLineEdit *, 3> leave{}, back{};
        QLineEdit *count = nullptr, *codes = nullptr;
        QPushButton *codesButton = nullptr;
        QRadioButton *egnKind = nullptr, *lnchKind = nullptr;
        QLineEdit *egn = nullptr, *firstName = nullptr, *middleName = nullptr, *familyName = nullptr;
        QWidget *memberBlock = nullptr;
        QLineEdit *memberId = nullptr;
        QRadioButton *memberBulstat = nullptr, *memberEgn = nullptr, *memberLnch = nullptr;
        QRadioButton *accountDeclare = nullptr, *accountHas = nullptr;
        QLineEdit *iban = nullptr, *bic = nullptr;
        QPushButton *bicButton = nullptr;
        QButtonGroup *kindGroup = nullptr; // page 2 benefit kind, page 5 type
        QLabel *status = nullptr, *position = nullptr, *records = nullptr, *total = nullptr;
        QPushButton *newRecord = nullptr, *first = nullptr, *previous = nullptr, *next = nullptr,
                    *last = nullptr, *save = nullptr, *exit = nullptr;
    };

    QTabWidget *pages() const { return m_pages; }
    const Page &page(int tab) const { return m_page[size_t(tab - 1)]; }
    EntryTab &tab(int tab) { return *m_tabs[size_t(tab - 1)]; }
    QLabel *infoLabel(int row) const { return m_info[size_t(row)]; }

    // The commands, as the buttons and the menu call them.
    void ClearEntryFields(int tab);
    void NewRecord(int tab);
    void MenuNewRecord();
    void Save(int tab);
    void DeleteRecord();
    void Browse(int tab, void (EntryTab::*command)());
    void FillPersonByEgn(int tab);
    void PadCertificateNumber(int tab);
    void ShowExportStatus(int tab);
    void ShowRecordCounts(int tab);
    void ShowAllCounters();
    void ShowRecord(int tab);
    void EmployerData();
    // The code and bank pickers of an entry tab; they write into its fields.
    void PickCodes(int tab);
    void PickBank(int tab);
    // "Печат на придружително писмо".
    void N12Click();
    // "Справка - опис на документите (не се предоставят в ФРЦ)".
    void OpisTest1Click();

    // The file chooser and the report preview of the print commands (the program's
    // dialogs unless replaced).
    void SetReportServices(IExportFileChooser *chooser, IReportPreview *preview);
    void ExportFinished();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    // The pages of the tabs, in the order of the tabs.
    QWidget *buildCertificatesPage();  // tab 1: sick-leave certificates
    QWidget *buildApplicationsPage();  // tab 2: applications for benefits
    QWidget *buildDeclarationsPage();  // tab 3: declarations of changed circumstances
    QWidget *buildInfoPage();
    QWidget *buildAttachmentsPage();   // tab 4: attachments presented later
    // The buttons of an entry tab's page run the window's commands for the tab.
    void connectEntryPage(int tab);
    void fillInfoPage();
    void applyFundVisibility();
    void onKindChanged(int tab);
    // The tab's tooltip names the benefit kind chosen.
    void showApplicationKindHint();
    // The certificate's number, series and year show only for an attachment to a
    // certificate.
    void showAttachmentKindFields();
    // The attachment record under construction keeps its type when its tab is shown again.
    void restoreAttachmentType();
    RecordEntry entryOf(int tab) const;
    void putBack(int tab, const RecordEntry &entry);
    int shownTab() const;

    QString m_folder;
    const IClaimsClock &m_clock;
    std::unique_ptr<ClaimsSettings> m_settings;
    std::unique_ptr<RecordFiles> m_files;
    std::unique_ptr<RecordExport> m_export;
    std::array<std::unique_ptr<EntryTab>, 4> m_tabs;
    std::array<Page, 4> m_page;
    std::array<QLabel *, 9> m_info{};
    QTabWidget *m_pages = nullptr;
    QLabel *m_animation = nullptr;
    bool m_activated = false;
    // Field9 of the attachment record under construction, and the codes of the types.
    QString m_attachmentType;
    const QStringList m_attachmentTypes = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                           QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("7")};
    std::unique_ptr<IExportFileChooser> m_ownChooser;
    std::unique_ptr<IReportPreview> m_ownPreview;
    IExportFileChooser *m_chooser = nullptr;
    IReportPreview *m_preview = nullptr;
};
