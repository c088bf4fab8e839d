// The editing page of TRtfEditForm: tool bar, ruler, editor and status bar.
#include "TRtfEditForm.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

// Puts the second page together around m_editor, which must exist already: it is placed in the
// layout and connected here, not created here.
QWidget *TRtfEditForm::buildEditPage()
{
    auto *page = new QWidget(this);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &caption) {
        auto *b = new QPushButton(caption, page);
        b->setAutoDefault(false);
        // The button leaves keyboard focus in the editor, so a click does not interrupt typing.
        // With autoDefault off, Enter in the dialog does not press it either.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
        return b;
    };
    btn_Save = button(QStringLiteral("Запис"));
    btn_EditPrint = button(QStringLiteral("Печат"));
    btn_Undo = button(QStringLiteral("Назад"));
    buttons->addSpacing(12);
    buttons->addWidget(buildToolBar(), 1);

    Ruler = new TDocRuler(page);
    auto *status = new QStatusBar(page);
    status->setSizeGripEnabled(false);
    lbl_Position = new QLabel(page);
    // The width is measured from a sample with four-digit numbers, so the labels beside it do not
    // shift while the caret moves through smaller values.
    lbl_Position->setMinimumWidth(lbl_Position->fontMetrics().horizontalAdvance(
                                      QStringLiteral("Ред: 9999   Колона: 9999")) + 12);
    lbl_Modified = new QLabel(page);
    lbl_Modified->setMinimumWidth(lbl_Modified->fontMetrics().horizontalAdvance(QStringLiteral("Променен")) + 12);
    status->addWidget(lbl_Position);
    status->addWidget(lbl_Modified);
    // An empty label with stretch takes the spare width and keeps the two labels before it at the
    // left.
    status->addWidget(new QLabel(page), 1);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(Ruler);
    layout->addWidget(m_editor, 1);
    layout->addWidget(status);

    connect(btn_Save, &QPushButton::clicked, this, &TRtfEditForm::SaveClick);
    connect(btn_EditPrint, &QPushButton::clicked, this, &TRtfEditForm::PrintClick);
    connect(btn_Undo, &QPushButton::clicked, m_editor, &QTextEdit::undo);
    connect(Ruler, &TDocRuler::IndentDropped, this, &TRtfEditForm::applyIndent);
    // The ruler's origin includes the horizontal scroll offset, so it has to be worked out again
    // whenever the editor scrolls sideways.
    connect(m_editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateRuler(); });
    return page;
}

