/*
 * Builds a four-page dialog and moves through it one step at a time. The position is kept only in
 * the stacked widget: Page() turns its index into a number from 1, and SetPage() is the one place
 * that changes it and then refreshes the buttons. Next accepts the dialog on the last page. The
 * two links leave the wizard open and call out, one to the function passed in, the other to the
 * operator with a date six months back.
 */
#include "TStartWizardForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "DataModOperator.h"
#include "FixedTexts.h"
#include "QdControls.h"
#include "SlotGuard.h"
#include "TDolmOperator.h"

namespace {

// The label may be given more height than its text needs, so the text is held at the top left
// instead of being centred vertically.
QLabel *pageText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A button that looks and acts as a link.
QPushButton *linkButton(QWidget *parent, const char *name)
{
    auto *button = NewNamedControl<QPushButton>(parent, name);
    button->setText(QStringLiteral("тук."));
    button->setFlat(true);
    // Keeps Enter with the default button, Next, even while a link has the focus.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #0000ff; text-decoration: underline; border: none; "
                                         "padding: 0px; }"));
    return button;
}

// A text followed by its link on one line.
QHBoxLayout *linkRow(const QString &text, QPushButton *link, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(text, parent));
    row->addWidget(link);
    // Takes the rest of the line, so the link stays right behind its text.
    row->addStretch();
    return row;
}

// Pages are numbered by the order of these calls: the first one added has index 0 and is page 1.
// Another order would change what SetPage() shows.
QWidget *newPage(QStackedWidget *pages, const char *name)
{
    auto *page = NewNamedControl<QWidget>(pages, name);
    pages->addWidget(page);
    return page;
}

} // namespace

TStartWizardForm::TStartWizardForm(TTodayClock Today, std::function<void(QWidget *parent)> OpenFirmSettings,
                                   QWidget *parent)
    : QDialog(parent), m_today(std::move(Today)), m_openFirmSettings(std::move(OpenFirmSettings))
{
    setObjectName(QStringLiteral("StartWizardForm"));
    setWindowTitle(QStringLiteral("Добре дошли!"));

    Pages = NewNamedControl<QStackedWidget>(this, "Pages");
    // The links start as children of the dialog. They move to their pages when linkRow()'s layout
    // is added to the page's layout, and from then on show and hide with the page.
    btn_Firma = linkButton(this, "btn_Firma");
    btn_MRZ = linkButton(this, "btn_MRZ");

    QWidget *page1 = newPage(Pages, "Page1");
    auto *layout1 = new QVBoxLayout(page1);
    layout1->addWidget(pageText(
        QStringLiteral("Добре дошли в %1!\n\nТози помощник ще Ви помогне бързо да направите първоначалните "
                       "настройки на програмата: данните за фирмата и данните за месеците назад.\n\n"
                       "С бутона \"Следващ >>\" преминавате към следващата стъпка, а с \"<< Назад\" се "
                       "връщате към предишната.")
            .arg(ProductTitle()),
        page1));
    layout1->addStretch();

    QWidget *page2 = newPage(Pages, "Page2");
    auto *layout2 = new QVBoxLayout(page2);
    layout2->addLayout(linkRow(QStringLiteral("Задайте информация за фирмата"), btn_Firma, page2));
    layout2->addStretch();

    QWidget *page3 = newPage(Pages, "Page3");
    auto *layout3 = new QVBoxLayout(page3);
    layout3->addWidget(pageText(
        QStringLiteral("От тук можете да зададете минималната работна \r\nзаплата и броя работни дни 6 месеца назад."),
        page3));
    layout3->addLayout(linkRow(QStringLiteral("За да зададете МРЗ и бр.раб.дни, натиснете"), btn_MRZ, page3));
    layout3->addStretch();

    QWidget *page4 = newPage(Pages, "Page4");
    auto *layout4 = new QVBoxLayout(page4);
    layout4->addWidget(pageText(QStringLiteral("Поздравления! Настройката приключи.\r\n\r\nПриятна работа!"), page4));
    layout4->addStretch();

    btn_Back = NewNamedControl<QPushButton>(this, "btn_Back");
    btn_Back->setText(QStringLiteral("<< Назад"));
    btn_Back->setAutoDefault(false);
    btn_Next = NewNamedControl<QPushButton>(this, "btn_Next");
    // Enter goes forward. Back and Cancel have auto-default off, so they do not take over as
    // default when they get the focus.
    btn_Next->setDefault(true);
    btn_Cancel = NewNamedControl<QPushButton>(this, "btn_Cancel");
    btn_Cancel->setText(QStringLiteral("Отказ"));
    btn_Cancel->setAutoDefault(false);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_Back);
    buttons->addWidget(btn_Next);
    buttons->addSpacing(12);
    buttons->addWidget(btn_Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    resize(480, 280);

    connect(btn_Back, &QPushButton::clicked, this, [this] { btn_BackClick(); });
    connect(btn_Next, &QPushButton::clicked, this, [this] { btn_NextClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the two links run through RunGuarded: they call into other forms and the operator,
    // while the remaining buttons just turn pages or close the dialog.
    connect(btn_Firma, &QPushButton::clicked, this, [this] { RunGuarded([this] { btn_FirmaClick(); }); });
    connect(btn_MRZ, &QPushButton::clicked, this, [this] { RunGuarded([this] { btn_MRZClick(); }); });
    // Comes last because it updates btn_Back and btn_Next, which must exist by now. It also gives
    // btn_Next its first caption, which is not set above.
    SetPage(1);
}

int TStartWizardForm::Page() const
{
    return Pages->currentIndex() + 1;
}

void TStartWizardForm::SetPage(int Page)
{
    // Out-of-range numbers are clamped before the shift to a zero-based index: 0 shows page 1 at
    // index 0, and 9 shows page 4 at index 3.
    Pages->setCurrentIndex(qBound(1, Page, PageCount) - 1);
    showButtons();
}

// Reads the page from the stack, so it has to run after the index has changed.
void TStartWizardForm::showButtons()
{
    btn_Back->setEnabled(Page() > 1);
    btn_Next->setText(Page() == PageCount ? QStringLiteral("Край") : QStringLiteral("Следващ >>"));
}

void TStartWizardForm::btn_NextClick()
{
    // From page 3 this goes to page 4, where the button reads "Край"; the next click closes the
    // wizard as accepted.
    if (Page() == PageCount)
        accept();
    else
        SetPage(Page() + 1);
}

void TStartWizardForm::btn_BackClick()
{
    // The button is disabled on page 1, but the method is public, and a direct call there does
    // nothing.
    if (Page() > 1)
        SetPage(Page() - 1);
}

void TStartWizardForm::btn_FirmaClick()
{
    // Calling an empty std::function throws, so an empty one makes the link do nothing. The wizard
    // passes itself as parent, so the settings open over it.
    if (m_openFirmSettings)
        m_openFirmSettings(this);
}

void TStartWizardForm::btn_MRZClick()
{
    // The clock is read at the click, not when the wizard opens. addMonths() falls back to the
    // last valid day of a shorter month: from 31 August it gives 28 or 29 February, so the month
    // is still the sixth one back.
    Operator().EditMonthsMRZ(6, m_today().addMonths(-6));
}
