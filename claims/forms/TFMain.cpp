#include "TFMain.h"

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ClaimsSettings.h"
#include "ClaimsValidation.h"
#include "EQdException.h"
#include "IClaimsClock.h"
#include "MessageSink.h"
#include "RecordExport.h"
#include "RecordFile.h"
#include "RecordFiles.h"
#include "StoredIdentifier.h"
#include "AccompanyingLetter.h"
#include "AttachmentCodes.h"
#include "ExportFileDialog.h"
#include "Inventories.h"
#include "ReportPreviewDialog.h"
#include "TFDate1.h"
#include "TFAbout.h"
#include "TFBIC.h"
#include "TFCode.h"
#include "TFBearer.h"
#include "TFCompany.h"
#include "TfrmNos.h"

static void initResources()
{
    Q_INIT_RESOURCE(claims_forms);
}

namespace {

constexpr int InfoPageIndex = 3;

int pageIndexOf(int tab)
{
    return tab <= 3 ? tab - 1 : 4;
}

// Typing stops at the length; text the program puts in is never cut.
QLineEdit *limitedEdit(int length, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^.{0,%1}$").arg(length)), edit));
    const int width = edit->fontMetrics().horizontalAdvance(QString(length + 2, QLatin1Char('0')));
    if (length <= 4)
        edit->setMaximumWidth(width);
    else
        edit->setMinimumWidth(width);
    return edit;
}

void setText(QLineEdit *edit, const QString &text)
{
    if (edit)
        edit->setText(text);
}

QString textOf(const QLineEdit *edit)
{
    return edit ? edit->text() : QString();
}

void setColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QButtonGroup *radioGroup(const QStringList &captions, QBoxLayout *layout, QWidget *parent)
{
    auto *group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], parent);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    group->button(0)->setChecked(true);
    return group;
}

} // namespace

TFMain::TFMain(const QString &programFolder, const IClaimsClock &clock, QWidget *parent)
    : QMainWindow(parent), m_folder(programFolder), m_clock(clock),
      m_settings(std::make_unique<ClaimsSettings>(programFolder)),
      m_files(std::make_unique<RecordFiles>(programFolder)),
      m_export(std::make_unique<RecordExport>(programFolder, *m_files, *m_settings, clock))
{
    initResources();
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
    setWindowTitle(Caption());
    for (int t = 1; t <= 4; ++t)
        m_tabs[size_t(t - 1)] = std::make_unique<EntryTab>(t, *m_files, *m_settings, m_clock);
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
    for (int index = 0; index < 5; ++index) {
        QWidget *page = index == InfoPageIndex ? buildInfoPage() : buildEntryPage(index < 3 ? index + 1 : 4);
        m_pages->addTab(page, captions[index]);
        m_pages->setTabToolTip(index, hints[index]);
    }
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == InfoPageIndex)
            fillInfoPage();
        // The attachment record under construction keeps its type.
        const int type = m_attachmentTypes.indexOf(m_attachmentType);
        if (index == 4 && type >= 0) {
            m_page[3].kindGroup->button(type)->setChecked(true);
            onKindChanged(4);
        }
    });
    buildMenu();
    resize(900, 720);
    m_ownChooser = std::make_unique<ExportFileDialog>(this);
    m_ownPreview = std::make_unique<ReportPreviewDialog>(this);
    m_chooser = m_ownChooser.get();
    m_preview = m_ownPreview.get();
}

TFMain::~TFMain() = default;

QString TFMain::Caption()
{
    return QStringLiteral("KELDAR  Dravimor  .:: 5.0  ::. ");
}

