/*
 * Creates the widgets of an entry tab and records their pointers in the tab's Page. The sections
 * share one grid and m_row, its next free row: each places its widgets there and moves m_row on,
 * so the order of the add calls is the order on screen. The constructor takes row 0 for its
 * button, and finish must come after the last section. Radio buttons are numbered from 0 by
 * radioGroup, and the sections that need single buttons fetch them by that number through radio.
 */
#include "EntryPageBuilder.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Typing stops at the length; text the program puts in is never cut.
QLineEdit *limitedEdit(int length, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    // The validator checks what the user enters but not what setText puts in, whereas setMaxLength
    // would truncate both. For length 7 the pattern becomes "^.{0,7}$", which also lets the field
    // be empty.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^.{0,%1}$").arg(length)), edit));
    // The width has room for two digits more than the limit, so 7 characters get the width of 9
    // zeros. Fields of up to 4 characters may not grow beyond it; longer ones may not shrink below
    // it.
    const int width = edit->fontMetrics().horizontalAdvance(QString(length + 2, QLatin1Char('0')));
    if (length <= 4)
        edit->setMaximumWidth(width);
    else
        edit->setMinimumWidth(width);
    return edit;
}

// Adds one button per caption with its index as the id, then checks the first so that a choice
// exists from the start. The captions must not be empty, because button(0) would then be null.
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

// The group returns the general button type; the cast succeeds because radioGroup adds only
// QRadioButton objects. An id outside the group gives null.
QRadioButton *radio(QButtonGroup *group, int id)
{
    return qobject_cast<QRadioButton *>(group->button(id));
}

} // namespace

// The page widget has no parent yet, so the caller that gets it from finish has to place it in a
// window. The grid is built on m_widget, which therefore has to stay declared before m_grid in the
// class.
EntryPageBuilder::EntryPageBuilder(TFMain::Page &page, QObject *fieldFilter)
    : m_page(page), m_fieldFilter(fieldFilter), m_widget(new QWidget), m_grid(new QGridLayout(m_widget))
{
    m_page.widget = m_widget;
    m_page.newRecord = new QPushButton(QStringLiteral("нов запис"), m_widget);
    m_grid->addWidget(m_page.newRecord, m_row++, 0);
}

void EntryPageBuilder::addKinds(const QString &title, const QStringList &items)
{
    auto *box = new QGroupBox(title, m_widget);
    auto *kinds = new QVBoxLayout(box);
    m_page.kindGroup = radioGroup(items, kinds, box);
    m_grid->addWidget(box, m_row++, 0, 1, 4);
}

void EntryPageBuilder::addCertificateNumber()
{
    TFMain::Page &p = m_page;
    auto *line = new QHBoxLayout;
    p.numberLabel = new QLabel(QStringLiteral(" Болничен лист №"), m_widget);
    p.number = limitedEdit(7, m_widget);
    p.seriesLabel = new QLabel(QStringLiteral("Серия:"), m_widget);
    p.series = limitedEdit(1, m_widget);
    p.yearLabel = new QLabel(QStringLiteral("Година:"), m_widget);
    p.year = limitedEdit(4, m_widget);
    // The casts give the list a single element type; with labels and line edits mixed, the loop
    // could not deduce one.
    for (QWidget *w : {static_cast<QWidget *>(p.numberLabel), static_cast<QWidget *>(p.number),
                       static_cast<QWidget *>(p.seriesLabel), static_cast<QWidget *>(p.series),
                       static_cast<QWidget *>(p.yearLabel), static_cast<QWidget *>(p.year)})
        line->addWidget(w);
    // An event filter sees the field's events before the field itself, including the loss of
    // focus.
    p.number->installEventFilter(m_fieldFilter);
    m_grid->addLayout(line, m_row++, 0, 1, 4);
}

