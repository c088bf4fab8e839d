/*
 * Chooses a year and either one person or all employees for the yearly payroll report. The radio
 * buttons switch a stack between a blank page and the person grid, and m_egn follows the choice,
 * empty meaning everyone. The year passes through checkYear before it replaces the stored one.
 */
#include "TGodVedomForm.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "QdMessages.h"
#include "ReportDialogParts.h"
#include "TPeriodBoxCheck.h"
#include "TPersonGrid.h"

TGodVedomForm::TGodVedomForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Справка \"Годишна ведомост\""));
    edt_Godina = NewNumberBox(QStringLiteral("edt_Godina"), 4, this);
    rb1 = new QRadioButton(QStringLiteral("За всички служители"), this);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb1->setChecked(true);
    rb2 = new QRadioButton(QStringLiteral("За..."), this);
    rb2->setObjectName(QStringLiteral("rb2"));

    // The panel covers the grid while every employee is chosen.
    m_cover = new QStackedWidget(this);
    // Page 0 is blank and page 1 holds the grid; the radio button handlers rely on these indexes.
    m_cover->addWidget(new QWidget(m_cover));
    grid = new TPersonGrid(false, m_cover);
    m_cover->addWidget(grid);
    m_cover->setMinimumSize(280, 200);

    QHBoxLayout *buttons = NewOkCancelRow(this, btn_OK, btn_Cancel);
    connect(rb1, &QRadioButton::clicked, this, [this] {
        m_cover->setCurrentIndex(0);
        m_egn.clear();
    });
    // The signal comes with every click, so choosing "За..." again reads the list again.
    connect(rb2, &QRadioButton::clicked, this, &TGodVedomForm::showPersons);
    connect(grid, &QAbstractItemView::clicked, this, [this] { m_egn = grid->CurrentEGN(); });
    // The checker takes two boxes; the single year box fills both places.
    m_boxCheck = new TPeriodBoxCheck(edt_Godina, edt_Godina, {btn_OK, btn_Cancel},
                                     [this](QLineEdit *) { return checkYear(); }, false, this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(NewYearRow(edt_Godina, this));
    layout->addWidget(rb1, 0, Qt::AlignLeft);
    layout->addWidget(rb2, 0, Qt::AlignLeft);
    layout->addWidget(m_cover, 1);
    layout->addLayout(buttons);
}

TGodVedomForm::~TGodVedomForm() = default;

void TGodVedomForm::SetGodina(int Year)
{
    m_godina = Year;
    edt_Godina->setText(QString::number(Year));
}

void TGodVedomForm::showEvent(QShowEvent *event)
{
    m_egn.clear();
    QDialog::showEvent(event);
    edt_Godina->setFocus();
}

void TGodVedomForm::showPersons()
{
    // Uses the last accepted year, not the text still in the box.
    grid->Load(m_godina);
    m_cover->setCurrentIndex(1);
    // Takes the grid's current person at once, so a click in the list is not required.
    m_egn = grid->CurrentEGN();
}

bool TGodVedomForm::checkYear()
{
    bool ok = false;
    const int year = edt_Godina->text().trimmed().toInt(&ok);
    // For example, 1989 is refused and the box shows the stored year again.
    if (ok && year >= 1990 && year <= 2050) {
        m_godina = year;
        return true;
    }
    ShowWarning(QStringLiteral("Въведете валидна година!"));
    edt_Godina->setText(QString::number(m_godina));
    return false;
}

void TGodVedomForm::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!m_boxCheck->CheckForOk())
            return;
        // With every employee chosen, the caller must get an empty EGN.
        if (rb1->isChecked())
            m_egn.clear();
    }
    QDialog::done(result);
}