void TFMain::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("Файл"));
    connect(file->addAction(QStringLiteral("Експорт на данни")), &QAction::triggered, this,
            [this] { m_export->ExportRecords(); });
    connect(file->addAction(QStringLiteral("Изход")), &QAction::triggered, this, &QWidget::close);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("Редакция"));
    connect(edit->addAction(QStringLiteral("Нов запис")), &QAction::triggered, this,
            [this] { MenuNewRecord(); });
    connect(edit->addAction(QStringLiteral("Изтриване на запис")), &QAction::triggered, this,
            [this] { DeleteRecord(); });
    connect(edit->addAction(QStringLiteral("Данни на работодателя")), &QAction::triggered, this,
            [this] { EmployerData(); });
    connect(edit->addAction(QStringLiteral("Данни за приносителя")), &QAction::triggered, this,
            [this] {
                TFBearer dialog(*m_settings, m_clock, this);
                dialog.exec();
            });
    connect(edit->addAction(QStringLiteral("Избор на устройство")), &QAction::triggered, this,
            [this] {
                TfrmNos dialog(*m_settings, this);
                dialog.exec();
            });
    QMenu *print = menuBar()->addMenu(QStringLiteral("Печат"));
    QAction *letter = print->addAction(QStringLiteral("Печат на придружително писмо"));
    letter->setObjectName(QStringLiteral("N12"));
    connect(letter, &QAction::triggered, this, [this] { N12Click(); });
    QAction *inventories = print->addAction(QStringLiteral("Справка - опис на документите (не се предоставят в ФРЦ)"));
    inventories->setObjectName(QStringLiteral("OpisTest1"));
    connect(inventories, &QAction::triggered, this, [this] { OpisTest1Click(); });
    QMenu *help = menuBar()->addMenu(QStringLiteral("Помощ"));
    connect(help->addAction(QStringLiteral("За нас")), &QAction::triggered, this, [this] {
        TFAbout about(this);
        about.exec();
    });
}