// Builds the controls and the half of the exchange that goes from them to the editor;
// updateToolBar is the other half. Handlers whose signals also fire on changes made by code test
// m_updatingToolBar first, otherwise showing a format would apply it again.
QWidget *TRtfEditForm::buildToolBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    cb_Font = new QComboBox(bar);
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    cb_Font->addItems(families);
    cb_Font->setEditable(false);
    cb_Font->setMinimumContentsLength(16);
    // The box is sized for the 16 characters set above instead of the longest family name
    // installed.
    cb_Font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cb_Font->setToolTip(QStringLiteral("Шрифт"));
    row->addWidget(cb_Font);
    ed_Size = new QSpinBox(bar);
    ed_Size->setRange(1, 200);
    ed_Size->setToolTip(QStringLiteral("Размер на шрифта"));
    row->addWidget(ed_Size);

    const auto toggle = [&](const QString &text, const QString &tip) {
        auto *b = new QToolButton(bar);
        b->setText(text);
        b->setToolTip(tip);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(26);
        row->addWidget(b);
        return b;
    };
    btn_Bold = toggle(QStringLiteral("Ч"), QStringLiteral("Получер"));
    QFont bold = btn_Bold->font();
    bold.setBold(true);
    btn_Bold->setFont(bold);
    btn_Italic = toggle(QStringLiteral("К"), QStringLiteral("Курсив"));
    QFont italic = btn_Italic->font();
    italic.setItalic(true);
    btn_Italic->setFont(italic);
    btn_Underline = toggle(QStringLiteral("П"), QStringLiteral("Подчертан"));
    QFont underline = btn_Underline->font();
    underline.setUnderline(true);
    btn_Underline->setFont(underline);
    row->addSpacing(8);
    btn_AlignLeft = toggle(QStringLiteral("≡◂"), QStringLiteral("Подравняване вляво"));
    btn_AlignCenter = toggle(QStringLiteral("≡"), QStringLiteral("Центриране"));
    btn_AlignRight = toggle(QStringLiteral("▸≡"), QStringLiteral("Подравняване вдясно"));
    row->addSpacing(8);
    btn_Bullets = toggle(QStringLiteral("•"), QStringLiteral("Водещи символи"));
    row->addStretch(1);

    connect(cb_Font, &QComboBox::textActivated, this, [this](const QString &family) {
        if (m_updatingToolBar)
            return;
        QTextCharFormat format;
        // The format carries just the family, so merging it leaves size, weight and the other
        // properties of the selected text alone.
        format.setFontFamilies({family});
        m_editor->mergeCurrentCharFormat(format);
        // The combo box took the focus when it was used, so it is handed back to let typing go on
        // in the new font.
        m_editor->setFocus();
    });
    // The value changes at each digit typed: entering 12 applies size 1 and then 12. Focus stays
    // in the box here, since moving it to the editor would cut the number off after its first
    // digit.
    connect(ed_Size, &QSpinBox::valueChanged, this, [this](int size) {
        if (m_updatingToolBar)
            return;
        QTextCharFormat format;
        format.setFontPointSize(size);
        m_editor->mergeCurrentCharFormat(format);
    });
    connect(btn_Bold, &QToolButton::toggled, this, [this](bool on) {
        if (!m_updatingToolBar)
            m_editor->setFontWeight(on ? QFont::Bold : QFont::Normal);
    });
    connect(btn_Italic, &QToolButton::toggled, this, [this](bool on) {
        if (!m_updatingToolBar)
            m_editor->setFontItalic(on);
    });
    connect(btn_Underline, &QToolButton::toggled, this, [this](bool on) {
        if (!m_updatingToolBar)
            m_editor->setFontUnderline(on);
    });
    // The alignment buttons use clicked, which setChecked does not emit, so these handlers need no
    // m_updatingToolBar test.
    connect(btn_AlignLeft, &QToolButton::clicked, this, [this] { applyAlignment(Qt::AlignLeft); });
    connect(btn_AlignCenter, &QToolButton::clicked, this, [this] { applyAlignment(Qt::AlignHCenter); });
    connect(btn_AlignRight, &QToolButton::clicked, this, [this] { applyAlignment(Qt::AlignRight); });
    connect(btn_Bullets, &QToolButton::toggled, this, [this](bool on) {
        if (!m_updatingToolBar)
            applyBullets(on);
    });
    return bar;
}

// Shows the format at the caret in the tool bar and the ruler. The flag is up throughout because
// setValue and setChecked emit the signals that format text; without it, moving the caret could
// rewrite the document.
void TRtfEditForm::updateToolBar()
{
    m_updatingToolBar = true;
    const QTextCharFormat format = m_editor->currentCharFormat();
    const QFont font = format.font();
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? m_editor->document()->defaultFont().family() : families.first();
    // The match ignores case. A family that is not installed has no item, so the selection is
    // emptied and the name appears as placeholder text.
    const int index = cb_Font->findText(family, Qt::MatchFixedString);
    if (index >= 0) {
        cb_Font->setCurrentIndex(index);
    } else {
        cb_Font->setCurrentIndex(-1);
        cb_Font->setPlaceholderText(family);
    }
    // A format without its own size would give 0 here, so the document's default size is shown
    // instead. The box holds whole points: 10.5 shows as 11, and the flag keeps that rounding out
    // of the text.
    const qreal size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                       : m_editor->document()->defaultFont().pointSizeF();
    ed_Size->setValue(qRound(size));
    btn_Bold->setChecked(font.weight() >= QFont::DemiBold);
    btn_Italic->setChecked(font.italic());
    btn_Underline->setChecked(font.underline());
    const Qt::Alignment align = m_editor->alignment() & Qt::AlignHorizontal_Mask;
    // Left counts as the default, checked when no other horizontal alignment is set. Justified
    // text leaves all three buttons unchecked.
    btn_AlignLeft->setChecked(!(align & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)));
    btn_AlignCenter->setChecked(align & Qt::AlignHCenter);
    btn_AlignRight->setChecked(align & Qt::AlignRight);
    btn_Bullets->setChecked(m_editor->textCursor().currentList() != nullptr);
    updateRuler();
    m_updatingToolBar = false;
}

