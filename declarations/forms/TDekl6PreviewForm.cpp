/*
 * Shows one dolmDisk6 record for editing, checks it, and either prints it or closes for writing.
 * The line edits are bound to the record through m_binder, while the check box and the combo boxes
 * are not: showLists copies the record into them and storeLists copies them back. Writing and
 * printing share one path, passes and then postPending, so neither goes on with a record that
 * failed the checks or could not be posted. The constructor only builds and binds the boxes; the
 * record is opened in showEvent.
 */
#include "TDekl6PreviewForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DeclCaption.h"
#include "Dekl6File.h"
#include "Dekl6Graphic.h"
#include "Dekl6Text.h"
#include "QdMessages.h"
#include "SlotGuard.h"
#include "TIniFile.h"
#include "TMvkPrintPrw.h"
#include "TWaitCursor.h"

namespace {

const QString s_section = QStringLiteral("Dekl6");
const QString s_printType = QStringLiteral("PrintType");
const QString s_f2 = QStringLiteral("F2");
const QString s_f3 = QStringLiteral("F3");

// Entry i labels the row of boxes bound to item 5 + i of each block, so the order must follow the
// item numbers of Dekl6FieldName: the first entry goes with item 5, the last with item 12.
const char *const s_amountLabels[8] = {
    "10. Дължими вноски за ДОО:",
    "11. Дължими вноски за \r\nУчителски пенсионен фонд:",
    "12. Дължими вноски за ДЗПО – \r\nУниверсален пенсионен фонд:",
    "13. Дължими вноски за ДЗПО - \r\nПрофесионален пенсионен фонд:",
    "14. Дължими вноски \r\nза здравно осигуряване:",
    "15. Дължими вноски за фонд \r\n\"ГВРС\":",
    "16. Авансово удържан данък по \r\nчл.42 от ЗДДФЛ:",
    "17. Авансово удържан данък по \r\nчл.42, ал.6 от ЗДДФЛ:",
};

// The narrow literals are read as UTF-8 and passed through DeclCaption before they reach the
// label, which the parent then owns.
QLabel *Caption(const char *text, QWidget *parent)
{
    return new QLabel(DeclCaption(QString::fromUtf8(text)), parent);
}

// The current record's fields by name.
QVariantMap CurrentFields(const DataSet &record)
{
    QVariantMap fields;
    const QStringList names = record.fieldNames();
    // Relies on fieldNames() and field(i) sharing one order, since each value is fetched by the
    // position of its name.
    for (int i = 0; i < names.size(); ++i)
        fields.insert(names[i], record.field(i).value());
    return fields;
}

} // namespace