QWidget *TFMain::buildEntryPage(int tab)
{
    Page &p = m_page[size_t(tab - 1)];
    auto *page = new QWidget;
    p.widget = page;
    auto *grid = new QGridLayout(page);
    int row = 0;

    p.newRecord = new QPushButton(QStringLiteral("нов запис"), page);
    grid->addWidget(p.newRecord, row++, 0);

    if (tab == 2 || tab == 4) {
        auto *box = new QGroupBox(tab == 2 ? QStringLiteral("ТИП  ПАРИЧНО ОБЕЗЩЕТЕНИЕ")
                                           : QStringLiteral("Тип на основния документ към който се отнася прил."),
                                  page);
        auto *kinds = new QVBoxLayout(box);
        const QStringList items = tab == 2
            ? QStringList{QStringLiteral("II-   при бременност и раждане ; "),
                          QStringLiteral("III-  за отглеждане на малко дете ;"),
                          QStringLiteral("V-   при раждане на дете до 15 календарни дни ;"),
                          QStringLiteral("VI-  при раждане на дете след навършване 6м.  до 410 к.д.")}
            : QStringList{QStringLiteral("Болнични"),
                          QStringLiteral("Парично обезщетение при бременност и раждане "),
                          QStringLiteral("Парично обезщетение за отглеждане на малко дете"),
                          QStringLiteral("Декларация за смяна на обстоятелствата"),
                          QStringLiteral("Парично обезщетение за  раждане на дете до 15 к.д. VA"),
                          QStringLiteral("Парично обезщетение след навършване 6м. до 410 к.д. VIA")};
        p.kindGroup = radioGroup(items, kinds, box);
        connect(p.kindGroup, &QButtonGroup::idClicked, this, [this, tab] { onKindChanged(tab); });
        grid->addWidget(box, row++, 0, 1, 4);
    }

    if (tab == 1 || tab == 4) {
        auto *line = new QHBoxLayout;
        p.numberLabel = new QLabel(QStringLiteral(" Болничен лист №"), page);
        p.number = limitedEdit(7, page);
        p.seriesLabel = new QLabel(QStringLiteral("Серия:"), page);
        p.series = limitedEdit(1, page);
        p.yearLabel = new QLabel(QStringLiteral("Година:"), page);
        p.year = limitedEdit(4, page);
        for (QWidget *w : {static_cast<QWidget *>(p.numberLabel), static_cast<QWidget *>(p.number),
                           static_cast<QWidget *>(p.seriesLabel), static_cast<QWidget *>(p.series),
                           static_cast<QWidget *>(p.yearLabel), static_cast<QWidget *>(p.year)})
            line->addWidget(w);
        p.number->installEventFilter(this);
        grid->addLayout(line, row++, 0, 1, 4);
    }
    if (tab == 1) {
        auto *dates = new QGridLayout;
        dates->addWidget(new QLabel(QStringLiteral("В отпуск от:"), page), 1, 0);
        dates->addWidget(new QLabel(QStringLiteral("Да се яви на работа на: "), page), 2, 0);
        const QStringList heads = {QStringLiteral("dd"), QStringLiteral("mm"), QStringLiteral("yyyy")};
        for (int i = 0; i < 3; ++i) {
            dates->addWidget(new QLabel(heads[i], page), 0, i + 1);
            p.leave[size_t(i)] = limitedEdit(i == 2 ? 4 : 2, page);
            p.back[size_t(i)] = limitedEdit(i == 2 ? 4 : 2, page);
            dates->addWidget(p.leave[size_t(i)], 1, i + 1);
            dates->addWidget(p.back[size_t(i)], 2, i + 1);
        }
        dates->setColumnStretch(4, 1);
        grid->addLayout(dates, row++, 0, 1, 4);
    }

    {
        auto *line = new QHBoxLayout;
        line->addWidget(new QLabel(QStringLiteral("Приложения брой "), page));
        p.count = limitedEdit(2, page);
        p.count->setReadOnly(tab == 1 || tab == 2);
        line->addWidget(p.count);
        if (tab != 3) {
            line->addWidget(new QLabel(QStringLiteral("Кодове"), page));
            p.codes = new QLineEdit(page);
            line->addWidget(p.codes, 1);
            p.codesButton = new QPushButton(QStringLiteral("..."), page);
            line->addWidget(p.codesButton);
        }
        grid->addLayout(line, row++, 0, 1, 4);
    }

    {
        auto *box = new QGroupBox(page);
        auto *kinds = new QHBoxLayout(box);
        auto *group = radioGroup({QStringLiteral("ЕГН"), QStringLiteral("ЛНЧ")}, kinds, box);
        p.egnKind = qobject_cast<QRadioButton *>(group->button(0));
        p.lnchKind = qobject_cast<QRadioButton *>(group->button(1));
        grid->addWidget(box, row, 0);
        grid->addWidget(new QLabel(QStringLiteral("ЕГН"), page), row, 1);
        p.egn = limitedEdit(10, page);
        if (tab != 4)
            p.egn->installEventFilter(this);
        grid->addWidget(p.egn, row++, 2);
        const QStringList names = {QStringLiteral("Име"), QStringLiteral("Презиме"), QStringLiteral("Фамилия")};
        QLineEdit **edits[] = {&p.firstName, &p.middleName, &p.familyName};
        for (int i = 0; i < 3; ++i) {
            grid->addWidget(new QLabel(names[i], page), row, 1);
            *edits[i] = limitedEdit(25, page);
            grid->addWidget(*edits[i], row++, 2);
        }
    }

    {
        auto *block = new QGroupBox(page);
        p.memberBlock = block;
        auto *line = new QHBoxLayout(block);
        line->addWidget(new QLabel(tab == 1 || tab == 3
                                       ? QStringLiteral("БУЛСТАТ/ ЕГН/ЛНЧ\r\nна член на Осиг. Каса ")
                                       : QStringLiteral("БУЛСТАТ/ ЕГН/ЛНЧ\r\nна член на Осиг. Каса"),
                                   block));
        p.memberId = limitedEdit(13, block);
        line->addWidget(p.memberId);
        line->addWidget(new QLabel(tab == 1   ? QStringLiteral("член на ос. каса: ")
                                   : tab == 4 ? QStringLiteral("член на ос.  каса:")
                                              : QStringLiteral("член на ос. каса:"),
                                   block));
        auto *group = radioGroup({QStringLiteral("БУЛСТАТ"), QStringLiteral("ЕГН"), QStringLiteral("ЛНЧ")},
                                 line, block);
        p.memberBulstat = qobject_cast<QRadioButton *>(group->button(0));
        p.memberEgn = qobject_cast<QRadioButton *>(group->button(1));
        p.memberLnch = qobject_cast<QRadioButton *>(group->button(2));
        block->hide();
        grid->addWidget(block, row++, 0, 1, 4);
    }

    if (tab != 3) {
        auto *box = new QGroupBox(QStringLiteral("Декларация на сметка"), page);
        auto *kinds = new QHBoxLayout(box);
        auto *group = radioGroup({QStringLiteral("Декларира сметка"), QStringLiteral("Има декларирана")}, kinds, box);
        p.accountDeclare = qobject_cast<QRadioButton *>(group->button(0));
        p.accountHas = qobject_cast<QRadioButton *>(group->button(1));
        grid->addWidget(box, row, 0);
        auto *line = new QHBoxLayout;
        line->addWidget(new QLabel(QStringLiteral("IBAN"), page));
        p.iban = limitedEdit(22, page);
        line->addWidget(p.iban, 1);
        line->addWidget(new QLabel(QStringLiteral("Банков код"), page));
        p.bic = limitedEdit(8, page);
        line->addWidget(p.bic);
        p.bicButton = new QPushButton(QStringLiteral("..."), page);
        line->addWidget(p.bicButton);
        grid->addLayout(line, row++, 1, 1, 3);
    }

    {
        auto *status = new QGridLayout;
        status->addWidget(new QLabel(tab == 4 ? QStringLiteral("Записа е :") : QStringLiteral("Записът е :"), page), 0, 0);
        p.status = new QLabel(page);
        p.status->setObjectName(QStringLiteral("status"));
        status->addWidget(p.status, 0, 1);
        status->addWidget(new QLabel(tab == 4 ? QStringLiteral("Запис № :") : QStringLiteral("Запис №"), page), 0, 2);
        p.position = new QLabel(QStringLiteral("0"), page);
        status->addWidget(p.position, 0, 3);
        status->addWidget(new QLabel(tab == 4 ? QStringLiteral("Допълнителни \r\nприложения общо :")
                                              : QStringLiteral("Болнични общо :"),
                                     page),
                          1, 0);
        p.records = new QLabel(QStringLiteral("0"), page);
        status->addWidget(p.records, 1, 1);
        if (tab != 4) {
            status->addWidget(new QLabel(QStringLiteral("Общ брой :"), page), 1, 2);
            p.total = new QLabel(QStringLiteral("0"), page);
            status->addWidget(p.total, 1, 3);
        }
        grid->addLayout(status, row++, 0, 1, 4);
    }

    {
        auto *buttons = new QHBoxLayout;
        p.first = new QPushButton(QStringLiteral("Първи"), page);
        p.previous = new QPushButton(QStringLiteral("<<"), page);
        p.next = new QPushButton(QStringLiteral(">>"), page);
        p.last = new QPushButton(QStringLiteral("Последен"), page);
        p.save = new QPushButton(QStringLiteral("Запиши"), page);
        p.exit = new QPushButton(QStringLiteral("Изход"), page);
        for (QPushButton *b : {p.first, p.previous, p.next, p.last, p.save, p.exit})
            buttons->addWidget(b);
        grid->addLayout(buttons, row++, 0, 1, 4);
    }
    grid->setRowStretch(row, 1);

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

    // The order of the Tab key.
    QList<QWidget *> order;
    auto add = [&order](std::initializer_list<QWidget *> ws) {
        for (QWidget *w : ws)
            if (w)
                order << w;
    };
    QWidget *kind = p.kindGroup ? p.kindGroup->checkedButton() : nullptr;
    switch (tab) {
    case 1:
        add({p.number, p.series, p.year, p.leave[0], p.leave[1], p.leave[2], p.back[0], p.back[1],
             p.back[2], p.count, p.codes, p.egnKind, p.egn, p.firstName, p.middleName, p.familyName,
             p.memberId, p.accountDeclare, p.iban, p.bic, p.memberBulstat});
        break;
    case 2:
        add({p.egnKind, p.egn, p.firstName, p.middleName, p.familyName, p.memberId, p.count, p.codes,
             p.accountDeclare, p.iban, p.bic, kind, p.memberBulstat});
        break;
    case 3:
        add({p.egnKind, p.firstName, p.middleName, p.familyName, p.memberId, p.count, p.egn,
             p.memberBulstat});
        break;
    default:
        add({p.count, p.codes, p.familyName, p.firstName, p.egnKind, p.egn, p.middleName, kind,
             p.iban, p.bic, p.number, p.series, p.year, p.memberId, p.accountDeclare, p.memberBulstat});
        break;
    }
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return page;
}

