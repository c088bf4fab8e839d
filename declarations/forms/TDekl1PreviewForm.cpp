/*
 * Shows the dolmDisk records of one month in a tabbed form where they can be corrected, searched,
 * added, deleted or regenerated, and ends with the choice of records to write. ShowDekl1Preview()
 * builds the form, sets the month, which opens the rows, and returns the options stored by
 * write(). The widgets share the dataset m_rows: the binder links the edits to its fields, and
 * dataSetChanged leads to showRecord(). Navigating, starting a search and writing go through
 * postPending() first and stop if it fails. The F36 box stands outside the binder, with
 * m_f36Pending marking text not yet stored.
 */
#include "TDekl1PreviewForm.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "DeclCaption.h"
#include "Dekl1PreviewPages.h"
#include "Dekl1File.h"
#include "Dekl1PreviewRules.h"
#include "NavigatorButtons.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "SlotGuard.h"
#include "TDekl1ChoiceForm.h"
#include "TDolmOperator.h"
#include "TKeyFilterInstaller.h"
#include "TWaitCursor.h"

namespace {

const QString s_ime = QStringLiteral("Ime");
const QString s_f4 = QStringLiteral("F4");
const QString s_f6 = QStringLiteral("F6");
const QString s_f36 = QStringLiteral("F36");
const QString s_f94 = QStringLiteral("F94");

// Moves to the record whose field equals the text, passing over `skip` earlier ones;
// false (the position kept) when there is none.
bool locateNth(DataSet &rows, const QString &field, const QString &text, int skip)
{
    // The scan moves the dataset itself, so the starting position is noted first and restored when
    // nothing matches.
    const int kept = rows.recNo();
    for (rows.first(); !rows.eof(); rows.next()) {
        // The && evaluates skip-- for equal texts alone, so other records do not use up the count.
        // With skip 1, the first equal record compares 1 with 0 and lowers it, and the second one
        // is found.
        if (rows.fieldByName(field).asString() == text && skip-- == 0)
            return true;
    }
    if (kept > 0)
        rows.moveTo(kept);
    return false;
}

} // namespace