// m_services must stay declared before m_record: the record takes its Db from the member, because
// the parameter has already been moved from at that point.
TDekl6PreviewForm::TDekl6PreviewForm(Services services, int Year, int Month, QWidget *parent)
    : QDialog(parent), m_services(std::move(services)), m_year(Year), m_month(Month), m_record(m_services.Db)
{
    setWindowTitle(QStringLiteral("Декларация 6 - \"Данни за дължими вноски по чл.42 от ЗДДФЛ\""));
    auto *header = new QHBoxLayout;
    const auto shown = [this](int value) {
        auto *label = new QLabel(QString::number(value), this);
        label->setFrameShape(QFrame::StyledPanel);
        label->setMinimumWidth(50);
        return label;
    };
    header->addWidget(new QLabel(QStringLiteral("Месец:"), this));
    header->addWidget(shown(Month));
    header->addSpacing(16);
    header->addWidget(new QLabel(QStringLiteral("Година:"), this));
    header->addWidget(shown(Year));
    header->addStretch();

    m_pages = new QTabWidget(this);
    m_pages->addTab(insurerPage(), QStringLiteral("Данни за осигурителя"));
    m_pages->addTab(sumsPage(), QStringLiteral("Суми"));

    m_write = new QPushButton(DeclCaption(QStringLiteral("Запис на\r\nдискета")), this);
    m_print = new QPushButton(QStringLiteral("Печат"), this);
    m_regenerate = new QPushButton(DeclCaption(QStringLiteral("Прегенериране\r\nна дискетата")), this);
    m_close = new QPushButton(QStringLiteral("Затвори"), this);
    // A push button in a dialog is auto-default, so without this Enter in an edit box could press
    // one of them.
    for (QPushButton *button : {m_write, m_print, m_regenerate, m_close})
        button->setAutoDefault(false);
    auto *kind = new QGroupBox(this);
    auto *kindLayout = new QVBoxLayout(kind);
    m_text = new QRadioButton(QStringLiteral("Текст"), kind);
    m_graphic = new QRadioButton(QStringLiteral("Графика"), kind);
    // Only a starting state; showEvent sets the choice again from the ini file.
    m_graphic->setChecked(true);
    kindLayout->addWidget(m_text);
    kindLayout->addWidget(m_graphic);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_write);
    buttons->addWidget(m_print);
    buttons->addWidget(kind);
    buttons->addWidget(m_regenerate);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *left = new QVBoxLayout;
    left->addLayout(header);
    left->addWidget(m_pages, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    if (m_month == Dekl6AnnualMonth) {
        // The annual record: one block of month 13; block 4 stays editable.
        m_blocks[0].kind->clear();
        // Indexes 0 to 2 are the blocks headed 1 to 3. Only their kind, month and year are locked;
        // correction, amounts and date stay open.
        for (int b = 0; b < 3; ++b) {
            m_blocks[b].kind->setEnabled(false);
            m_blocks[b].month->setEnabled(false);
            m_blocks[b].year->setEnabled(false);
        }
        m_codeLabel->setText(QStringLiteral("ЕГН/ЛНЧ: "));
        // With the button hidden the user cannot reach regenerate() for the annual record.
        m_regenerate->hide();
    }

    connect(m_write, &QPushButton::clicked, this, [this] { RunGuarded([this] { write(); }); });
    connect(m_print, &QPushButton::clicked, this, [this] { RunGuarded([this] { print(); }); });
    connect(m_regenerate, &QPushButton::clicked, this, [this] { RunGuarded([this] { regenerate(); }); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // The check box and the combo boxes are not bound, so this signal is what refreshes them when
    // the record changes.
    connect(&m_binder, &TFieldBinder::dataSetChanged, this, [this] { showLists(); });
    resize(860, 640);
}

TDekl6PreviewForm::~TDekl6PreviewForm() = default;

// Creates the box, binds it and enters it in m_fieldBoxes, where FieldBox and through it focusBox
// find it. Each field should be given once, as emplace keeps the first box of a repeated name.
QLineEdit *TDekl6PreviewForm::textBox(const QString &field, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edt_") + field);
    m_binder.bindText(edit, field);
    m_fieldBoxes.emplace(field, edit);
    return edit;
}

// Builds the page with the insurer's fields. F3 is a check box and so bypasses textBox: its value
// travels through showLists and storeLists instead of the binder.
QWidget *TDekl6PreviewForm::insurerPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    m_codeLabel = new QLabel(QStringLiteral("Булстат №:"), page);
    grid->addWidget(m_codeLabel, 0, 0);
    QLineEdit *code = textBox(QStringLiteral("F1"), page);
    code->setMaximumWidth(160);
    grid->addWidget(code, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Наименование на осигурителя:"), page), 1, 0);
    grid->addWidget(textBox(s_f2, page), 1, 1);
    m_fundMember = new QCheckBox(QStringLiteral("Член на осигуригелна каса"), page);
    m_fundMember->setObjectName(QStringLiteral("chk_F3"));
    grid->addWidget(m_fundMember, 2, 1);
    const std::pair<const char *, const char *> contacts[] = {
        {"F4", "E-mail:"}, {"F5", "Телефон:"}, {"F6", "GSM:"}};
    // The three contacts take rows 3, 4 and 5, which leaves row at 6 for the stretch below them.
    int row = 3;
    for (const auto &[field, label] : contacts) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), page), row, 0);
        QLineEdit *box = textBox(QString::fromLatin1(field), page);
        // The string_view makes this compare the text; two plain char pointers would be compared
        // by address.
        box->setMaximumWidth(field == std::string_view("F4") ? 360 : 200);
        grid->addWidget(box, row++, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    // clicked comes from the user and not from setChecked, so showLists can set the box without
    // starting a store.
    connect(m_fundMember, &QCheckBox::clicked, this, [this] { RunGuarded([this] { listChosen(); }); });
    return page;
}