QWidget *TFMain::buildInfoPage()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral(".:: Информация за продукт KELDAR Sorvel ::."), page);
    auto *grid = new QGridLayout(group);
    const QStringList captions = {
        QStringLiteral("Работна директория :"),
        QStringLiteral("Локална база данни:"),
        QStringLiteral("Експортирани данни за ФРЦ:"),
        QStringLiteral("Последен експорт:"),
        QStringLiteral("Общ брой болнични в базата:"),
        QStringLiteral("Общ брой записи  за обезщетения при раждане и \r\nотглеждане на малко дете :"),
        QStringLiteral("Общ брой декларации за смяна на обстоятелствата:"),
        QStringLiteral("Общ брой записи за допълнително представени приложения:"),
        QStringLiteral("Общо брой записи на основни документи и \r\nдопълнителните приложения :"),
    };
    for (int i = 0; i < captions.size(); ++i) {
        grid->addWidget(new QLabel(captions[i], group), i, 0);
        m_info[size_t(i)] = new QLabel(group);
        m_info[size_t(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(m_info[size_t(i)], i, 1);
    }
    outer->addWidget(group);
    outer->addStretch(1);
    return page;
}

void TFMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    // Once, after the first show; a dialog closing never runs it again.
    QTimer::singleShot(0, this, [this] {
        if (!FormActivate())
            close();
    });
}