TDekl1PreviewForm::TDekl1PreviewForm(TDolmOperator &Operator, Generator generate, QWidget *parent)
    : QDialog(parent), m_operator(Operator), m_generate(std::move(generate)), m_rows(Operator.Db())
{
    setWindowTitle(QStringLiteral("Декларация 1 - \"Данни за осигуреното лице\""));
    auto *header = new QGridLayout;
    buildHeader(header);
    buildPages();

    m_write = new QPushButton(DeclCaption(QStringLiteral("Запис на\r\nдискета")), this);
    m_regenerate = new QPushButton(DeclCaption(QStringLiteral("Опресняване на \r\nинформацията в\r\nдекларацията")), this);
    m_close = new QPushButton(QStringLiteral("Затвори"), this);
    // Push buttons in a QDialog are auto-default, so Enter in an edit box would press one of them.
    // Turning this off lets Enter finish the edit without writing or regenerating anything.
    m_write->setAutoDefault(false);
    m_regenerate->setAutoDefault(false);
    m_close->setAutoDefault(false);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_write);
    buttons->addWidget(m_regenerate);
    buttons->addStretch();
    buttons->addWidget(m_close);

    auto *left = new QVBoxLayout;
    left->addLayout(header);
    left->addWidget(m_pages, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(m_write, &QPushButton::clicked, this, [this] { RunGuarded([this] { write(); }); });
    connect(m_regenerate, &QPushButton::clicked, this, [this] { RunGuarded([this] { regenerate(); }); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // The single route from the data to the header, the check boxes, the F36 box and the
    // navigator; code that changes m_rows leaves the refresh to this signal.
    connect(&m_binder, &TFieldBinder::dataSetChanged, this, [this] { showRecord(); });
    // The month is passed as a function because it is not known yet: m_year and m_month are read
    // when the function is called, after SetYearMonth() has set them.
    RegisterDekl1PreviewRules(m_rows, [this] { return QDate(m_year, m_month, 1); });
    resize(900, 720);
}

TDekl1PreviewForm::~TDekl1PreviewForm() = default;

void TDekl1PreviewForm::buildHeader(QGridLayout *header)
{
    m_monthLabel = new QLabel(this);
    m_yearLabel = new QLabel(this);
    header->addWidget(new QLabel(QStringLiteral("Месец:"), this), 0, 0);
    header->addWidget(m_monthLabel, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Година:"), this), 0, 2);
    header->addWidget(m_yearLabel, 0, 3);
    header->addWidget(new QLabel(DeclCaption(QStringLiteral("№ на осн.икон.дейност \r\nна осигурителя:")), this),
                      0, 4);
    m_activityRow = new QLabel(this);
    header->addWidget(m_activityRow, 0, 5);

    // The three finders: a caption, the value (a click finds as the button does),
    // the button, and the search list shown over the value while finding.
    const std::pair<QString, QString> finders[] = {
        {s_f6, QStringLiteral("Фамилия:")}, {s_ime, QStringLiteral("Пълно име:")}, {s_f4, QStringLiteral("ЕГН:")}};
    // A finder takes three grid columns, so the three start at 0, 3 and 6 and fill nine, the span
    // given to the navigator row below.
    int column = 0;
    for (const auto &[field, caption] : finders) {
        Finder finder;
        auto *captionLabel = new QLabel(caption, this);
        if (field == s_ime)
            m_imeCaption = captionLabel;
        finder.header = new QLabel(this);
        finder.header->setObjectName(QStringLiteral("lbl_") + field);
        finder.header->setCursor(Qt::PointingHandCursor);
        finder.header->setMinimumWidth(field == s_ime ? 200 : 110);
        finder.header->installEventFilter(this);
        finder.button = new QToolButton(this);
        finder.button->setObjectName(QStringLiteral("btn_Find") + field);
        finder.button->setText(QStringLiteral("..."));
        finder.button->setToolTip(QStringLiteral("Търсене"));
        finder.list = new QComboBox(this);
        finder.list->setObjectName(QStringLiteral("cb_Find") + field);
        finder.list->setMinimumWidth(finder.header->minimumWidth() + 40);
        finder.list->setEditable(true);
        // Typed text must not become a list entry: the entries mirror the records, and the search
        // for duplicates counts them by position.
        finder.list->setInsertPolicy(QComboBox::NoInsert);
        // Completion runs on the list's own model, so it follows the entries when fillFindLists()
        // replaces them.
        auto *completer = new QCompleter(finder.list->model(), finder.list);
        completer->setCompletionMode(QCompleter::InlineCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        finder.list->setCompleter(completer);
        finder.list->hide();
        finder.list->installEventFilter(this);
        // The line edit inside an editable combo box gets the keys and focus events itself, so it
        // needs the filter as well as the box.
        finder.list->lineEdit()->installEventFilter(this);
        header->addWidget(captionLabel, 1, column);
        header->addWidget(finder.header, 1, column + 1);
        // Placed in the same cell as the label; startFind() and eventFilter() swap which of the
        // two is visible.
        header->addWidget(finder.list, 1, column + 1);
        header->addWidget(finder.button, 1, column + 2);
        column += 3;

        // The lambdas outlive this pass of the loop, so they capture the pointer by value and not
        // the local finder.
        QComboBox *list = finder.list;
        connect(finder.button, &QToolButton::clicked, this, [this, field] { RunGuarded([&] { startFind(field); }); });
        connect(list, &QComboBox::activated, this, [this, field, list](int index) {
            RunGuarded([&] {
                const QString text = list->itemText(index);
                // Equal entries are told apart by how many stand before the chosen one. In the
                // list "A", "B", "B", "C", choosing index 2 gives 1, so find() passes over the
                // first "B" record and stops at the second.
                int equalBefore = 0;
                for (int i = 0; i < index; ++i)
                    equalBefore += list->itemText(i) == text ? 1 : 0;
                find(field, text, equalBefore);
            });
        });
        connect(list, &QComboBox::editTextChanged, this, [this, field, list](const QString &text) {
            // Refilling a hidden list also changes its text; without this test that would move the
            // dataset as if the user were searching.
            if (list->isVisible())
                RunGuarded([&] { find(field, text, 0); });
        });
        m_finders[field] = finder;
    }

    auto *navigator = new QHBoxLayout;
    const auto navigate = [this](const QString &key) { this->navigate(key); };
    for (const auto &[key, button] : AddNavigatorButtons(this, navigator,
                                                         {{"First", "|<", "Първи запис"},
                                                          {"Prior", "<", "Предишен запис"},
                                                          {"Next", ">", "Следващ запис"},
                                                          {"Last", ">|", "Последен запис"},
                                                          {"Insert", "+", "Нов запис"},
                                                          {"Delete", "-", "Изтриване"},
                                                          {"Post", "✓", "Запис"},
                                                          {"Cancel", "✗", "Отказ"}},
                                                         28, navigate))
        m_navigator[key] = button;
    navigator->addSpacing(24);
    navigator->addWidget(new QLabel(QStringLiteral("Флаг за промяна:"), this));
    m_changeFlag = new QComboBox(this);
    // The entries carry the flag value as item data, so other code looks them up with findData()
    // and does not depend on their order.
    m_changeFlag->setObjectName(QStringLiteral("cb_F94"));
    m_changeFlag->addItem(QStringLiteral("редовни данни"), Dekl1ChangeFlag::Regular);
    m_changeFlag->addItem(QStringLiteral("коригиращи данни"), Dekl1ChangeFlag::Corrective);
    m_changeFlag->addItem(QStringLiteral("заличаващи данни"), Dekl1ChangeFlag::Deleting);
    navigator->addWidget(m_changeFlag);
    navigator->addStretch();
    connect(m_changeFlag, &QComboBox::activated, this,
            [this](int index) { RunGuarded([&] { changeFlagChosen(index); }); });
    header->addLayout(navigator, 2, 0, 1, 9);
}

void TDekl1PreviewForm::buildPages()
{
    m_pages = new QTabWidget(this);
    for (const Dekl1PreviewPage &page : Dekl1PreviewPages()) {
        auto *content = new QWidget;
        auto *grid = new QGridLayout(content);
        grid->setVerticalSpacing(3);
        int row = 0;
        // The rate pages begin with a row of column captions, which pushes their field rows down
        // by one.
        if (page.rateColumns) {
            grid->addWidget(new QLabel(QStringLiteral("Работодател %"), content), row, 1);
            grid->addWidget(new QLabel(QStringLiteral("Осиг. лице %"), content), row, 2);
            ++row;
        }
        for (const Dekl1PreviewRow &line : page.rows) {
            const QString first = QString::fromLatin1(line.fields.front());
            // A leading "?" in the page table marks a check box, and the field name is what
            // follows it. The box is kept as m_check80 for F80 and as m_check79 otherwise, so a
            // further check box field would need a member of its own.
            if (first.startsWith(QLatin1Char('?'))) {
                const QString field = first.mid(1);
                auto *box = new QCheckBox(QString::fromUtf8(line.label), content);
                box->setObjectName(QStringLiteral("chk_") + field);
                grid->addWidget(box, row++, 0, 1, 3);
                (field == QLatin1String("F80") ? m_check80 : m_check79) = box;
                // clicked comes from the user's action and not from setChecked(), so showRecord()
                // can set the box without writing to the record.
                connect(box, &QCheckBox::clicked, this, [this, field](bool checked) {
                    RunGuarded([&] { m_rows.fieldByName(field).setAsInteger(checked ? 1 : 0); });
                });
                continue;
            }
            grid->addWidget(new QLabel(DeclCaption(QString::fromUtf8(line.label)), content), row, 0);
            // The rate pages keep their two columns; elsewhere the boxes of a row stand
            // side by side, those after the first outside the tab order.
            if (page.rateColumns) {
                int column = 1;
                for (const char *name : line.fields)
                    grid->addWidget(fieldEdit(QString::fromLatin1(name), content), row, column++);
            } else {
                auto *boxes = new QHBoxLayout;
                grid->addLayout(boxes, row, 1, 1, 2);
                for (const char *name : line.fields) {
                    QWidget *edit = fieldEdit(QString::fromLatin1(name), content);
                    // A box that follows another in its row can be reached by mouse but is skipped
                    // by Tab, which goes on to the first box of the next row.
                    if (boxes->count() > 0)
                        edit->setFocusPolicy(Qt::ClickFocus);
                    boxes->addWidget(edit);
                }
                boxes->addStretch(1);
            }
            ++row;
        }
        grid->setColumnStretch(3, 1);
        // The row after the last takes the spare height, so the fields stay together at the top of
        // the page.
        grid->setRowStretch(row, 1);
        auto *scroll = new QScrollArea(m_pages);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(content);
        m_pages->addTab(scroll, QString::fromUtf8(page.title));
    }
}

QWidget *TDekl1PreviewForm::fieldEdit(const QString &name, QWidget *page)
{
    auto *edit = new QLineEdit(page);
    edit->setMaximumWidth(120);
    if (name.startsWith(QLatin1Char('#'))) {
        // The separate box of F36: digits and the point, ten characters at most.
        m_f36Box = edit;
        edit->setObjectName(QStringLiteral("edt_F36Box"));
        new TKeyFilterInstaller(edit, 10, &DecimalKeyFilter);
        // textEdited is not emitted by setText(), so filling the box in showRecord() does not mark
        // it as pending. The first typed character also puts a browsed record into edit state.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            RunGuarded([this] {
                m_f36Pending = true;
                if (m_rows.state() == TDataSetState::Browse)
                    m_rows.edit();
            });
        });
        connect(edit, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { storeF36Box(); }); });
        // Leaves before the binding and the registration below, so this box is neither filled by
        // the binder nor returned by FieldWidget().
        return edit;
    }
    edit->setObjectName(QStringLiteral("edt_") + name);
    // The field's kind in TDiskRecord decides the binding: Alpha as text, Number with its own
    // count of decimals, and the remaining kinds as numbers without decimals.
    const TFieldKind kind = TDiskRecord::Fields()[std::size_t(TDiskRecord::IndexOf(name))].kind;
    if (kind == TFieldKind::Integer)
        edit->setMaximumWidth(70);
    if (kind == TFieldKind::Alpha)
        m_binder.bindText(edit, name);
    else
        m_binder.bindNumber(edit, name, kind == TFieldKind::Number ? Dekl1PreviewDecimals(name) : 0);
    // Fields that others are computed from trigger the computation when the user leaves the edit,
    // so the derived values are up to date before the record is posted.
    if (Dekl1SetsDerivedFields(name))
        connect(edit, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { leaveEdit(); }); });
    m_fieldWidgets.emplace(name, edit);
    return edit;
}