// Lays the blocks out as columns 1 to 4 beside the captions in column 0. The item numbers passed
// to Dekl6FieldName are 0 for the month, 1 for the year, 2 for the date, 3 for the correction, 4
// for the kind and 5 to 12 for the amounts; showLists, storeLists and boxes() use the same
// numbers.
QWidget *TDekl6PreviewForm::sumsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(3);
    for (int b = 0; b < 4; ++b) {
        auto *number = new QLabel(QString::number(b + 1), page);
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, 0, b + 1);
    }
    grid->addWidget(Caption("Месец/година:", page), 1, 0);
    grid->addWidget(Caption("Код корекция:", page), 2, 0);
    grid->addWidget(Caption("Вид плащане:", page), 3, 0);
    for (int i = 0; i < 8; ++i)
        grid->addWidget(Caption(s_amountLabels[i], page), 4 + i, 0);
    grid->addWidget(Caption("18. Дата на изплащане/\r\nначисляване:", page), 12, 0);

    for (int b = 0; b < 4; ++b) {
        BlockBoxes &boxes = m_blocks[b];
        const int column = b + 1;
        auto *period = new QHBoxLayout;
        boxes.month = new QLineEdit(page);
        boxes.month->setObjectName(QStringLiteral("edt_month%1").arg(b + 1));
        boxes.month->setMaximumWidth(40);
        m_binder.bindNumber(boxes.month, Dekl6FieldName(b, 0), 0);
        boxes.year = new QLineEdit(page);
        boxes.year->setObjectName(QStringLiteral("edt_year%1").arg(b + 1));
        boxes.year->setMaximumWidth(60);
        m_binder.bindNumber(boxes.year, Dekl6FieldName(b, 1), 0);
        period->addWidget(boxes.month);
        period->addWidget(new QLabel(QStringLiteral("/"), page));
        period->addWidget(boxes.year);
        grid->addLayout(period, 1, column);

        boxes.correction = new QComboBox(page);
        boxes.correction->setObjectName(QStringLiteral("cb_correction%1").arg(b + 1));
        // The position in the list, not its text, is converted to the stored value and handed to
        // the checks, so the entries must keep the order that Dekl6CorrectionIndex and
        // Dekl6StoredCorrection expect.
        boxes.correction->addItems({QStringLiteral("0"), QStringLiteral("К")});
        grid->addWidget(boxes.correction, 2, column);
        boxes.kind = new QComboBox(page);
        boxes.kind->setObjectName(QStringLiteral("cb_kind%1").arg(b + 1));
        // The order matters here too, as Dekl6KindIndex and Dekl6StoredKind work with the
        // position.
        boxes.kind->addItems({QStringLiteral("1-аванс"), QStringLiteral("2-начислено"),
                              QStringLiteral("3-изплатено"), QStringLiteral("4-без тр.отн.")});
        grid->addWidget(boxes.kind, 3, column);
        // activated comes only from a choice by the user. currentIndexChanged would also fire when
        // showLists sets an index, and merely showing a record would then put it into edit.
        for (QComboBox *list : {boxes.correction, boxes.kind})
            connect(list, &QComboBox::activated, this, [this] { RunGuarded([this] { listChosen(); }); });

        // Amount i stands in grid row 4 + i and holds item 5 + i: for i = 7 that is row 11 and
        // item 12, just above the date in row 12.
        for (int i = 0; i < 8; ++i) {
            auto *amount = new QLineEdit(page);
            amount->setObjectName(QStringLiteral("edt_%1").arg(Dekl6FieldName(b, 5 + i)));
            amount->setAlignment(Qt::AlignRight);
            m_binder.bindNumber(amount, Dekl6FieldName(b, 5 + i), 2);
            boxes.amounts[i] = amount;
            grid->addWidget(amount, 4 + i, column);
        }
        // A text, so that a stored text that is no date stays visible.
        boxes.date = new QLineEdit(page);
        boxes.date->setObjectName(QStringLiteral("edt_date%1").arg(b + 1));
        boxes.date->setPlaceholderText(QStringLiteral("дд.мм.гггг"));
        m_binder.bindText(boxes.date, Dekl6FieldName(b, 2));
        grid->addWidget(boxes.date, 12, column);
    }
    grid->setRowStretch(13, 1);
    return page;
}

