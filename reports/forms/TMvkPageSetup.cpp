#include "TMvkPageSetup.h"

#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "DialogButtons.h"
#include "QdControls.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "ReportFontMetrics.h"
#include "TIniFile.h"
#include "TKeyFilterInstaller.h"
#include "TMvkPrinter.h"
#include "TPrwConstraints.h"

namespace {

const QString Separator = QStringLiteral("-----------------------------");
const QString NoPrinter = QStringLiteral("(няма инсталиран принтер)");

// The code tables in the order of the box.
const TCodePage CodePages[] = {TCodePage::dos, TCodePage::koi8, TCodePage::wind};

// A sheet with lines, upright or lying.
QPixmap orientationPicture(bool landscape)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QRect sheet = landscape ? QRect(2, 7, 27, 19) : QRect(7, 2, 19, 27);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(sheet);
    painter.setPen(QColor(90, 90, 160));
    for (int y = sheet.top() + 4; y < sheet.bottom() - 2; y += 3)
        painter.drawLine(sheet.left() + 3, y, sheet.right() - 3, y);
    return picture;
}

QSpinBox *marginBox(QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(0, 255);
    return box;
}

QComboBox *editableChoices(QWidget *parent, const QStringList &choices, int maxLength)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(choices);
    if (maxLength > 0) {
        box->lineEdit()->setMaxLength(maxLength);
        new TKeyFilterInstaller(box->lineEdit(), maxLength, &DigitKeyFilter);
    }
    return box;
}

