/*
 * Collects the period, person, variant and addressee for an income certificate. Each showing
 * presets the whole default year and loads that year's persons; leaving a period box may load them
 * again through loadPersons. On acceptance done checks the boxes and only then stores the period
 * that FromMonth and ToMonth return. The person, variant and addressee are read straight from
 * their controls, so the dialog object must still exist when the caller asks for them.
 */
#include "TDohodSprForm.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "EQdException.h"
#include "QdMessages.h"
#include "ReportDialogParts.h"
#include "TPersonGrid.h"

TDohodSprForm::TDohodSprForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Удостоверение"));
    auto *period = new QGroupBox(QStringLiteral("За период:"), this);
    edt_MesOt = NewNumberBox(QStringLiteral("edt_MesOt"), 2, period);
    edt_GodOt = NewNumberBox(QStringLiteral("edt_GodOt"), 4, period);
    edt_MesDo = NewNumberBox(QStringLiteral("edt_MesDo"), 2, period);
    edt_GodDo = NewNumberBox(QStringLiteral("edt_GodDo"), 4, period);
    auto *periodLayout = new QFormLayout(period);
    const auto row = [&](const QString &caption, QLineEdit *month, QLineEdit *year) {
        auto *line = new QHBoxLayout;
        line->addWidget(month);
        line->addWidget(new QLabel(QStringLiteral("/ година"), period));
        line->addWidget(year);
        line->addStretch();
        periodLayout->addRow(caption, line);
    };
    row(QStringLiteral("От месец "), edt_MesOt, edt_GodOt);
    row(QStringLiteral("До месец "), edt_MesDo, edt_GodDo);
    // All four boxes report the loss of focus, though only the first year decides the list;
    // loadPersons ignores the calls that change nothing.
    for (QLineEdit *box : {edt_MesOt, edt_GodOt, edt_MesDo, edt_GodDo})
        box->installEventFilter(this);

    grid = new TPersonGrid(true, this);
    grid->setMinimumSize(360, 200);
    cb_SprVariant = new QComboBox(this);
    cb_SprVariant->setObjectName(QStringLiteral("cb_SprVariant"));
    // The order matters: Variant treats the first entry as false and the second as true.
    cb_SprVariant->addItems({QStringLiteral("с брутно възнаграждение"), QStringLiteral("с осигурителен доход")});
    cb_PredKoi = new QComboBox(this);
    cb_PredKoi->setObjectName(QStringLiteral("cb_PredKoi"));
    // The caller receives the text itself, so an addressee outside the list can be typed in.
    cb_PredKoi->setEditable(true);
    cb_PredKoi->addItem(QStringLiteral("Д \"СП\", съгласно ЗСПД"));
    auto *choices = new QFormLayout;
    choices->addRow(QStringLiteral("Вариант:"), cb_SprVariant);
    choices->addRow(QStringLiteral("Да послужи пред:"), cb_PredKoi);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addWidget(grid, 1);
    layout->addLayout(choices);
    layout->addLayout(NewOkCancelRow(this, btn_OK, btn_Cancel));
}

TDohodSprForm::~TDohodSprForm() = default;

QString TDohodSprForm::EGN() const
{
    return grid->CurrentEGN();
}

bool TDohodSprForm::Variant() const
{
    return cb_SprVariant->currentIndex() != 0;
}

QString TDohodSprForm::PredKoi() const
{
    return cb_PredKoi->currentText();
}

int TDohodSprForm::exec()
{
    // Zero stands for a year not set; the check comes before the window appears, since showEvent
    // presets both years from it.
    if (m_defGodina == 0)
        throw EAssertionFailed(QStringLiteral("Не е зададена година"));
    return QDialog::exec();
}

void TDohodSprForm::showEvent(QShowEvent *event)
{
    // A dialog shown again starts from January to December of the default year and drops the
    // earlier period.
    m_mesOt = 1;
    m_godOt = m_defGodina;
    m_mesDo = 12;
    m_godDo = m_defGodina;
    edt_MesOt->setText(QStringLiteral("1"));
    edt_GodOt->setText(QString::number(m_defGodina));
    edt_MesDo->setText(QStringLiteral("12"));
    edt_GodDo->setText(QString::number(m_defGodina));
    cb_SprVariant->setCurrentIndex(0);
    // Forgetting the loaded year forces a fresh read, even if the same year was listed at the last
    // showing.
    m_loadedYear.reset();
    loadPersons();
    QDialog::showEvent(event);
}

bool TDohodSprForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        loadPersons();
    // The event is passed on, so the box still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void TDohodSprForm::loadPersons()
{
    bool ok = false;
    int year = edt_GodOt->text().trimmed().toInt(&ok);
    // Text that is not a number counts as year 0, so the list no longer shows the persons of the
    // earlier year.
    if (!ok)
        year = 0;
    // The same year keeps the list and the person chosen in it.
    if (m_loadedYear && *m_loadedYear == year)
        return;
    m_loadedYear = year;
    grid->Load(year);
}

bool TDohodSprForm::take(QLineEdit *Box, int First, int Last, const QString &Warning, int &Value)
{
    bool ok = false;
    const int value = Box->text().trimmed().toInt(&ok);
    // Value is written only on success; a refused box leaves the caller's variable as it was.
    if (ok && value >= First && value <= Last) {
        Value = value;
        return true;
    }
    ShowWarning(Warning);
    Box->setFocus();
    return false;
}

void TDohodSprForm::done(int result)
{
    if (result == QDialog::Accepted) {
        const QString badMonth = QStringLiteral("Задайте валиден месец!");
        const QString badYear = QStringLiteral("Задайте валидна година!");
        // The numbers wait in locals until every check has passed, so a refused period leaves the
        // stored one whole. The chain below stops at the first bad box, which gives one warning at
        // a time.
        int mesOt = 0, godOt = 0, mesDo = 0, godDo = 0;
        if (!take(edt_MesOt, 1, 12, badMonth, mesOt) || !take(edt_GodOt, 1, 9999, badYear, godOt)
            || !take(edt_MesDo, 1, 12, badMonth, mesDo) || !take(edt_GodDo, 1, 9999, badYear, godDo))
            return;
        // Comparing the first days lets a period of one month through: 3/2024 to 3/2024 passes,
        // 4/2024 to 3/2024 is refused.
        if (QDate(godDo, mesDo, 1) < QDate(godOt, mesOt, 1)) {
            ShowWarning(QStringLiteral("От дата трябва да е преди до дата"));
            edt_MesOt->setFocus();
            return;
        }
        m_mesOt = mesOt;
        m_godOt = godOt;
        m_mesDo = mesDo;
        m_godDo = godDo;
    }
    QDialog::done(result);
}
