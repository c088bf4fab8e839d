/*
 * Makes one line edit show a region's name at rest and its number during editing, with the row's
 * Oblast field as the store. Focus events drive the switch between the two forms. The dataset is
 * asked for through m_sheet on each use and not kept, so the owner may exchange it between calls.
 */
#include "TOblastEditFilter.h"

#include <QEvent>
#include <QLineEdit>

#include "DataField.h"
#include "DataSet.h"
#include "ExtVedomRules.h"
#include "QdControls.h"
#include "TIzborOblasti.h"
#include "TKeyFilterInstaller.h"

namespace {

bool hasRow(const DataSet *Sheet)
{
    // The order matters: isEmpty() is asked only of a dataset that exists and is open.
    return Sheet && Sheet->active() && !Sheet->isEmpty();
}

} // namespace

TOblastEditFilter::TOblastEditFilter(QLineEdit *Oblast, QLineEdit *Naseleno, std::function<DataSet *()> Sheet)
    : QObject(Oblast), m_oblast(Oblast), m_naseleno(Naseleno), m_sheet(std::move(Sheet))
{
    new TKeyFilterInstaller(m_oblast, 2, DigitKeyFilter);
    m_oblast->installEventFilter(this);
}

void TOblastEditFilter::ShowField()
{
    // A refresh during editing would replace the number being typed with the name.
    if (m_oblast->hasFocus())
        return;
    const DataSet *sheet = m_sheet();
    m_oblast->setText(hasRow(sheet) ? sheet->fieldByName(QStringLiteral("Oblast")).asString() : QString());
}

void TOblastEditFilter::Enter()
{
    const DataSet *sheet = m_sheet();
    QString number =
        hasRow(sheet) ? OblastToNumberText(sheet->fieldByName(QStringLiteral("Oblast")).asString()) : QString();
    // With two digits switched on, "5" becomes "05"; "12" and an empty text stay as they are.
    if (m_twoDigits && number.size() == 1)
        number.prepend(QLatin1Char('0'));
    m_oblast->setText(number);
}

void TOblastEditFilter::Leave()
{
    DataSet *sheet = m_sheet();
    if (hasRow(sheet))
        ApplyOblastNumberText(*sheet, m_oblast->text());
    // The field is read back after the conversion, so the box shows the region's name for an
    // accepted number and becomes empty for a refused one.
    m_oblast->setText(hasRow(sheet) ? sheet->fieldByName(QStringLiteral("Oblast")).asString() : QString());
}

bool TOblastEditFilter::Choose(QWidget *parent)
{
    DataSet *sheet = m_sheet();
    if (!hasRow(sheet))
        return false;
    QString name = sheet->fieldByName(QStringLiteral("Oblast")).asString();
    if (!TIzborOblasti::Choose(parent, name))
        return false;
    ApplyOblastNumberText(*sheet, OblastToNumberText(name));
    m_oblast->setText(sheet->fieldByName(QStringLiteral("Oblast")).asString());
    m_naseleno->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TOblastEditFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_oblast) {
        if (event->type() == QEvent::FocusIn)
            Enter();
        else if (event->type() == QEvent::FocusOut)
            Leave();
    }
    // The event goes on to the line edit, which still needs it for its own focus handling.
    return QObject::eventFilter(watched, event);
}