// Knows only the boxes made by textBox, which are F1, F2, F4, F5 and F6. F3 and the fields of the
// blocks give nullptr.
QLineEdit *TDekl6PreviewForm::FieldBox(const QString &field) const
{
    const auto it = m_fieldBoxes.find(field);
    return it == m_fieldBoxes.end() ? nullptr : it->second;
}

void TDekl6PreviewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    openRecord();
    // A missing PrintType counts as graph. The comparison ignores case, and a value other than
    // graph selects the text printout.
    const QString type = TIniFile(m_services.IniFileName).ReadString(s_section, s_printType, QStringLiteral("graph"));
    (type.compare(QStringLiteral("graph"), Qt::CaseInsensitive) == 0 ? m_graphic : m_text)->setChecked(true);
    m_pages->setCurrentIndex(0);
}

// Serves the first opening as well as the return from a regeneration, so it closes the dataset
// before setting the query.
void TDekl6PreviewForm::openRecord()
{
    m_record.close();
    m_record.setLiveQuery(QStringLiteral("dolmDisk6"), QString(), {}, QStringLiteral("ID, Godina_mesec"));
    m_record.open();
    m_record.first();
    // Called directly so that the lists are also set when the table is empty, without waiting for
    // a signal from the binder.
    showLists();
}

// Copies the record into the check box and the combo boxes. With no record the check box is
// cleared and the corrections show no choice.
void TDekl6PreviewForm::showLists()
{
    const bool hasRecord = m_record.active() && !m_record.isEmpty();
    // Gives 0 without touching a field when there is no record, so the callers below need no test
    // of their own.
    const auto integer = [&](const QString &field) {
        return hasRecord ? m_record.fieldByName(field).asInteger() : 0;
    };
    m_fundMember->setChecked(integer(s_f3) == 1);
    for (int b = 0; b < 4; ++b) {
        m_blocks[b].correction->setCurrentIndex(hasRecord ? Dekl6CorrectionIndex(integer(Dekl6FieldName(b, 3))) : -1);
        // An index the list does not have becomes -1, no choice. In the annual record the
        // constructor emptied the list of block 1, so its count is 0 and even index 0 is turned
        // into -1; a full list of four lets 0 to 3 through.
        const int kind = Dekl6KindIndex(integer(Dekl6FieldName(b, 4)));
        m_blocks[b].kind->setCurrentIndex(kind < m_blocks[b].kind->count() ? kind : -1);
    }
}