QWidget *TDekl1PreviewForm::FieldWidget(const QString &field) const
{
    // A lookup with find() gives null for a name without a widget, which focusField() tests for.
    const auto it = m_fieldWidgets.find(field);
    return it == m_fieldWidgets.end() ? nullptr : it->second;
}

QComboBox *TDekl1PreviewForm::FindList(const QString &field) const
{
    const auto it = m_finders.find(field);
    return it == m_finders.end() ? nullptr : it->second.list;
}

QToolButton *TDekl1PreviewForm::FindButton(const QString &field) const
{
    const auto it = m_finders.find(field);
    return it == m_finders.end() ? nullptr : it->second.button;
}

QLabel *TDekl1PreviewForm::HeaderLabel(const QString &field) const
{
    const auto it = m_finders.find(field);
    return it == m_finders.end() ? nullptr : it->second.header;
}

QToolButton *TDekl1PreviewForm::NavigatorButton(const QString &name) const
{
    const auto it = m_navigator.find(name);
    return it == m_navigator.end() ? nullptr : it->second;
}

// The year and month must be stored before openRows(), which takes its query parameters from them.
// Call this before showing the form; ShowDekl1Preview() does so before exec().
void TDekl1PreviewForm::SetYearMonth(int Year, int Month)
{
    m_year = Year;
    m_month = Month;
    m_monthLabel->setText(QString::number(Month));
    m_yearLabel->setText(QString::number(Year));
    openRows();
}