bool TFMain::FormActivate()
{
    for (auto &tab : m_tabs)
        tab->leaveNewMode();
    m_files->openAll();
    for (int t = 1; t <= 4; ++t)
        if (tab(t).isWithoutRecords())
            ClearEntryFields(t);
    applyFundVisibility();
    if (!QDir().mkpath(m_folder + QStringLiteral("Data")))
        throw EQdException(QStringLiteral("Директория  \\Data  не може да бъде създадена !"));
    const bool exists = m_settings->FileExists();
    if (!exists)
        m_settings->WriteFirstStartDate(m_clock.today());
    if (!exists || m_settings->EmployerIdentifier().isEmpty()) {
        TFCompany dialog(*m_export, *m_settings, m_clock, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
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

void TFMain::ClearEntryFields(int t)
{
    Page &p = m_page[size_t(t - 1)];
    for (QLineEdit *edit : p.widget->findChildren<QLineEdit *>())
        edit->clear();
    p.egnKind->setChecked(true);
    if (p.accountDeclare)
        p.accountDeclare->setChecked(true);
    if (!p.memberBlock->isHidden())
        p.memberBulstat->setChecked(true);
    if (t == 4) {
        p.kindGroup->button(0)->setChecked(true);
        onKindChanged(4);
    }
    p.count->setText(QStringLiteral("0"));
}

void TFMain::NewRecord(int t)
{
    if (t == 4)
        m_attachmentType.clear();
    tab(t).enterNewMode();
    ClearEntryFields(t);
}

void TFMain::MenuNewRecord()
{
    const int t = shownTab();
    if (t == 1 || t == 2)
        ClearEntryFields(t);
}

RecordEntry TFMain::entryOf(int t) const
{
    const Page &p = m_page[size_t(t - 1)];
    RecordEntry e;
    e.tab = t;
    e.personLnch = p.lnchKind->isChecked();
    e.personId = p.egn->text();
    e.memberKind = p.memberEgn->isChecked()    ? StoredIdentifier::Kind::Egn
                   : p.memberLnch->isChecked() ? StoredIdentifier::Kind::Lnch
                                               : StoredIdentifier::Kind::Bulstat;
    e.memberId = p.memberId->text();
    e.firstName = p.firstName->text();
    e.middleName = p.middleName->text();
    e.familyName = p.familyName->text();
    e.attachmentCount = p.count->text();
    e.attachmentCodes = textOf(p.codes);
    e.series = textOf(p.series);
    e.year = textOf(p.year);
    e.number = textOf(p.number);
    e.leaveDay = textOf(p.leave[0]);
    e.leaveMonth = textOf(p.leave[1]);
    e.leaveYear = textOf(p.leave[2]);
    e.returnDay = textOf(p.back[0]);
    e.returnMonth = textOf(p.back[1]);
    e.returnYear = textOf(p.back[2]);
    e.accountDeclared = p.accountDeclare && p.accountDeclare->isChecked();
    e.bic = textOf(p.bic);
    e.iban = textOf(p.iban);
    if (p.kindGroup) {
        static const QStringList benefits = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6"),
                                             QStringLiteral("7")};
        const int id = p.kindGroup->checkedId();
        const QStringList &codes = t == 2 ? benefits : m_attachmentTypes;
        e.documentKind = id >= 0 && id < codes.size() ? codes[id] : QString();
    }
    return e;
}

void TFMain::putBack(int t, const RecordEntry &e)
{
    const Page &p = m_page[size_t(t - 1)];
    p.egn->setText(e.personId);
    p.memberId->setText(e.memberId);
    p.firstName->setText(e.firstName);
    p.middleName->setText(e.middleName);
    p.familyName->setText(e.familyName);
    p.count->setText(e.attachmentCount);
    setText(p.codes, e.attachmentCodes);
    setText(p.series, e.series);
    setText(p.year, e.year);
    setText(p.number, e.number);
    setText(p.leave[0], e.leaveDay);
    setText(p.leave[1], e.leaveMonth);
    setText(p.leave[2], e.leaveYear);
    setText(p.back[0], e.returnDay);
    setText(p.back[1], e.returnMonth);
    setText(p.back[2], e.returnYear);
    setText(p.bic, e.bic);
    setText(p.iban, e.iban);
}

void TFMain::Save(int t)
{
    RecordEntry checked;
    const EntryTab::SaveResult result = tab(t).save(entryOf(t), &checked);
    if (t == 4)
        m_attachmentType = checked.documentKind;
    if (t != 4)
        putBack(t, checked);
    if (result == EntryTab::SaveResult::Appended) {
        ShowRecordCounts(t);
        ShowExportStatus(t);
        ShowAllCounters();
    } else if (result == EntryTab::SaveResult::Changed) {
        ShowExportStatus(t);
    }
}

void TFMain::DeleteRecord()
{
    const int t = shownTab();
    if (t == 0 || tab(t).isWithoutRecords())
        return;
    if (tab(t).deleteCurrent()) {
        if (tab(t).isWithoutRecords())
            ClearEntryFields(t);
        else
            ShowRecord(t);
    }
    ShowExportStatus(t);
    ShowAllCounters();
}

void TFMain::Browse(int t, void (EntryTab::*command)())
{
    if (tab(t).isWithoutRecords())
        return;
    (tab(t).*command)();
    ShowExportStatus(t);
    ShowRecord(t);
    ShowRecordCounts(t);
}

void TFMain::ShowExportStatus(int t)
{
    const Page &p = m_page[size_t(t - 1)];
    switch (tab(t).status()) {
    case EntryTab::Status::None:
        p.status->clear();
        return;
    case EntryTab::Status::Exported:
        // The first letter is a Latin "E".
        p.status->setText(QStringLiteral("Eкспортиран"));
        setColour(p.status, Qt::darkBlue);
        setColour(p.position, Qt::darkBlue);
        return;
    case EntryTab::Status::Unexported:
        p.status->setText(QStringLiteral("Неекспортиран"));
        setColour(p.status, QColor(128, 0, 128));
        setColour(p.position, QColor(128, 0, 128));
        return;
    }
}

void TFMain::ShowRecordCounts(int t)
{
    const Page &p = m_page[size_t(t - 1)];
    p.records->setText(QString::number(tab(t).count()));
    p.position->setText(QString::number(tab(t).position()));
}

void TFMain::ShowAllCounters()
{
    for (int t = 1; t <= 4; ++t) {
        ShowRecordCounts(t);
        if (tab(t).isWithoutRecords())
            m_page[size_t(t - 1)].status->clear();
    }
    const int total = tab(1).count() + tab(2).count() + tab(3).count();
    for (int t = 1; t <= 3; ++t)
        m_page[size_t(t - 1)].total->setText(QString::number(total));
}

void TFMain::ShowRecord(int t)
{
    const TInfoRecord *r = tab(t).current();
    if (!r)
        return;
    const TInfoRecord &rec = *r;
    Page &p = m_page[size_t(t - 1)];
    if (rec[RecordField::PersonKind] == QLatin1String("2"))
        p.lnchKind->setChecked(true);
    else if (rec[RecordField::PersonKind] == QLatin1String("0"))
        p.egnKind->setChecked(true);
    p.egn->setText(rec[RecordField::PersonId]);
    p.firstName->setText(rec[RecordField::FirstName]);
    p.middleName->setText(rec[RecordField::MiddleName]);
    p.familyName->setText(rec[RecordField::FamilyName]);
    p.count->setText(rec[RecordField::AttachmentCount]);
    setText(p.codes, rec[RecordField::AttachmentCodes]);
    const QString &key = rec[RecordField::CertificateKey];
    if (t == 1 || (t == 4 && !key.isEmpty())) {
        p.series->setText(key.left(1));
        p.year->setText(key.mid(1, 4));
        p.number->setText(key.mid(5));
    }
    if (t == 1) {
        for (int i = 0; i < 3; ++i) {
            p.leave[size_t(i)]->setText(rec.field(11 + i));
            p.back[size_t(i)]->setText(rec.field(14 + i));
        }
    }
    if (t != 3) {
        p.iban->setText(rec[RecordField::Iban]);
        p.bic->setText(rec[RecordField::Bic]);
        if (rec[RecordField::AccountFlag] == QLatin1String("0"))
            p.accountDeclare->setChecked(true);
        else if (rec[RecordField::AccountFlag] == QLatin1String("2"))
            p.accountHas->setChecked(true);
    }
    if (p.kindGroup) {
        const QStringList codes = t == 2
            ? QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("7")}
            : QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                          QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("7")};
        const int id = int(codes.indexOf(rec[RecordField::DocumentKind]));
        if (id >= 0) {
            p.kindGroup->button(id)->setChecked(true);
            onKindChanged(t);
        }
    }
    if (!p.memberBlock->isHidden()) {
        const QString &member = rec[RecordField::FundMember];
        if (member.size() == 11 && member.endsWith(QLatin1Char('0'))) {
            p.memberId->setText(member.left(10));
            p.memberEgn->setChecked(true);
        } else if (member.size() == 11 && member.endsWith(QLatin1Char('2'))) {
            p.memberId->setText(member.left(10));
            p.memberLnch->setChecked(true);
        } else {
            p.memberId->setText(member);
            p.memberBulstat->setChecked(true);
        }
    }
}