void TRtfEditForm::updateRuler()
{
    // The text starts after the editor's frame and the document margin, as scrolled.
    const int origin = m_editor->geometry().left() - Ruler->geometry().left() + m_editor->frameWidth()
        + int(m_editor->document()->documentMargin()) - m_editor->horizontalScrollBar()->value();
    // The document margin is taken off both sides: a wrap width of 600 with a margin of 4 gives
    // the ruler 592.
    const int width = m_editor->lineWrapColumnOrWidth() - 2 * int(m_editor->document()->documentMargin());
    Ruler->SetGeometryOfText(origin, width);
    const QTextBlockFormat par = m_editor->textCursor().blockFormat();
    Ruler->SetIndents(par.textIndent(), par.leftMargin(), par.rightMargin());
}

void TRtfEditForm::updatePosition()
{
    // The 1-based visual line of the caret in the document and its column on that line.
    const QTextCursor cursor = m_editor->textCursor();
    const QTextBlock current = cursor.block();
    // Adds up the visual lines of the blocks before the caret's; a block not laid out yet counts
    // as one. With blocks of 3 and 1 lines ahead and the caret on the second line of the next, the
    // sum is 3 + 1 + 1 = 5, shown as 6.
    int line = 0;
    for (QTextBlock block = m_editor->document()->begin(); block.isValid() && block != current; block = block.next())
        line += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    int column = cursor.positionInBlock();
    if (QTextLayout *layout = current.layout(); layout && layout->lineCount() > 0) {
        const QTextLine textLine = layout->lineForTextPosition(cursor.positionInBlock());
        if (textLine.isValid()) {
            line += textLine.lineNumber();
            // The column counts from the start of the wrapped line: position 95 in a block whose
            // line starts at 80 gives 15, shown as 16.
            column -= textLine.textStart();
        }
    }
    lbl_Position->setText(QStringLiteral("Ред: %1   Колона: %2").arg(line + 1, 3).arg(column + 1, 3));
}

void TRtfEditForm::applyAlignment(Qt::Alignment Align)
{
    m_editor->setAlignment(Align);
    // Checks the button that matches and unchecks the others; it also restores a button that was
    // unchecked by clicking it while active.
    updateToolBar();
}

void TRtfEditForm::applyBullets(bool On)
{
    QTextCursor cursor = m_editor->textCursor();
    // The edit block makes the whole change one step for undo, however many paragraphs it touches.
    cursor.beginEditBlock();
    if (On) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        cursor.createList(list);
    } else if (QTextList *list = cursor.currentList()) {
        const QTextBlock first = m_editor->document()->findBlock(cursor.selectionStart());
        const QTextBlock last = m_editor->document()->findBlock(cursor.selectionEnd());
        // Goes from the selection's first paragraph to its last, inclusive; with no selection both
        // are the caret's paragraph.
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            if (block.textList())
                block.textList()->remove(block);
            QTextCursor at(block);
            // The format is read after the removal, so that setting it back does not put the
            // paragraph into its list again. The indent is then cleared to bring the text back to
            // the margin.
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0);
            at.setBlockFormat(format);
            if (block == last)
                break;
        }
        Q_UNUSED(list);
    }
    cursor.endEditBlock();
    updateToolBar();
}

void TRtfEditForm::applyIndent(TDocRuler::Marker Which, qreal Value)
{
    QTextCursor cursor = m_editor->textCursor();
    // Starts empty and receives the one property that belongs to the dragged marker, so the merge
    // below keeps the paragraph's other indents and its alignment.
    QTextBlockFormat format;
    switch (Which) {
    case TDocRuler::Marker::FirstLine:
        format.setTextIndent(Value);
        break;
    case TDocRuler::Marker::Left:
        format.setLeftMargin(Value);
        break;
    case TDocRuler::Marker::Right:
        format.setRightMargin(Value);
        break;
    case TDocRuler::Marker::None:
        return;
    }
    cursor.mergeBlockFormat(format);
    // Reaches updateRuler too, so the markers end up where the stored indents put them.
    updateToolBar();
}