void TDekl1PreviewForm::openRows()
{
    m_rows.close();
    // The values follow the order of the question marks: month for F1, then year for F2.
    m_rows.setLiveQuery(QStringLiteral("dolmDisk"), QStringLiteral("F1 = ? and F2 = ?"), {m_month, m_year},
                        QStringLiteral("Vid, F1, F2, F3, F4"));
    m_rows.open();
    fillFindLists();
}

void TDekl1PreviewForm::fillFindLists()
{
    // The records are read separately from m_rows, so filling the lists does not move the current
    // record. The lists are a snapshot and must be filled again after the set of records changes,
    // as openRows() and the deletion in navigate() do.
    const std::vector<TDiskRecord> records = ReadDiskRecords(m_operator.Db(), m_year, m_month);
    for (auto &[field, finder] : m_finders) {
        QStringList entries;
        for (const TDiskRecord &record : records)
            entries << record.text(field);
        // The entries are sorted by text while the dataset has its own order, so a list index is
        // not a record number; find() searches by text instead.
        std::sort(entries.begin(), entries.end());
        finder.list->clear();
        finder.list->addItems(entries);
    }
}

void TDekl1PreviewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A year of 0 means that no month has been set, and then there is nothing to open. Otherwise
    // showing the form reads the rows anew.
    if (m_year != 0)
        openRows();
    m_pages->setCurrentIndex(0);
    m_activityRow->setText(QString::number(Dekl1FirmActivityRow(m_operator, m_year)));
}

