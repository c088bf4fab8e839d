/*
 * Edits one person's supplement lines on a private data set and hands the result to the payroll
 * row on saving. The constructor builds the grid, binds the text boxes to m_lines, then opens that
 * set from the payroll row and shows it. Leaving an hours or amount box commits the typed text
 * before anything is computed from it. The kind lists are not bound: showKinds sets them from the
 * IntCode fields and KindChosen carries a choice back.
 */
#include "TDoplKTForm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DataModOperator.h"
#include "DialogButtons.h"
#include "DoplKtEdit.h"
#include "QdControls.h"
#include "TDolmOperator.h"
#include "TKeyFilterInstaller.h"

namespace {

QLineEdit *lineEdit(QWidget *parent, int line, const char *name, int width)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("ed_%1_%2").arg(line).arg(QLatin1String(name)));
    // The width is counted in digits of the current font; 0 sets no limit, so the name box can
    // fill the stretching column.
    if (width > 0)
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * width + 16);
    return edit;
}

} // namespace

TDoplKTForm::TDoplKTForm(DataSet &Row, bool Owner, QWidget *parent)
    : QDialog(parent), m_row(Row), m_binder(m_lines)
{
    setObjectName(QStringLiteral("DoplKTForm"));
    setWindowTitle(QStringLiteral("Доплащания по КТ"));

    auto *grid = new QGridLayout;
    const char *captions[] = {"Вид:", "Наименование:", "% добавка:", "Бр.часа:", "Сума:"};
    for (int column = 0; column < 5; ++column)
        grid->addWidget(new QLabel(QString::fromUtf8(captions[column]), this), 0, column);
    // Lines count from 1, which makes the line number its grid row below the captions; the array
    // index is one less.
    for (int line = 1; line <= s_doplKtLineCount; ++line) {
        LineControls &controls = lines[size_t(line - 1)];
        controls.kind = new QComboBox(this);
        controls.kind->setObjectName(QStringLiteral("cb_%1_IntCode").arg(line));
        for (const TDoplKTType &type : DoplKtTypes())
            controls.kind->addItem(DoplKtItemText(type));
        controls.kind->view()->setMinimumWidth(240);
        controls.name = lineEdit(this, line, "Ime", 0);
        controls.percent = lineEdit(this, line, "PercDopl", 4);
        controls.hours = lineEdit(this, line, "Chasa", 4);
        controls.amount = lineEdit(this, line, "Suma", 10);
        new TKeyFilterInstaller(controls.percent, 3, DigitKeyFilter);
        new TKeyFilterInstaller(controls.hours, 3, DigitKeyFilter);
        m_binder.bindText(controls.name, DoplKtField(line, "Ime"));
        m_binder.bindNumber(controls.percent, DoplKtField(line, "PercDopl"), 0);
        m_binder.bindNumber(controls.hours, DoplKtField(line, "Chasa"), 0);
        m_binder.bindNumber(controls.amount, DoplKtField(line, "Suma"), 2);
        QWidget *const row[] = {controls.kind, controls.name, controls.percent, controls.hours, controls.amount};
        for (int column = 0; column < 5; ++column)
            grid->addWidget(row[column], line, column);
        // activated fires for a user's choice and not for setCurrentIndex, so showKinds can set
        // the lists without running KindChosen.
        connect(controls.kind, &QComboBox::activated, this, [this, line](int index) { KindChosen(line, index); });
        connect(controls.hours, &QLineEdit::editingFinished, this, [this] { ChasaExit(); });
        connect(controls.amount, &QLineEdit::editingFinished, this, [this] { SumaExit(); });
    }
    grid->setColumnStretch(1, 1);

    lbl_Total = NewNamedControl<QLabel>(this, "lbl_Total");
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Общо:"), this));
    total->addWidget(lbl_Total);

    const DialogButtons buttons =
        NewDialogButtons(this, {.okCaption = QStringLiteral("Запис"), .okAccepts = false});
    btn_OK = buttons.ok;
    btn_Cancel = buttons.cancel;
    connect(btn_OK, &QPushButton::clicked, this, [this] { btn_OKClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(total);
    layout->addLayout(buttons.row);
    resize(760, sizeHint().height());

    // The set has to be open before load() reads its fields; the bindings above name fields but
    // need no row yet.
    OpenDoplKtLines(m_row, Owner, m_lines);
    m_binder.load();
    showKinds();
    showTotal();
}

bool TDoplKTForm::EditDoplKT(DataSet &Row, bool Owner, QWidget *parent)
{
    TDoplKTForm dialog(Row, Owner, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TDoplKTForm::showKinds()
{
    for (int line = 1; line <= s_doplKtLineCount; ++line)
        lines[size_t(line - 1)].kind->setCurrentIndex(
            DoplKtTypeIndex(m_lines.fieldByName(DoplKtField(line, "IntCode")).asString()));
}

void TDoplKTForm::showTotal()
{
    lbl_Total->setText(DoplKtTotal(m_lines).toString(2));
}

void TDoplKTForm::KindChosen(int Line, int Index)
{
    LineControls &controls = lines[size_t(Line - 1)];
    // Keeps the list in step when the method is called from code and not by the list's own signal.
    controls.kind->setCurrentIndex(Index);
    // The result tells where typing goes on: the percent box when true, the name box otherwise.
    const bool toPercent = ChooseDoplKtType(m_lines, Line, Index);
    (toPercent ? controls.percent : controls.name)->setFocus(Qt::OtherFocusReason);
    showTotal();
}

void TDoplKTForm::ChasaExit()
{
    // The hours just typed must be in m_lines before the calculation reads them.
    m_binder.commit();
    Operator().CalcDoplKTRow(m_row, m_lines);
    showTotal();
}

void TDoplKTForm::SumaExit()
{
    m_binder.commit();
    showTotal();
}

// The button does not accept by itself, so the dialog closes with Accepted only after SaveDoplKt
// has returned.
void TDoplKTForm::btn_OKClick()
{
    m_binder.commit();
    SaveDoplKt(m_row, m_lines, Operator());
    accept();
}

void TDoplKTForm::reject()
{
    // A state other than Browse means an edit or an appended row is still open; it is dropped
    // before the dialog closes.
    if (m_lines.active() && m_lines.state() != TDataSetState::Browse)
        m_lines.cancel();
    QDialog::reject();
}