// Copies the check box and the combo boxes into the record and leaves it unposted. It needs a
// record to write to: listChosen tests for one, while postPending and closePending call it only
// when canPost() holds.
void TDekl6PreviewForm::storeLists()
{
    // Read all first: each field set shows the record in the lists again.
    const int member = m_fundMember->isChecked() ? 1 : 0;
    std::array<int, 4> corrections{};
    std::array<int, 4> kinds{};
    for (int b = 0; b < 4; ++b) {
        corrections[b] = Dekl6StoredCorrection(m_blocks[b].correction->currentIndex());
        kinds[b] = Dekl6StoredKind(m_blocks[b].kind->currentIndex());
    }
    // An edit or insert already under way is carried on, so the values entered in it are kept.
    if (m_record.state() == TDataSetState::Browse)
        m_record.edit();
    m_record.fieldByName(s_f3).setAsInteger(member);
    for (int b = 0; b < 4; ++b) {
        m_record.fieldByName(Dekl6FieldName(b, 3)).setAsInteger(corrections[b]);
        m_record.fieldByName(Dekl6FieldName(b, 4)).setAsInteger(kinds[b]);
    }
}

void TDekl6PreviewForm::listChosen()
{
    // With no record there is nothing to store into, and the choice is ignored. Otherwise it goes
    // into the record at once and becomes a pending change like one typed into a bound box.
    if (m_record.active() && !m_record.isEmpty())
        storeLists();
}

// True means that nothing is left to post, because no change was pending or because the post
// succeeded. False makes write and print stop.
bool TDekl6PreviewForm::postPending()
{
    if (!m_binder.canPost())
        return true;
    storeLists();
    return m_binder.post();
}

// Collects the blocks for CheckDekl6Blocks: month, year and date as the text shown, the lists as
// positions, but the amounts as numbers from the record. The amounts are therefore only current
// after the commit that passes makes first.
std::array<TDekl6BlockBoxes, 4> TDekl6PreviewForm::boxes() const
{
    std::array<TDekl6BlockBoxes, 4> result;
    for (int b = 0; b < 4; ++b) {
        const BlockBoxes &shown = m_blocks[b];
        TDekl6BlockBoxes &boxes = result[b];
        boxes.Month = shown.month->text();
        boxes.Year = shown.year->text();
        boxes.Correction = shown.correction->currentIndex();
        boxes.Kind = shown.kind->currentIndex();
        for (int i = 0; i < 8; ++i)
            boxes.Amounts[i] = m_record.fieldByName(Dekl6FieldName(b, 5 + i)).asFloat();
        boxes.Date = shown.date->text();
    }
    return result;
}

void TDekl6PreviewForm::focusBox(const TDekl6CheckFailure &failure)
{
    // Taken before the switch, so failure.Block must be an index from 0 to 3 even when the name is
    // what failed.
    const BlockBoxes &block = m_blocks[failure.Block];
    QWidget *box = nullptr;
    switch (failure.Box) {
    case TDekl6Box::Name:
        box = FieldBox(s_f2);
        break;
    case TDekl6Box::Month:
        box = block.month;
        break;
    case TDekl6Box::Correction:
        box = block.correction;
        break;
    case TDekl6Box::Kind:
        box = block.kind;
        break;
    case TDekl6Box::Amount:
        // Items count from Dekl6FirstAmountItem, so that item gives index 0; AmountBox subtracts
        // the same offset.
        box = block.amounts[failure.Item - Dekl6FirstAmountItem];
        break;
    case TDekl6Box::Date:
        box = block.date;
        break;
    }
    // Only the name lies on page 0. The page is brought up before the focus is set, so the box is
    // in view when it receives it.
    m_pages->setCurrentIndex(failure.Box == TDekl6Box::Name ? 0 : 1);
    box->setFocus(Qt::OtherFocusReason);
}

// Checks the name first and then the blocks, and stops at the first failure, which it shows and
// focuses. Without a record it gives false with no message. write() asks for the dates to be
// checked, print() does not.
bool TDekl6PreviewForm::passes(bool withDates)
{
    if (!m_record.active() || m_record.isEmpty())
        return false;
    // The name and the amounts are read from the record, so what the boxes still hold is committed
    // before the checks.
    if (m_binder.canPost())
        m_binder.commit();
    std::optional<TDekl6CheckFailure> failure = CheckDekl6Name(m_record.fieldByName(s_f2).asString());
    if (!failure)
        failure = CheckDekl6Blocks(boxes(), m_month, withDates);
    if (!failure)
        return true;
    ShowWarning(failure->Warning);
    focusBox(*failure);
    return false;
}