void TDekl1PreviewForm::showRecord()
{
    const bool active = m_rows.active();
    // A new record in an empty month counts as a record although the dataset may still be empty,
    // so its values are shown while it is being entered.
    const bool hasRecord = active && (!m_rows.isEmpty() || m_rows.state() == TDataSetState::Insert);
    const int recNo = active ? m_rows.recNo() : 0;
    // Tells whether the F36 box may be refilled. It may on another record, on a closed dataset and
    // in browse state, which follows a post or a cancel; during an edit of the same record the
    // pending text is kept.
    const bool moved = recNo != m_shownRecNo || !active || m_rows.state() == TDataSetState::Browse;
    m_shownRecNo = recNo;
    const auto text = [&](const QString &field) {
        return hasRecord ? m_rows.fieldByName(field).asString() : QString();
    };
    for (auto &[field, finder] : m_finders)
        finder.header->setText(text(field));
    const bool imeShown = !text(s_ime).isEmpty();
    // The label stays hidden while its search list is open, since the two share a grid cell.
    m_finders[s_ime].header->setVisible(imeShown && !m_finders[s_ime].list->isVisible());
    m_imeCaption->setVisible(imeShown);
    const auto integer = [&](const QString &field) {
        return hasRecord ? m_rows.fieldByName(field).asInteger() : 0;
    };
    m_changeFlag->setCurrentIndex(m_changeFlag->findData(Dekl1ShownChangeFlag(integer(s_f94))));
    m_check80->setChecked(integer(QStringLiteral("F80")) == 1);
    m_check79->setChecked(integer(QStringLiteral("F79")) == 1);
    // Any change of the record can lead here while the user is typing; refilling the box then
    // would replace half-typed text such as "12." with the stored value.
    if (moved || !m_f36Pending) {
        m_f36Pending = false;
        const DataField *f36 = hasRecord ? &m_rows.fieldByName(s_f36) : nullptr;
        QString shown = f36 && !f36->isNull() ? QString::number(f36->asFloat(), 'f', 2) : QString();
        // Drops trailing zeros and then a bare point: "12.50" becomes "12.5" and "10.00" becomes
        // "10". The test for a point ends the loop there, so the zero of 10 itself survives.
        while (shown.contains(QLatin1Char('.')) && (shown.endsWith(QLatin1Char('0')) || shown.endsWith(QLatin1Char('.'))))
            shown.chop(1);
        m_f36Box->setText(shown);
    }
    updateNavigator();
}

void TDekl1PreviewForm::updateNavigator()
{
    const bool active = m_rows.active();
    // Post and Cancel follow the binder's state, the same test by which postPending() decides
    // whether there is anything to save.
    const bool editing = m_binder.canPost();
    const bool any = active && !m_rows.isEmpty();
    m_navigator[QStringLiteral("First")]->setEnabled(any && !m_rows.bof());
    m_navigator[QStringLiteral("Prior")]->setEnabled(any && !m_rows.bof());
    m_navigator[QStringLiteral("Next")]->setEnabled(any && !m_rows.eof());
    m_navigator[QStringLiteral("Last")]->setEnabled(any && !m_rows.eof());
    m_navigator[QStringLiteral("Insert")]->setEnabled(active);
    m_navigator[QStringLiteral("Delete")]->setEnabled(any);
    m_navigator[QStringLiteral("Post")]->setEnabled(editing);
    m_navigator[QStringLiteral("Cancel")]->setEnabled(editing);
}

// Saves the record being edited and tells whether the caller may go on; true also when nothing was
// pending. On false the error, if it has a message to show, has been shown and the caller must
// leave the record as it is.
bool TDekl1PreviewForm::postPending()
{
    if (!m_binder.canPost())
        return true;
    try {
        // The order matters: the typed F36 and the values derived from it must be in the record,
        // and then the bound edits committed, before post() saves it.
        storeF36Box();
        m_binder.commit();
        m_rows.post();
        return true;
    } catch (const EDekl1FieldRefused &e) {
        // The exception names the refused field, so its page is opened and the edit focused before
        // the message appears.
        focusField(e.Field());
        ShowError(e.message());
    } catch (const EAbort &) {
    } catch (const EQdException &e) {
        ShowError(e.message());
    }
    return false;
}

