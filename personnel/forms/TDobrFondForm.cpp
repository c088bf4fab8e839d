/*
 * Edits the percentages and the employer's amount of one contribution kind at a time, with a grid
 * listing all the kinds. TDobrFondEditor holds the working values; the fields and the grid are
 * refilled from it after each action and hold no state of their own beyond text not yet handed
 * over. Leaving a field hands that field's text to the editor, while choosing another grid line
 * hands over all three. The OK button has the editor write its values to the payroll row and then
 * accepts.
 */
#include "TDobrFondForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DataSet.h"
#include "DialogButtons.h"
#include "QdControls.h"
#include "QdMessages.h"

namespace {

QLineEdit *amountEdit(QWidget *parent, const char *name, bool readOnly)
{
    auto *edit = NewNamedControl<QLineEdit>(parent, name);
    edit->setAlignment(Qt::AlignRight);
    if (readOnly) {
        edit->setReadOnly(true);
        DisableEdit(edit);
    }
    return edit;
}

} // namespace

// Row is kept by reference and must outlive the dialog; EditDobrFond meets this by running the
// dialog modally.
TDobrFondForm::TDobrFondForm(DataSet &Row, bool Locked, QWidget *parent)
    : QDialog(parent), m_row(Row), m_editor(Row)
{
    setObjectName(QStringLiteral("DobrFondForm"));
    setWindowTitle(QStringLiteral("Лични вноски за добр. осиг. или застраховка"));

    lbl_Base = NewNamedControl<QLabel>(this, "lbl_Base");
    // Set only here: the later refreshes cover the fields and the grid, not the base.
    lbl_Base->setText(TDobrFondEditor::AmountText(Currency::fromReal(m_editor.GrossBase())));
    grid = NewNamedControl<QTableWidget>(this, "grid");
    grid->setColumnCount(3);
    grid->setRowCount(int(m_editor.Kinds().size()));
    grid->setHorizontalHeaderLabels({QStringLiteral("Вид вноска"), QStringLiteral("%"), QStringLiteral("Стойност")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    const int widths[] = {290, 50, 80};
    for (int column = 0; column < 3; ++column)
        grid->setColumnWidth(column, widths[column]);
    // The columns take 420 pixels; the frame on both sides and 4 spare pixels are added so that
    // they fit without sideways scrolling.
    grid->setMinimumWidth(290 + 50 + 80 + 2 * grid->frameWidth() + 4);
    // Room for the header and four lines; further lines would have to be scrolled to.
    grid->setMaximumHeight(grid->horizontalHeader()->sizeHint().height()
                           + 4 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth() + 2);

    ed_Percent = amountEdit(this, "ed_Percent", false);
    ed_PrediDOD = amountEdit(this, "ed_PrediDOD", true);
    ed_Percent2 = amountEdit(this, "ed_Percent2", false);
    ed_SledDOD = amountEdit(this, "ed_SledDOD", true);
    ed_OtRabot = amountEdit(this, "ed_OtRabot", false);

    const auto group = [this](const QString &caption, QLineEdit *percent, QLineEdit *amount) {
        auto *box = new QGroupBox(caption, this);
        auto *layout = new QGridLayout(box);
        layout->addWidget(new QLabel(QStringLiteral("% от брут.възн.:"), box), 0, 0);
        layout->addWidget(percent, 0, 1);
        layout->addWidget(new QLabel(QStringLiteral("Вноска:"), box), 0, 2);
        layout->addWidget(amount, 0, 3);
        return box;
    };
    auto *base = new QHBoxLayout;
    base->addWidget(new QLabel(QStringLiteral("Брутно възнаграждение:"), this));
    base->addWidget(lbl_Base);
    base->addStretch();
    auto *employer = new QHBoxLayout;
    employer->addWidget(new QLabel(QStringLiteral("За сметка на работодателя:"), this));
    employer->addWidget(ed_OtRabot);
    employer->addStretch();

    // The OK button must not accept by itself, because btn_OKClick has to write the row first.
    const DialogButtons buttons = NewDialogButtons(this, {.okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    // Locking disables only this button; the fields can still be typed in, but the values are not
    // written to the row.
    btn_OK->setEnabled(!Locked);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(base);
    layout->addWidget(grid);
    layout->addWidget(group(QStringLiteral("С данъчно облекчение:"), ed_Percent, ed_PrediDOD));
    layout->addWidget(group(QStringLiteral("Без данъчно облекчение:"), ed_Percent2, ed_SledDOD));
    layout->addLayout(employer);
    layout->addLayout(buttons.row);

    showGrid();
    grid->selectRow(0);
    showKind();
    // editingFinished comes on Enter and on loss of focus, but not from setText, so refilling the
    // fields in showKind does not run the checks again.
    connect(ed_Percent, &QLineEdit::editingFinished, this, [this] { PercentExit(); });
    connect(ed_Percent2, &QLineEdit::editingFinished, this, [this] { Percent2Exit(); });
    connect(ed_OtRabot, &QLineEdit::editingFinished, this, [this] { OtRabotExit(); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) { KindSelected(row); });
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });
}

bool TDobrFondForm::EditDobrFond(int Year, int Month, bool Locked, DataSet &Row, QWidget *parent)
{
    Q_UNUSED(Year);
    Q_UNUSED(Month);
    TDobrFondForm dialog(Row, Locked, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The refill also follows a failed check, so the field then shows what the editor holds and not
// necessarily what was typed. The grid is refilled too, as its line repeats the kind's percentage
// and amount.
void TDobrFondForm::leave(TDobrFondEditor::Field Which, QLineEdit *Edit)
{
    const QString message = m_editor.Leave(Which, Edit->text());
    if (!message.isEmpty())
        ShowWarning(message);
    showKind();
    showGrid();
}

void TDobrFondForm::PercentExit() { leave(TDobrFondEditor::Field::Percent, ed_Percent); }
void TDobrFondForm::Percent2Exit() { leave(TDobrFondEditor::Field::Percent2, ed_Percent2); }
void TDobrFondForm::OtRabotExit() { leave(TDobrFondEditor::Field::OtRabot, ed_OtRabot); }

void TDobrFondForm::KindSelected(int Index)
{
    // Skips the form's own selection below, a grid with no current line, and a move between
    // columns of the same line, which the grid also reports as a change of cell.
    if (m_selecting || Index < 0 || Index == m_editor.Selected())
        return;
    // The editor gets the texts of all three fields, since the selected kind's values must pass
    // before another kind takes over the fields.
    const QString message = m_editor.Select(Index, ed_Percent->text(), ed_Percent2->text(), ed_OtRabot->text());
    if (!message.isEmpty())
        ShowWarning(message);
    m_selecting = true;
    grid->selectRow(m_editor.Selected());
    m_selecting = false;
    showKind();
    showGrid();
}

// Needs a valid selected kind, as its number is used as an index unchecked. An amount is shown as
// "0" whenever its percentage is 0, whatever the kind holds; the employer's amount has no
// percentage and is always formatted as it is.
void TDobrFondForm::showKind()
{
    const TDobrVnoska &kind = m_editor.Kinds()[size_t(m_editor.Selected())];
    const auto percentText = [](double percent) {
        return percent == 0 ? QStringLiteral("0") : TDobrFondEditor::PercentText(percent);
    };
    const auto amountText = [](double percent, Currency amount) {
        return percent == 0 ? QStringLiteral("0") : TDobrFondEditor::AmountText(amount);
    };
    ed_Percent->setText(percentText(kind.Percent));
    ed_PrediDOD->setText(amountText(kind.Percent, kind.PrediDOD));
    ed_Percent2->setText(percentText(kind.Percent2));
    ed_SledDOD->setText(amountText(kind.Percent2, kind.SledDOD));
    ed_OtRabot->setText(TDobrFondEditor::AmountText(kind.OtRabot));
}

void TDobrFondForm::showGrid()
{
    for (int line = 0; line < grid->rowCount(); ++line) {
        const QString texts[] = {m_editor.Kinds()[size_t(line)].Title, m_editor.LinePercentText(line),
                                 m_editor.LineAmountText(line)};
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem *item = grid->item(line, column);
            // Items are made on the first fill and reused later, so a refresh changes only the
            // texts and leaves the selection alone.
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(line, column, item);
            }
            item->setText(texts[column]);
        }
    }
}

void TDobrFondForm::btn_OKClick()
{
    // Takes the values from the editor, not from the fields, so a text counts only once its field
    // has been left. The row is written before accept() lets exec() return to the caller.
    m_editor.Write(m_row);
    accept();
}
