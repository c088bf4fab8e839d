/*
 * Shows the preview's keyboard shortcuts as read-only text in two aligned blocks. The tables hold
 * only descriptions and nothing here handles the keys, so a changed shortcut has to be changed in
 * these texts too.
 */
#include "TKeyHelpForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// Both pointers refer to string literals, which live as long as the program, so nothing is freed.
struct HelpLine {
    const char16_t *keys;
    const char16_t *text;
};

const HelpLine Pages[] = {
    {u"\"Ctrl\" + \"Page Up\"", u"Преминаване към първа страница"},
    {u"\"Ctrl\" + \"Page Down\"", u"Преминаване към последна страница"},
    {u"\"Page Up\", ляв бутон на мишката", u"Преминаване към миналата страница"},
    {u"\"Page Down\", десен бутон на мишката", u"Преминаване към следващата страница"},
    {u"\"G\"", u"Отиване до страница №"},
};

const HelpLine Others[] = {
    {u"\"+\"", u"Приближаване"},
    {u"\"-\"", u"Отдалечаване"},
    {u"\"Ctrl\" + \"F\"", u"Търсене"},
    {u"\"F3\"", u"Търсене на следващ"},
    {u"\"C\"", u"Калкулатор"},
    {u"\"N\"", u"Показване на страницата в текстов редактор"},
    {u"\"F1\"", u"Показване на този помощен прозорец"},
    {u"\"ESC\"", u"Изход"},
};

// Taking the array by reference lets the compiler find its length, so a table can grow without a
// count to maintain.
template <std::size_t N>
void addBlock(QStringList &lines, const HelpLine (&block)[N])
{
    // The first pass finds the longest key text and the second pads the others to it. Among the
    // other keys, "Ctrl" + "F" with its quotes has 12 characters, so "F3" with its 4 gets 8 spaces
    // before the dash.
    qsizetype width = 0;
    for (const HelpLine &line : block)
        width = std::max(width, QStringView(line.keys).size());
    for (const HelpLine &line : block)
        lines << QString::fromUtf16(line.keys).leftJustified(width) + QStringLiteral(" - ")
                + QString::fromUtf16(line.text);
}

} // namespace

QStringList TKeyHelpForm::HelpLines()
{
    QStringList lines;
    addBlock(lines, Pages);
    // A blank line parts the blocks; each is aligned to its own width.
    lines << QString();
    addBlock(lines, Others);
    return lines;
}

TKeyHelpForm::TKeyHelpForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Помощ"));
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("КЛАВИШИ ЗА БЪРЗА НАВИГАЦИЯ"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    mem_Keys = new QPlainTextEdit(this);
    mem_Keys->setReadOnly(true);
    mem_Keys->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The padding counts characters, so the columns line up only in a fixed-pitch font. The style
    // hint asks for a similar one if this family is absent.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSize(10);
    mem_Keys->setFont(fixed);
    mem_Keys->setPlainText(HelpLines().join(QLatin1Char('\n')));
    layout->addWidget(mem_Keys, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btn_Close = new QPushButton(QStringLiteral("Затвори"), this);
    btn_Close->setDefault(true);
    buttons->addWidget(btn_Close);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::accept);
    const QFontMetrics metrics(fixed);
    // The size follows the font: 86 characters across and 18 lines down, enough for the 14 lines
    // of text, plus 80 pixels towards the caption and the button.
    resize(metrics.horizontalAdvance(QLatin1Char('0')) * 86, metrics.height() * 18 + 80);
}

void TKeyHelpForm::Execute(QWidget *parent)
{
    TKeyHelpForm form(parent);
    form.exec();
}