void TDekl1PreviewForm::focusField(const QString &field)
{
    QWidget *widget = FieldWidget(field);
    if (!widget)
        return;
    // A widget on a hidden tab cannot take the focus, so the page that contains it is brought
    // forward first.
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->widget(i)->isAncestorOf(widget))
            m_pages->setCurrentIndex(i);
    }
    widget->setFocus(Qt::OtherFocusReason);
}

void TDekl1PreviewForm::leaveEdit()
{
    // Needs a record to write into: an existing one, or a new one being entered in an empty month.
    if (m_rows.active() && (!m_rows.isEmpty() || m_binder.canPost()))
        SetDekl1DerivedFields(m_rows);
}

void TDekl1PreviewForm::storeF36Box()
{
    if (!m_f36Pending)
        return;
    // Cleared before the value is stored, so leaving the box and then posting stores the text
    // once; the second call returns above.
    m_f36Pending = false;
    bool ok = false;
    // The C locale takes the point as the decimal separator whatever the system setting. Text that
    // is not a number, the empty text included, is stored as 0.
    const double value = QLocale::c().toDouble(m_f36Box->text(), &ok);
    if (m_rows.state() == TDataSetState::Browse)
        m_rows.edit();
    m_rows.fieldByName(s_f36).setAsFloat(ok ? value : 0);
    leaveEdit();
}

void TDekl1PreviewForm::changeFlagChosen(int index)
{
    int flag = m_changeFlag->itemData(index).toInt();
    if (flag == Dekl1ChangeFlag::Deleting
        && MessageDlg(QStringLiteral("Наистина ли желаете да заличите подадена декларация?"),
                      TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo})
            != mrYes) {
        // Answering No selects the regular flag, and that is the value the rest of the method
        // stores. setCurrentIndex() does not emit activated, so this does not call the method
        // again.
        flag = Dekl1ChangeFlag::Regular;
        m_changeFlag->setCurrentIndex(m_changeFlag->findData(flag));
    }
    // Without a current record the choice has nowhere to go, and F94 is left alone.
    if (!m_rows.active() || (m_rows.isEmpty() && !m_binder.canPost()))
        return;
    if (m_rows.state() == TDataSetState::Browse)
        m_rows.edit();
    m_rows.fieldByName(s_f94).setAsInteger(flag);
}

void TDekl1PreviewForm::navigate(const QString &name)
{
    if (name == QLatin1String("Cancel")) {
        // The typed text is dropped before the cancel, so the refresh that follows shows the
        // stored F36 again.
        m_f36Pending = false;
        m_binder.cancel();
        return;
    }
    if (name == QLatin1String("Post")) {
        postPending();
        return;
    }
    // The remaining commands leave the current record, so a pending edit is saved first; if that
    // fails, the user stays on the record to correct it.
    if (!postPending())
        return;
    if (name == QLatin1String("First"))
        m_rows.first();
    else if (name == QLatin1String("Prior"))
        m_rows.prior();
    else if (name == QLatin1String("Next"))
        m_rows.next();
    else if (name == QLatin1String("Last"))
        m_rows.last();
    else if (name == QLatin1String("Insert"))
        m_rows.insert();
    else if (name == QLatin1String("Delete")) {
        if (MessageDlg(QStringLiteral("Да се изтрие ли записът?"), TMsgDlgType::mtConfirmation,
                       {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo})
            == mrYes) {
            m_rows.deleteRecord();
            // The deleted record must leave the search lists too, or its text could still be
            // chosen and the count of equal entries would be off by one.
            fillFindLists();
        }
        return;
    }
    // A new record starts with the cursor in F12, on whichever page holds it.
    if (name == QLatin1String("Insert"))
        focusField(QStringLiteral("F12"));
}