void TFMain::onKindChanged(int t)
{
    const Page &p = m_page[size_t(t - 1)];
    const int id = p.kindGroup->checkedId();
    if (t == 4) {
        const bool certificate = id == 0;
        for (QWidget *w : {static_cast<QWidget *>(p.number), static_cast<QWidget *>(p.series),
                           static_cast<QWidget *>(p.year), static_cast<QWidget *>(p.numberLabel),
                           static_cast<QWidget *>(p.seriesLabel), static_cast<QWidget *>(p.yearLabel)})
            w->setVisible(certificate);
        return;
    }
    static const QStringList hints = {
        QStringLiteral("Заявления за изплащане на парично\r\nобезщетение при бременност и раждане за\r\nостатъка от 135 до 315 календарни дни "),
        QStringLiteral("Заявления за изплащане на парично\r\nобезщетение за отглеждане на малко дете "),
        QStringLiteral("Заявления за парично обезщетение\r\nпри раждане на дете до 15 календарни дни"),
        QStringLiteral("Заявления за парично обезщетение при раждане \r\nна дете след навършване 6-месечна възраст на детето за\r\nостатъка до 410 календарни дни"),
    };
    if (id >= 0 && id < hints.size())
        m_pages->setTabToolTip(1, hints[id]);
}

void TFMain::FillPersonByEgn(int t)
{
    const Page &p = m_page[size_t(t - 1)];
    const auto person = EntryTab::FindPerson(*m_files, p.egn->text(), p.lnchKind->isChecked());
    if (!person)
        return;
    p.firstName->setText(person->firstName);
    p.middleName->setText(person->middleName);
    p.familyName->setText(person->familyName);
    if ((t == 1 || t == 2) && person->accountDeclared)
        MessageDlg(EntryTab::AccountMessage(), TMsgDlgType::mtCustom, {mbOK});
}