void EntryPageBuilder::addLeaveDates()
{
    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("В отпуск от:"), m_widget), 1, 0);
    dates->addWidget(new QLabel(QStringLiteral("Да се яви на работа на: "), m_widget), 2, 0);
    const QStringList heads = {QStringLiteral("dd"), QStringLiteral("mm"), QStringLiteral("yyyy")};
    // Index 0 is the day, 1 the month and 2 the year, in both leave and back. Column 0 holds the
    // row captions, hence i + 1; the year, for instance, lands in column 3 and takes 4 characters
    // instead of 2.
    for (int i = 0; i < 3; ++i) {
        dates->addWidget(new QLabel(heads[i], m_widget), 0, i + 1);
        m_page.leave[size_t(i)] = limitedEdit(i == 2 ? 4 : 2, m_widget);
        m_page.back[size_t(i)] = limitedEdit(i == 2 ? 4 : 2, m_widget);
        dates->addWidget(m_page.leave[size_t(i)], 1, i + 1);
        dates->addWidget(m_page.back[size_t(i)], 2, i + 1);
    }
    // The empty column 4 absorbs the spare width, which keeps the date fields close together
    // beside their captions.
    dates->setColumnStretch(4, 1);
    m_grid->addLayout(dates, m_row++, 0, 1, 4);
}

void EntryPageBuilder::addAttachments(bool countReadOnly, bool withCodes)
{
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Приложения брой "), m_widget));
    m_page.count = limitedEdit(2, m_widget);
    m_page.count->setReadOnly(countReadOnly);
    line->addWidget(m_page.count);
    // The codes field and its button are assigned only in this branch, so code shared between tabs
    // has to allow for their absence.
    if (withCodes) {
        line->addWidget(new QLabel(QStringLiteral("Кодове"), m_widget));
        m_page.codes = new QLineEdit(m_widget);
        line->addWidget(m_page.codes, 1);
        m_page.codesButton = new QPushButton(QStringLiteral("..."), m_widget);
        line->addWidget(m_page.codesButton);
    }
    m_grid->addLayout(line, m_row++, 0, 1, 4);
}

void EntryPageBuilder::addPerson(bool egnFilter)
{
    TFMain::Page &p = m_page;
    auto *box = new QGroupBox(m_widget);
    auto *kinds = new QHBoxLayout(box);
    auto *group = radioGroup({QStringLiteral("ЕГН"), QStringLiteral("ЛНЧ")}, kinds, box);
    p.egnKind = radio(group, 0);
    p.lnchKind = radio(group, 1);
    // The kind box, the caption and the number share a row, so m_row moves on only when the number
    // field is placed.
    m_grid->addWidget(box, m_row, 0);
    m_grid->addWidget(new QLabel(QStringLiteral("ЕГН"), m_widget), m_row, 1);
    p.egn = limitedEdit(10, m_widget);
    if (egnFilter)
        p.egn->installEventFilter(m_fieldFilter);
    m_grid->addWidget(p.egn, m_row++, 2);
    const QStringList names = {QStringLiteral("Име"), QStringLiteral("Презиме"), QStringLiteral("Фамилия")};
    // Pointers to the page's own pointer fields let one loop create the three edits and store each
    // in its place.
    QLineEdit **edits[] = {&p.firstName, &p.middleName, &p.familyName};
    for (int i = 0; i < 3; ++i) {
        m_grid->addWidget(new QLabel(names[i], m_widget), m_row, 1);
        *edits[i] = limitedEdit(25, m_widget);
        m_grid->addWidget(*edits[i], m_row++, 2);
    }
}

void EntryPageBuilder::addFundMember(const QString &caption, const QString &kindCaption)
{
    TFMain::Page &p = m_page;
    auto *block = new QGroupBox(m_widget);
    p.memberBlock = block;
    auto *line = new QHBoxLayout(block);
    line->addWidget(new QLabel(caption, block));
    p.memberId = limitedEdit(13, block);
    line->addWidget(p.memberId);
    line->addWidget(new QLabel(kindCaption, block));
    auto *group = radioGroup({QStringLiteral("БУЛСТАТ"), QStringLiteral("ЕГН"), QStringLiteral("ЛНЧ")}, line, block);
    p.memberBulstat = radio(group, 0);
    p.memberEgn = radio(group, 1);
    p.memberLnch = radio(group, 2);
    // Hiding the box hides the identifier and the kind buttons inside it too, so showing
    // memberBlock alone reveals the whole section.
    block->hide();
    m_grid->addWidget(block, m_row++, 0, 1, 4);
}