// The positive number of an edit field; 0 when it holds none.
int positive(const QComboBox *box)
{
    bool ok = false;
    const int value = box->currentText().trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

TMvkPageSetup::TMvkPageSetup(TMvkPrinter *printer, const QString &iniFileName, QWidget *parent)
    : QDialog(parent), m_printer(printer), m_iniFileName(iniFileName)
{
    setWindowTitle(QStringLiteral("Настройки на страницата"));
    if (m_printer) {
        m_constraints = m_printer->Constraints();
        m_settings = m_printer->PrinterSettings();
        m_font = m_printer->Font();
        m_font.setPointSize(m_printer->FontSize());
    }
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    cb_Printer = new QComboBox(this);
    top->addRow(QStringLiteral("Принтер:"), cb_Printer);
    layout->addLayout(top);
    auto *outputs = new QHBoxLayout;
    rb_Windows = new QRadioButton(QStringLiteral("Windows печат"), this);
    rb_Dos = new QRadioButton(QStringLiteral("DOS печат"), this);
    outputs->addWidget(rb_Windows);
    outputs->addWidget(rb_Dos);
    outputs->addStretch();
    btn_Font = new QPushButton(QStringLiteral("Избор на шрифт"), this);
    outputs->addWidget(btn_Font);
    layout->addLayout(outputs);
    buildWindowsPanel();
    buildDosPanel();
    layout->addWidget(pnl_Windows);
    layout->addWidget(pnl_Dos);
    const DialogButtons buttons = NewDialogButtons(this, {.okCaption = QStringLiteral("Добре"), .okName = nullptr, .cancelName = nullptr, .okAccepts = false});
    btn_Ok = buttons.ok;
    btn_Cancel = buttons.cancel;
    layout->addLayout(buttons.row);

    connect(rb_Windows, &QRadioButton::toggled, this, &TMvkPageSetup::outputChanged);
    connect(btn_Font, &QPushButton::clicked, this, &TMvkPageSetup::btn_FontClick);
    connect(btn_Ok, &QPushButton::clicked, this, &TMvkPageSetup::btn_OkClick);
    if (m_printer)
        fillFromPrinter();
    connect(cb_Printer, &QComboBox::currentIndexChanged, this, &TMvkPageSetup::printerChanged);
    connect(cb_Paper, &QComboBox::currentIndexChanged, this, &TMvkPageSetup::paperChanged);
}

TMvkPageSetup::~TMvkPageSetup() = default;

void TMvkPageSetup::buildWindowsPanel()
{
    pnl_Windows = new QWidget(this);
    auto *grid = new QGridLayout(pnl_Windows);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *paper = new QFormLayout;
    cb_Paper = new QComboBox(pnl_Windows);
    paper->addRow(QStringLiteral("Размер на хартията:"), cb_Paper);
    grid->addLayout(paper, 0, 0, 1, 2);

    gb_CustomSize = new QGroupBox(QStringLiteral("Размер на листа"), pnl_Windows);
    auto *custom = new QFormLayout(gb_CustomSize);
    ed_Width = new QSpinBox(gb_CustomSize);
    ed_Width->setRange(1, 99999);
    ed_Length = new QSpinBox(gb_CustomSize);
    ed_Length->setRange(1, 99999);
    custom->addRow(QStringLiteral("Ширина (0,1 мм):"), ed_Width);
    custom->addRow(QStringLiteral("Дължина (0,1 мм):"), ed_Length);
    grid->addWidget(gb_CustomSize, 1, 0, 1, 2);

    auto *orientation = new QGroupBox(QStringLiteral("Ориентация"), pnl_Windows);
    auto *orientations = new QGridLayout(orientation);
    rb_Portrait = new QRadioButton(QStringLiteral("Вертикална"), orientation);
    rb_Landscape = new QRadioButton(QStringLiteral("Хоризонтална"), orientation);
    auto *portraitPicture = new QLabel(orientation);
    portraitPicture->setPixmap(orientationPicture(false));
    auto *landscapePicture = new QLabel(orientation);
    landscapePicture->setPixmap(orientationPicture(true));
    orientations->addWidget(portraitPicture, 0, 0);
    orientations->addWidget(rb_Portrait, 0, 1);
    orientations->addWidget(landscapePicture, 1, 0);
    orientations->addWidget(rb_Landscape, 1, 1);
    grid->addWidget(orientation, 2, 0);

    auto *margins = new QGroupBox(QStringLiteral("Бели полета (в мм)"), pnl_Windows);
    auto *fields = new QFormLayout(margins);
    ed_Top = marginBox(margins);
    ed_Bottom = marginBox(margins);
    ed_Left = marginBox(margins);
    ed_Right = marginBox(margins);
    fields->addRow(QStringLiteral("Горно:"), ed_Top);
    fields->addRow(QStringLiteral("Долно:"), ed_Bottom);
    fields->addRow(QStringLiteral("Ляво:"), ed_Left);
    fields->addRow(QStringLiteral("Дясно:"), ed_Right);
    grid->addWidget(margins, 2, 1);
}

void TMvkPageSetup::buildDosPanel()
{
    pnl_Dos = new QWidget(this);
    auto *form = new QFormLayout(pnl_Dos);
    form->setContentsMargins(0, 0, 0, 0);
    cb_CodePage = new QComboBox(pnl_Dos);
    cb_CodePage->addItems({QStringLiteral("DOS"), QStringLiteral("KOI 8"), QStringLiteral("Windows")});
    cb_RowLength = editableChoices(pnl_Dos, {QStringLiteral("80"), QStringLiteral("132")}, 4);
    cb_PrintKind = new QComboBox(pnl_Dos);
    cb_PrintKind->addItems({QStringLiteral("Нормален"), QStringLiteral("Сгъстен")});
    cb_RowCount = editableChoices(pnl_Dos, {QStringLiteral("64")}, 4);
    cb_File = editableChoices(pnl_Dos,
                              {QStringLiteral("PRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                               QStringLiteral("LPT3")},
                              0);
    form->addRow(QStringLiteral("Кодова таблица:"), cb_CodePage);
    form->addRow(QStringLiteral("Бр.знака на ред:"), cb_RowLength);
    form->addRow(QStringLiteral("Вид печат:"), cb_PrintKind);
    form->addRow(QStringLiteral("Бр.реда на страница:"), cb_RowCount);
    form->addRow(QStringLiteral("Файл:"), cb_File);
}

bool TMvkPageSetup::allowsDefault() const
{
    return !m_constraints || m_constraints->PaperSizes == 0
        || PaperSizes::contains(m_constraints->PaperSizes, TPaperSize::Default);
}

void TMvkPageSetup::fillFromPrinter()
{
    // The printers.
    if (m_settings.NoPrinter()) {
        cb_Printer->addItem(NoPrinter);
        cb_Printer->setEnabled(false);
    } else {
        cb_Printer->addItems(PrinterCatalogue().PrinterNames());
        cb_Printer->setCurrentText(m_settings.PrinterName());
    }
    // Orientation and margins.
    (m_printer->Orientation() == TOrientation::poLandscape ? rb_Landscape : rb_Portrait)->setChecked(true);
    TMargins &margins = m_printer->Margins();
    ed_Top->setValue(margins.Top());
    ed_Bottom->setValue(margins.Bottom());
    ed_Left->setValue(margins.Left());
    ed_Right->setValue(margins.Right());
    ed_Width->setValue(m_printer->PaperWidth());
    ed_Length->setValue(m_printer->PaperLength());
    fillPapers();

    // Raw text.
    for (int i = 0; i < 3; ++i)
        if (CodePages[i] == m_printer->OutputCodePage())
            cb_CodePage->setCurrentIndex(i);
    cb_RowLength->setEditText(QString::number(m_printer->DosRowLength()));
    cb_PrintKind->setCurrentIndex(m_printer->NarrowPrint() ? 1 : 0);
    cb_RowCount->setEditText(QString::number(m_printer->DosRowCount()));
    cb_File->setEditText(m_printer->DosPrintFile());

    const bool text = m_printer->SprVid() == TSprVid::svTextFile || m_printer->SprVid() == TSprVid::svActiveText;
    const bool dos = text && m_printer->Output() == TOutput::dosprn;
    (dos ? rb_Dos : rb_Windows)->setChecked(true);
    if (!text) {
        rb_Dos->setEnabled(false);
        btn_Font->setEnabled(false);
    }
    outputChanged();
    applyConstraints();
}

void TMvkPageSetup::fillPapers()
{
    const QSignalBlocker blocker(cb_Paper);
    cb_Paper->clear();
    for (int s = int(TPaperSize::Letter); s <= int(TPaperSize::Custom); ++s) {
        const TPaperSize size = TPaperSize(s);
        if (!m_settings.Supported(size))
            continue;
        if (m_constraints && m_constraints->PaperSizes != 0 && !PaperSizes::contains(m_constraints->PaperSizes, size))
            continue;
        cb_Paper->addItem(PaperSizes::captionOf(size), s);
    }
    if (allowsDefault()) {
        cb_Paper->addItem(Separator, -1);
        cb_Paper->addItem(PaperSizes::captionOf(TPaperSize::Default), int(TPaperSize::Default));
    }
    const int current = cb_Paper->findData(int(m_printer->PaperSize()));
    cb_Paper->setCurrentIndex(current >= 0 ? current : cb_Paper->count() - 1);
    m_lastPaper = cb_Paper->currentIndex();
    paperChanged();
}

void TMvkPageSetup::applyConstraints()
{
    if (!m_constraints)
        return;
    const TMargins &fixed = m_constraints->Margins;
    const std::pair<QSpinBox *, int> sides[] = {
        {ed_Top, fixed.Top()}, {ed_Bottom, fixed.Bottom()}, {ed_Left, fixed.Left()}, {ed_Right, fixed.Right()}};
    for (const auto &[box, value] : sides)
        if (value != 0) {
            box->setValue(value);
            box->setEnabled(false);
        }
    if (m_constraints->Orientation != TOrientation::poNone) {
        const bool landscape = m_constraints->Orientation == TOrientation::poLandscape;
        (landscape ? rb_Landscape : rb_Portrait)->setChecked(true);
        (landscape ? rb_Portrait : rb_Landscape)->setEnabled(false);
    }
}

void TMvkPageSetup::printerChanged()
{
    if (m_settings.NoPrinter())
        return;
    m_settings.SetPrinter(cb_Printer->currentText());
    fillPapers();
    raiseMargins();
}

void TMvkPageSetup::paperChanged()
{
    const int data = cb_Paper->currentData().toInt();
    if (data < 0) {
        // The separator selects no paper.
        if (allowsDefault() && m_lastPaper >= 0 && m_lastPaper != cb_Paper->currentIndex()) {
            const QSignalBlocker blocker(cb_Paper);
            cb_Paper->setCurrentIndex(m_lastPaper);
        }
        return;
    }
    m_lastPaper = cb_Paper->currentIndex();
    const bool custom = data == int(TPaperSize::Custom);
    gb_CustomSize->setVisible(custom);
    if (custom) {
        rb_Portrait->setChecked(true);
        rb_Portrait->setEnabled(false);
        rb_Landscape->setEnabled(false);
    } else {
        rb_Portrait->setEnabled(true);
        rb_Landscape->setEnabled(true);
        applyConstraints();
    }
}

void TMvkPageSetup::outputChanged()
{
    pnl_Windows->setVisible(rb_Windows->isChecked());
    pnl_Dos->setVisible(!rb_Windows->isChecked());
    adjustSize();
}

void TMvkPageSetup::btn_FontClick()
{
    bool ok = false;
    const QFontDialog::FontDialogOptions options =
        m_allFonts ? QFontDialog::FontDialogOptions() : QFontDialog::MonospacedFonts;
    const QFont font = QFontDialog::getFont(&ok, m_font, this, QStringLiteral("Избор на шрифт"), options);
    if (ok)
        m_font = font;
}

bool TMvkPageSetup::raiseMargins()
{
    bool raised = false;
    const int leastX = int(m_settings.LeastMarginX());
    const int leastY = int(m_settings.LeastMarginY());
    const std::pair<QSpinBox *, int> sides[] = {
        {ed_Top, leastY}, {ed_Bottom, leastY}, {ed_Left, leastX}, {ed_Right, leastX}};
    for (const auto &[box, least] : sides)
        if (box->isEnabled() && box->value() < least) {
            box->setValue(least);
            raised = true;
        }
    return raised;
}

void TMvkPageSetup::btn_OkClick()
{
    if (rb_Dos->isChecked()) {
        for (QComboBox *box : {cb_RowLength, cb_RowCount})
            if (positive(box) == 0) {
                ShowWarning(QStringLiteral("Задайте ширина и височина на листа (в брой символа)."));
                box->setFocus();
                return;
            }
    }
    if (raiseMargins())
        return;
    accept();
}

bool TMvkPageSetup::Execute()
{
    if (!m_printer)
        return false;
    if (!m_iniFileName.trimmed().isEmpty()) {
        const TIniFile ini(AddStartupFolder(m_iniFileName));
        m_allFonts = ini.ReadString(QStringLiteral("Printer Settings"), QStringLiteral("Fonts"), QStringLiteral("fixed"))
                         .compare(QLatin1String("all"), Qt::CaseInsensitive)
            == 0;
    }
    TMargins &margins = m_printer->Margins();
    margins.SetPageSetupOpen(true);
    struct Close {
        TMargins &margins;
        ~Close() { margins.SetPageSetupOpen(false); }
    } close{margins};
    m_printer->PrinterSettings().SetIniFileName(m_iniFileName);
    if (exec() != QDialog::Accepted)
        return false;
    apply();
    return true;
}

void TMvkPageSetup::apply()
{
    TMvkPrinter &printer = *m_printer;
    printer.BeginUpdate();
    bool updating = true;
    struct Resume {
        TMvkPrinter &printer;
        bool &updating;
        ~Resume()
        {
            if (updating)
                printer.CancelUpdate();
        }
    } resume{printer, updating};

    const bool dos = rb_Dos->isChecked();
    if (!m_settings.NoPrinter())
        printer.PrinterSettings().SetPrinter(cb_Printer->currentText());
    printer.SetOrientation(rb_Portrait->isChecked() || dos ? TOrientation::poPortrait : TOrientation::poLandscape);
    const int paper = cb_Paper->currentData().toInt();
    if (allowsDefault() && cb_Paper->currentIndex() == cb_Paper->count() - 1) {
        printer.SetPaperSize(TPaperSize::Default);
    } else if (paper >= 0) {
        printer.SetPaperSize(TPaperSize(paper));
        if (TPaperSize(paper) == TPaperSize::Custom) {
            printer.SetPaperWidth(ed_Width->value());
            printer.SetPaperLength(ed_Length->value());
        }
    }
    const int points = m_font.pointSize() > 0 ? m_font.pointSize() : printer.FontSize();
    printer.SetFont(m_font.family(), points, m_font.bold(), m_font.italic());
    if (!dos) {
        printer.SetOutput(TOutput::windprn);
        const TMargins *fixed = m_constraints ? &m_constraints->Margins : nullptr;
        const std::pair<TMargins::Side, QSpinBox *> sides[] = {{TMargins::Side::Left, ed_Left},
                                                                {TMargins::Side::Right, ed_Right},
                                                                {TMargins::Side::Top, ed_Top},
                                                                {TMargins::Side::Bottom, ed_Bottom}};
        for (const auto &[side, box] : sides)
            if (!fixed || fixed->Value(side) == 0)
                printer.Margins().Set(side, box->value());
    } else {
        printer.SetOutputCodePage(CodePages[std::clamp(cb_CodePage->currentIndex(), 0, 2)]);
        printer.SetDosRowLength(positive(cb_RowLength));
        printer.SetDosRowCount(positive(cb_RowCount));
        printer.SetDosPrintFile(cb_File->currentText());
        printer.SetNarrowPrint(cb_PrintKind->currentIndex() == 1);
        printer.SetOutput(TOutput::dosprn);
    }
    updating = false;
    printer.Margins().SetPageSetupOpen(false);
    printer.EndUpdate();
}