void TFMain::PadCertificateNumber(int t)
{
    const Page &p = m_page[size_t(t - 1)];
    p.number->setText(PadToSevenDigits(p.number->text()));
}

bool TFMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only focus moving to another control of the window counts as leaving the
        // field, not a box or dialog becoming active.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int t = 1; t <= 4; ++t) {
                const Page &p = m_page[size_t(t - 1)];
                if (watched == p.egn && t != 4)
                    FillPersonByEgn(t);
                else if (watched == p.number)
                    PadCertificateNumber(t);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::fillInfoPage()
{
    const QString &folder = m_folder;
    m_info[0]->setText(folder + QStringLiteral(".."));
    m_info[1]->setText(folder + QStringLiteral("Data/") + QStringLiteral(".."));
    m_info[2]->setText(folder + QStringLiteral("Export/") + QStringLiteral(".."));
    m_info[3]->setText(m_settings->LastExportTime());
    int sum = 0;
    for (int t = 1; t <= 4; ++t) {
        m_info[size_t(3 + t)]->setText(QString::number(tab(t).count()));
        sum += tab(t).count();
    }
    m_info[8]->setText(QString::number(sum));
}

void TFMain::EmployerData()
{
    TFCompany::ExecuteFromMenu(*m_export, *m_settings, m_clock, this);
    applyFundVisibility();
}