void TDekl6PreviewForm::write()
{
    if (!passes(true) || !postPending())
        return;
    // Reached only when the record has passed the checks and is posted. No file is written here:
    // the form closes as accepted and ShowDekl6Preview hands these options to its caller.
    m_options.Accepted = true;
    m_options.Corrective = false;
    // A reject after this point closes at once, without the question about pending changes.
    m_closing = true;
    savePrintType();
    accept();
}

void TDekl6PreviewForm::print()
{
    if (!passes(false) || !postPending())
        return;
    // The report preview is fetched only now, after the checks, so a refused print does not touch
    // it.
    TMvkPrintPrw &printer = m_services.Printer();
    // Both printouts start from the fields of the posted record; the text one turns them into a
    // TDekl6Record, the drawn form takes the map as it is.
    if (m_text->isChecked()) {
        PrintDekl6Text(printer, TDekl6Record::fromFields(CurrentFields(m_record)));
    } else {
        PrintDekl6Graphic(printer, CurrentFields(m_record));
    }
}

void TDekl6PreviewForm::regenerate()
{
    if (MessageDlg(QStringLiteral("Всички ръчно сменени суми ще се изгубят.\n\rДа се прегенерират ли данните?"),
                   TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo})
        != mrYes)
        return;
    const TWaitCursor wait;
    // The user has just agreed to lose the manual changes, so a pending edit is dropped and not
    // posted.
    if (m_binder.canPost())
        m_binder.cancel();
    // Closed while Regenerate rebuilds the record, so the form does not go on showing the old one.
    m_record.close();
    try {
        m_services.Regenerate(m_year, m_month);
    } catch (...) {
        // Opened again before the error goes on to the caller, or the form would stay up with a
        // closed dataset.
        openRecord();
        throw;
    }
    openRecord();
}

void TDekl6PreviewForm::closePending()
{
    if (!m_binder.canPost())
        return;
    if (MessageDlg(QStringLiteral("Желаете ли да запазите последните промени?"), TMsgDlgType::mtConfirmation,
                   {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo})
        == mrYes) {
        // The post alone would miss the unbound lists, so they are stored first.
        storeLists();
        m_binder.post();
    } else {
        m_binder.cancel();
    }
}

// Writes the two words that showEvent reads back at the next showing.
void TDekl6PreviewForm::savePrintType()
{
    TIniFile ini(m_services.IniFileName);
    ini.WriteString(s_section, s_printType, m_graphic->isChecked() ? QStringLiteral("graph") : QStringLiteral("text"));
}

// The Close button, Esc and, through closeEvent, the window's close box all come here, so a
// pending change is asked about whichever way the form is left.
void TDekl6PreviewForm::reject()
{
    if (m_closing)
        return QDialog::reject();
    // Set before the question, so that a second reject cannot ask it again.
    m_closing = true;
    // The two steps are guarded apart, so an error caught in the first does not keep the print
    // choice from being saved.
    RunGuarded([this] { closePending(); });
    RunGuarded([this] { savePrintType(); });
    QDialog::reject();
}

void TDekl6PreviewForm::closeEvent(QCloseEvent *event)
{
    // The event is refused and the closing left to reject(), which hides the dialog itself.
    event->ignore();
    reject();
}

TSaveOptions TDekl6PreviewForm::ShowDekl6Preview(int &Year, int &Month, Services services, QWidget *parent)
{
    TDekl6PreviewForm form(std::move(services), Year, Month, parent);
    // Otherwise the result is a default TSaveOptions, not m_options, and the caller's Year and
    // Month stay untouched.
    if (form.exec() != QDialog::Accepted)
        return {};
    Year = form.Year();
    Month = form.Month();
    return form.m_options;
}