void EntryPageBuilder::addAccount()
{
    TFMain::Page &p = m_page;
    auto *box = new QGroupBox(QStringLiteral("Декларация на сметка"), m_widget);
    auto *kinds = new QHBoxLayout(box);
    auto *group = radioGroup({QStringLiteral("Декларира сметка"), QStringLiteral("Има декларирана")}, kinds, box);
    p.accountDeclare = radio(group, 0);
    p.accountHas = radio(group, 1);
    // The box takes column 0 and the IBAN line columns 1 to 3 of the same row, so m_row is not
    // advanced until the line is added.
    m_grid->addWidget(box, m_row, 0);
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("IBAN"), m_widget));
    p.iban = limitedEdit(22, m_widget);
    line->addWidget(p.iban, 1);
    line->addWidget(new QLabel(QStringLiteral("Банков код"), m_widget));
    p.bic = limitedEdit(8, m_widget);
    line->addWidget(p.bic);
    p.bicButton = new QPushButton(QStringLiteral("..."), m_widget);
    line->addWidget(p.bicButton);
    m_grid->addLayout(line, m_row++, 1, 1, 3);
}

void EntryPageBuilder::addStatus(const QString &statusCaption, const QString &positionCaption,
                                 const QString &countCaption, bool withTotal)
{
    TFMain::Page &p = m_page;
    auto *status = new QGridLayout;
    status->addWidget(new QLabel(statusCaption, m_widget), 0, 0);
    p.status = new QLabel(m_widget);
    p.status->setObjectName(QStringLiteral("status"));
    status->addWidget(p.status, 0, 1);
    status->addWidget(new QLabel(positionCaption, m_widget), 0, 2);
    p.position = new QLabel(QStringLiteral("0"), m_widget);
    status->addWidget(p.position, 0, 3);
    status->addWidget(new QLabel(countCaption, m_widget), 1, 0);
    p.records = new QLabel(QStringLiteral("0"), m_widget);
    status->addWidget(p.records, 1, 1);
    // The total is created only on request; the other labels exist after every call, with the
    // counts at "0" and the status empty.
    if (withTotal) {
        status->addWidget(new QLabel(QStringLiteral("Общ брой :"), m_widget), 1, 2);
        p.total = new QLabel(QStringLiteral("0"), m_widget);
        status->addWidget(p.total, 1, 3);
    }
    m_grid->addLayout(status, m_row++, 0, 1, 4);
}

void EntryPageBuilder::addBrowseButtons()
{
    TFMain::Page &p = m_page;
    auto *buttons = new QHBoxLayout;
    p.first = new QPushButton(QStringLiteral("Първи"), m_widget);
    p.previous = new QPushButton(QStringLiteral("<<"), m_widget);
    p.next = new QPushButton(QStringLiteral(">>"), m_widget);
    p.last = new QPushButton(QStringLiteral("Последен"), m_widget);
    p.save = new QPushButton(QStringLiteral("Запиши"), m_widget);
    p.exit = new QPushButton(QStringLiteral("Изход"), m_widget);
    for (QPushButton *b : {p.first, p.previous, p.next, p.last, p.save, p.exit})
        buttons->addWidget(b);
    m_grid->addLayout(buttons, m_row++, 0, 1, 4);
}

QWidget *EntryPageBuilder::finish()
{
    // m_row now points below the last section. As the only row given a stretch, it takes the
    // leftover height and holds the sections at the top.
    m_grid->setRowStretch(m_row, 1);
    return m_widget;
}

// Nulls are dropped before the widgets are paired, so the chain stays joined across them: A, null,
// C gives the single pair A to C. Pairs are set from front to back, because each call places the
// second widget after the first. Fewer than two widgets change nothing.
void EntryPageBuilder::setTabOrder(std::initializer_list<QWidget *> widgets)
{
    QList<QWidget *> order;
    for (QWidget *w : widgets)
        if (w)
            order << w;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
