#include "TGodVedomForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "QdMessages.h"
#include "TPeriodBoxCheck.h"
#include "TPersonGrid.h"

TGodVedomForm::TGodVedomForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Справка \"Годишна ведомост\""));
    auto *yearLabel = new QLabel(QStringLiteral("Година:"), this);
    edt_Godina = new QLineEdit(this);
    edt_Godina->setObjectName(QStringLiteral("edt_Godina"));
    edt_Godina->setMaxLength(4);
    edt_Godina->setMaximumWidth(edt_Godina->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    yearLabel->setBuddy(edt_Godina);
    rb1 = new QRadioButton(QStringLiteral("За всички служители"), this);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb1->setChecked(true);
    rb2 = new QRadioButton(QStringLiteral("За..."), this);
    rb2->setObjectName(QStringLiteral("rb2"));

    // The panel covers the grid while every employee is chosen.
    m_cover = new QStackedWidget(this);
    m_cover->addWidget(new QWidget(m_cover));
    grid = new TPersonGrid(false, m_cover);
    m_cover->addWidget(grid);
    m_cover->setMinimumSize(280, 200);

    btn_OK = new QPushButton(QStringLiteral("Добре"), this);
    btn_OK->setDefault(true);
    btn_Cancel = new QPushButton(QStringLiteral("Отказ"), this);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(rb1, &QRadioButton::clicked, this, [this] {
        m_cover->setCurrentIndex(0);
        m_egn.clear();
    });
    connect(rb2, &QRadioButton::clicked, this, &TGodVedomForm::showPersons);
    connect(grid, &QAbstractItemView::clicked, this, [this] { m_egn = grid->CurrentEGN(); });
    m_boxCheck = new TPeriodBoxCheck(edt_Godina, edt_Godina, {btn_OK, btn_Cancel},
                                     [this](QLineEdit *) { return checkYear(); }, false, this);

    auto *year = new QHBoxLayout;
    year->addWidget(yearLabel);
    year->addWidget(edt_Godina);
    year->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(year);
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
    grid->Load(m_godina);
    m_cover->setCurrentIndex(1);
    m_egn = grid->CurrentEGN();
}

bool TGodVedomForm::checkYear()
{
    bool ok = false;
    const int year = edt_Godina->text().trimmed().toInt(&ok);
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
        if (rb1->isChecked())
            m_egn.clear();
    }
    QDialog::done(result);
}