void TDekl1PreviewForm::startFind(const QString &field)
{
    // Searching moves the dataset, so it begins only once the current record is saved and nothing
    // is left to post.
    if (!postPending() || m_binder.canPost())
        return;
    Finder &finder = m_finders[field];
    finder.header->hide();
    finder.list->show();
    // The list is already visible here, so the visibility test in its slot would let a change of
    // text through; blocking the signals keeps the reset from starting a search.
    finder.list->blockSignals(true);
    finder.list->setCurrentIndex(-1);
    finder.list->setEditText(QString());
    finder.list->blockSignals(false);
    finder.list->setFocus(Qt::OtherFocusReason);
    finder.list->showPopup();
}

void TDekl1PreviewForm::find(const QString &field, const QString &text, int equalBefore)
{
    if (!m_rows.active() || text.isEmpty())
        return;
    // On a match the focus goes to the page, and the resulting FocusOut makes eventFilter() close
    // the list. Without a match the record and the focus stay put, and the user can go on typing.
    if (locateNth(m_rows, field, text, equalBefore))
        m_pages->currentWidget()->setFocus(Qt::OtherFocusReason);
}

bool TDekl1PreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    for (auto &[field, finder] : m_finders) {
        if (watched == finder.header && event->type() == QEvent::MouseButtonRelease) {
            const QString name = field;
            RunGuarded([&] { startFind(name); });
            return true;
        }
        const bool list = watched == finder.list || watched == finder.list->lineEdit();
        // Enter searches from the first equal record and is consumed here, so it reaches neither
        // the combo box nor the dialog.
        if (list && event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter)) {
            const QString name = field;
            const QString text = finder.list->currentText();
            RunGuarded([&] { find(name, text, 0); });
            return true;
        }
        // Opening the popup also takes the focus from the edit, so the list is closed only if the
        // popup is not showing and the box itself has no focus.
        if (list && event->type() == QEvent::FocusOut && !finder.list->view()->isVisible()
            && !finder.list->hasFocus()) {
            finder.list->hide();
            // An empty Ime keeps its label hidden, by the same rule as in showRecord().
            finder.header->setVisible(field != s_ime || !finder.header->text().isEmpty());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDekl1PreviewForm::regenerate()
{
    if (MessageDlg(QStringLiteral("Всички ръчно направени корекции на информацията за дискетата\n\rще се "
                                  "изгубят. Да се прегенерират ли данните?"),
                   TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo})
        != mrYes)
        return;
    const TWaitCursor wait;
    // The pending text belongs to a record about to be replaced, so it is dropped and not stored
    // in a regenerated one.
    m_f36Pending = false;
    // The dataset is closed while the generator runs and opened again on both ways out, so the
    // form does not keep showing the old rows.
    m_rows.close();
    try {
        m_generate(m_year, m_month, true);
    } catch (...) {
        // The month keeps its previous records; they are shown again.
        openRows();
        // Rethrown after the rows are back on screen, so the failure still reaches the
        // RunGuarded() call around the button's slot.
        throw;
    }
    openRows();
}

void TDekl1PreviewForm::write()
{
    // The lines below are read from the database and not from the edits, so a change that was not
    // posted would be missing from them.
    if (!postPending())
        return;
    const QString warning = Dekl1ActivityRowWarning(m_operator, m_year);
    // A warning about the activity row ends the attempt before any choice is offered; the preview
    // stays open.
    if (!warning.isEmpty()) {
        ShowWarning(warning);
        return;
    }
    std::vector<TDekl1ChoiceLine> lines;
    for (const TDiskRecord &record : ReadDiskRecords(m_operator.Db(), m_year, m_month))
        lines.push_back({record.key(), record.text(s_f4), record.text(s_f6)});
    TDekl1ChoiceForm choice(std::move(lines), this);
    if (choice.exec() != QDialog::Accepted)
        return;
    // The options are copied out while the choice dialog still exists; accept() then ends the
    // preview, and ShowDekl1Preview() returns them.
    m_options = choice.Options();
    accept();
}

void TDekl1PreviewForm::reject()
{
    // Closing drops the unsaved changes of the current record; records posted earlier keep theirs.
    if (m_binder.canPost())
        m_binder.cancel();
    QDialog::reject();
}

TSaveOptions TDekl1PreviewForm::ShowDekl1Preview(int Year, int Month, TDolmOperator &Operator, Generator generate,
                                                 QWidget *parent)
{
    TDekl1PreviewForm form(Operator, std::move(generate), parent);
    form.SetYearMonth(Year, Month);
    // Any other way out returns default options, whatever was posted to the records in the
    // meantime.
    if (form.exec() != QDialog::Accepted)
        return {};
    return form.Options();
}