void TFMain::ExportFinished()
{
    for (Page &p : m_page)
        p.status->setText(QStringLiteral("Експортиран"));
}

void TFMain::PickCodes(int t)
{
    const std::optional<AttachmentCodeChoice> choice = AttachmentCodeChoiceFor(t, entryOf(t).documentKind);
    if (!choice) {
        if (t == 4)
            MessageDlg(DeclarationCodeMessage(), TMsgDlgType::mtCustom, {mbOK});
        return;
    }
    TFCode dialog(choice->table, choice->disabled, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Page &p = m_page[size_t(t - 1)];
    p.codes->setText(dialog.codeList());
    p.count->setText(QString::number(dialog.documentCount()));
}

void TFMain::PickBank(int t)
{
    TFBIC dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        m_page[size_t(t - 1)].bic->setText(dialog.Bic());
}

void TFMain::SetReportServices(IExportFileChooser *chooser, IReportPreview *preview)
{
    m_chooser = chooser ? chooser : m_ownChooser.get();
    m_preview = preview ? preview : m_ownPreview.get();
}

void TFMain::N12Click()
{
    MessageDlg(QStringLiteral("Моля попълнете данните за приносителя"), TMsgDlgType::mtInformation, {mbOK});
    {
        TFBearer bearer(*m_settings, m_clock, this);
        if (bearer.exec() != QDialog::Accepted)
            return;
    }
    MessageDlg(QStringLiteral("Моля, попълнете дата на изплащане на възнагражденията,\r\nмесец и година, за които се отнасят и дата на подаване\r\nна данните в ТД на НАП."),
               TMsgDlgType::mtInformation, {mbOK});
    {
        TFDate1 dates(*m_settings, m_clock, this);
        if (dates.exec() != QDialog::Accepted)
            return;
    }
    AccompanyingLetter letter(m_folder, *m_settings, m_clock, *m_chooser, *m_preview);
    try {
        letter.run([this] {
            TFCompany dialog(*m_export, *m_settings, m_clock, this);
            dialog.exec();
        });
    } catch (const EQdException &e) {
        MessageDlg(e.message(), TMsgDlgType::mtError, {mbOK});
    }
}

void TFMain::OpisTest1Click()
{
    Inventories inventories(m_folder, *m_chooser, *m_preview);
    try {
        inventories.run();
    } catch (const EQdException &e) {
        MessageDlg(e.message(), TMsgDlgType::mtError, {mbOK});
    }
}
