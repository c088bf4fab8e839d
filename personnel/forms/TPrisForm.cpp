/*
 * Shows a month's attendance as a grid with a row per person and a column per day, where unplaced
 * days are set by mouse and keyboard. The rows and the rules lie in m_month; TPrisGrid turns
 * clicks and keys into calls of the form, which go through dayAction to m_month, after which the
 * kinds and the light are redrawn. The flag m_moving, set by TBusy, keeps the form's own moves and
 * posts from starting a recount. Typed hours are posted by storePending before the record, the
 * department or the window is left. SetMonth must come before Prepare.
 */
#include "TPrisForm.h"

#include <exception>
#include <functional>

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRadialGradient>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "DataSetModel.h"
#include "DialogButtons.h"
#include "PrisFormGraphics.h"
#include "QdControls.h"
#include "EQdException.h"
#include "ErrorLog.h"
#include "IWaitingForm.h"
#include "QdMessages.h"
#include "QueryRows.h"
#include "TDataMod.h"
#include "TDolmOperator.h"
#include "TFieldBinder.h"
#include "TIniFile.h"
#include "TWaitCursor.h"

namespace {

// Columns 0 to 2 hold the ball, the list number and the name, so day d stands in column 3 + d - 1:
// day 1 in column 3 and day 31 in column 33.
constexpr int FirstDayColumn = 3;
constexpr int DayColumnWidth = 20;

const QString GreenHint = QStringLiteral("Всичко изглежда наред!");
const QString RedHint = QStringLiteral("Има неразпределени дни! Моля разгледайте!");

const QString HelpText = QStringLiteral(
    "Присъствената форма се попълва сама от ведомостта: часовете в работните дни, почивните дни "
    "и дните, в които лицето не е назначено.\n\n"
    "Когато във ведомостта има дни в отпуск, болничен или отсъствие, които не обхващат целия месец, "
    "вдясно се показват неразпределените дни по видове. Изберете вида и:\n"
    "- щракнете с левия бутон на мишката върху ден от избрания ред, за да му поставите вида;\n"
    "- щракнете двукратно върху ден, за да поставите вида от този ден нататък, докато дните му "
    "свършат (почивните дни се прескачат);\n"
    "- щракнете с десния бутон върху ден, за да го изчистите.\n\n"
    "С клавиша \"П\" (на латинска клавиатура \"M\") денят се отбелязва като почивен.\n"
    "Часовете могат да се въвеждат и направо в клетките на дните.\n\n"
    "Когато всички дни на всички лица са разпределени, светлината горе е зелена.");

QColor WindowsColor(std::uint32_t Value)
{
    // The lowest byte is red and the third one blue, the reverse of the usual RRGGBB order:
    // 0xFF8000 gives red 0, green 128 and blue 255.
    return QColor(int(Value & 0xFF), int((Value >> 8) & 0xFF), int((Value >> 16) & 0xFF));
}

const TBrDniPole *PoleOfCode(std::int32_t Code)
{
    for (const TBrDniPole &pole : BrDniPoleTable) {
        // Code 0 matches nothing, even if an entry of the table carries it, because 0 in a day
        // means an empty cell. An unknown code gives null, which the caller has to handle.
        if (pole.Code == Code && Code != 0)
            return &pole;
    }
    return nullptr;
}

QPixmap Ball(const QColor &Color, int Size)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The light spot lies off the centre, up and to the left, which makes the disc look like a
    // ball. For size 32 it is at 11.2 with a radius of 19.2.
    QRadialGradient gradient(Size * 0.35, Size * 0.35, Size * 0.6);
    gradient.setColorAt(0, Color.lighter(170));
    gradient.setColorAt(1, Color.darker(130));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    // One pixel is left free on each side so that the smoothed edge is not cut off.
    painter.drawEllipse(QRectF(1, 1, Size - 2, Size - 2));
    return pixmap;
}

QColor LightColor(bool Green)
{
    return Green ? QColor(0, 170, 0) : QColor(210, 0, 0);
}

// Paints the correctness ball and the days: a code as its letter on its colour in
// bold, hours as the number, 0 as nothing.
class TPrisDelegate : public QStyledItemDelegate
{
public:
    TPrisDelegate(DataSetModel &Model, QObject *parent) : QStyledItemDelegate(parent), m_model(Model) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int day = TPrisForm::DayOfColumn(index.column());
        if (index.column() == 0) {
            // Painting with an invalid index draws the background and the selection without a
            // text, and the ball is laid over them.
            QStyledItemDelegate::paint(painter, option, QModelIndex());
            const QVariant correct = m_model.fieldValue(index.row(), QStringLiteral("Correct"));
            // The ball leaves 3 pixels around it but does not shrink below 6: a cell 20 high and
            // 22 wide gives 14, one 10 high gives 6 instead of 4.
            const int size = std::min(option.rect.height(), option.rect.width()) - 6;
            const QPixmap ball = Ball(LightColor(correct.toBool()), std::max(size, 6));
            painter->drawPixmap(option.rect.center() - QPoint(ball.width() / 2, ball.height() / 2), ball);
            return;
        }
        if (day == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QVariant value = m_model.fieldValue(index.row(), QStringLiteral("D%1").arg(day));
        const int number = value.isNull() ? 0 : value.toInt();
        // Hours are positive and codes negative. A negative number that is not in the table gives
        // no pole and falls into the plain branch, where it is drawn as an empty cell.
        const TBrDniPole *pole = number < 0 ? PoleOfCode(number) : nullptr;
        if (!pole) {
            QStyleOptionViewItem plain(option);
            initStyleOption(&plain, index);
            plain.text = number > 0 ? QString::number(number) : QString();
            plain.displayAlignment = Qt::AlignCenter;
            // Drawing through the style keeps the usual look of selection and focus; only the text
            // and its alignment are replaced.
            option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, option.widget);
            return;
        }
        // The painter is shared by the cells, so the bold font and the pens must be undone for the
        // next one.
        painter->save();
        painter->fillRect(option.rect, WindowsColor(pole->Color));
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(Qt::black);
        painter->drawText(option.rect, Qt::AlignCenter, pole->Letter.toString());
        // The fill has covered the style's own marking, so the focused cell gets a frame drawn
        // just inside its edges.
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(option.palette.highlight(), 2));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }

private:
    DataSetModel &m_model;
};

// Set while the form itself moves or posts the rows, so that its own posts are
// not recounted again.
class TBusy
{
public:
    // The destructor drops the flag, so it is cleared also when a post throws. It is set to false
    // and not to its former value, so guards must not be nested: the end of the inner one would
    // clear the flag while the outer one is still at work.
    explicit TBusy(bool &Flag) : m_flag(Flag) { m_flag = true; }
    ~TBusy() { m_flag = false; }
    TBusy(const TBusy &) = delete;
    TBusy &operator=(const TBusy &) = delete;

private:
    bool &m_flag;
};

} // namespace

// The day grid: a click on a day of the row already selected acts on the day, a
// double click fills from it, the rest-day key marks it; a day holding a code other
// than a rest day is not edited.
class TPrisGrid : public QTableView
{
public:
    TPrisGrid(TPrisForm &Form, QWidget *parent) : QTableView(parent), m_form(Form) {}

protected:
    // The first click on another row only selects it through the base class, so choosing a person
    // does not change a day. Outside the cells the index is invalid, its column is -1 and the day
    // comes out as 0.
    void mousePressEvent(QMouseEvent *event) override
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        const int day = TPrisForm::DayOfColumn(index.column());
        const bool selectedRow = index.isValid() && currentIndex().isValid() && index.row() == currentIndex().row();
        if (day > 0 && selectedRow
            && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
            // The base class is not called for such a click, so the cell is made current here. The
            // row stays the same and no record is moved.
            setCurrentIndex(index);
            m_form.dayClicked(index.row(), day, event->button() == Qt::RightButton);
            event->accept();
            return;
        }
        QTableView::mousePressEvent(event);
    }

    // Qt sends a press before the double click, so on the row already selected dayClicked has run
    // for this day by the time this is called.
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        const int day = TPrisForm::DayOfColumn(index.column());
        if (day > 0 && event->button() == Qt::LeftButton) {
            m_form.dayDoubleClicked(index.row(), day);
            event->accept();
            return;
        }
        QTableView::mouseDoubleClickEvent(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const int day = TPrisForm::DayOfColumn(currentIndex().column());
        // The key has to be taken before the base class sees it, because AnyKeyPressed would open
        // the cell's editor with that letter.
        if (day > 0
            && IsRestDayKey(event->key(), event->modifiers().testFlag(Qt::KeypadModifier), event->text())) {
            m_form.restDayKey(day);
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override
    {
        const int day = TPrisForm::DayOfColumn(index.column());
        if (day > 0) {
            // Hours typed over a code would replace a placed day, so the editor does not open
            // there. Empty days, hours and the rest-day code go on to the base class.
            const QVariant value = m_form.m_model->fieldValue(index.row(), QStringLiteral("D%1").arg(day));
            if (!value.isNull() && value.toInt() < 0 && value.toInt() != PrisRestDay)
                return false;
        }
        return QTableView::edit(index, trigger, event);
    }

private:
    TPrisForm &m_form;
};

// Gives 0 for a column that is not a day, the invalid column -1 included: 2 gives 0, 3 gives 1, 33
// gives 31 and 34 gives 0.
int TPrisForm::DayOfColumn(int column)
{
    return column >= FirstDayColumn && column < FirstDayColumn + 31 ? column - FirstDayColumn + 1 : 0;
}

TPrisForm::TPrisForm(TDolmOperator &Operator, QWidget *parent)
    : QDialog(parent), m_operator(Operator), m_month(Operator)
{
    setObjectName(QStringLiteral("PrisForm"));
    setWindowTitle(QStringLiteral("Присъствени форми"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("За отдел:"), this));
    cb_Otdel = new QComboBox(this);
    cb_Otdel->setObjectName(QStringLiteral("cb_Otdel"));
    cb_Otdel->setMinimumWidth(fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x'))));
    top->addWidget(cb_Otdel);
    top->addStretch(1);
    btn_Print = new QPushButton(QStringLiteral("Печат"), this);
    btn_Print->setObjectName(QStringLiteral("btn_Print"));
    btn_Print->setAutoDefault(false);
    top->addWidget(btn_Print);
    btn_Help = new QPushButton(QStringLiteral("Начин на работа"), this);
    btn_Help->setObjectName(QStringLiteral("btn_Help"));
    btn_Help->setAutoDefault(false);
    top->addWidget(btn_Help);
    img_Light = new QToolButton(this);
    img_Light->setObjectName(QStringLiteral("img_Light"));
    img_Light->setAutoRaise(true);
    img_Light->setIconSize(QSize(32, 32));
    top->addWidget(img_Light);

    // The builders create the widgets that the layouts below take in, so they must run first.
    buildGrid();
    buildKinds();
    buildOther();

    auto *right = new QVBoxLayout;
    right->addWidget(lbl_Unplaced);
    right->addWidget(grd_Kinds, 1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(grd_Pris, 1);
    middle->addLayout(right);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(gb_Other);

    // The signal activated is sent only for the user's choice, so filling the box in
    // fillDepartments does not start a change of department.
    connect(cb_Otdel, &QComboBox::activated, this, &TPrisForm::departmentChosen);
    connect(img_Light, &QToolButton::clicked, this, &TPrisForm::lightClicked);
    connect(btn_Help, &QPushButton::clicked, this, &TPrisForm::showHelp);
    connect(btn_Print, &QPushButton::clicked, this, &TPrisForm::printClick);
    // Hours typed into a day: the row is recounted (its own post does not recount).
    m_month.Rows().onAfterPost([this](DataSet &) {
        // While the form works on the rows itself, the code that set the flag redraws when it has
        // finished, and a recount here would run in the middle of that work.
        if (m_moving)
            return;
        {
            TBusy busy(m_moving);
            m_month.RecountRow();
        }
        showKinds();
        showLight();
    });
    resize(1000, 600);
}

TPrisForm::~TPrisForm() = default;

void TPrisForm::buildGrid()
{
    m_model = new DataSetModel(m_month.Rows(), this);
    std::vector<DataSetColumn> columns;
    // This column has no field: TPrisDelegate reads Correct from the row and draws the ball.
    columns.push_back({QString(), QStringLiteral(" ")});
    columns.push_back({QStringLiteral("SpisN"), QStringLiteral("№"), Qt::AlignRight | Qt::AlignVCenter});
    columns.push_back({QStringLiteral("Ime"), QStringLiteral("Име")});
    for (int d = 1; d <= 31; ++d) {
        DataSetColumn day{QStringLiteral("D%1").arg(d), QString::number(d), Qt::AlignCenter};
        // Turns the typed text into hours: an empty text gives 0 and " 8 " gives 8, while 25, -1
        // and 7.5 are refused with an exception. As negative numbers do not pass, a code cannot be
        // typed in as a number.
        day.setText = [](DataField &field, const QString &text) {
            const QString trimmed = text.trimmed();
            bool ok = false;
            const int hours = trimmed.toInt(&ok);
            if (trimmed.isEmpty())
                field.setAsInteger(0);
            else if (ok && hours >= 0 && hours <= 24)
                field.setAsInteger(hours);
            else
                throw EQdException(QStringLiteral("Въведете часовете като цяло число от 0 до 24"));
        };
        columns.push_back(std::move(day));
    }
    // The list number is changed in its box under the grid and not in the cell.
    columns[1].readOnly = true;
    columns[2].readOnly = true;
    m_model->setColumnDescriptions(std::move(columns));

    grd_Pris = new TPrisGrid(*this, this);
    grd_Pris->setObjectName(QStringLiteral("grd_Pris"));
    grd_Pris->setModel(m_model);
    // The grid is made the delegate's parent, as setItemDelegate takes no ownership.
    grd_Pris->setItemDelegate(new TPrisDelegate(*m_model, grd_Pris));
    grd_Pris->setSelectionMode(QAbstractItemView::SingleSelection);
    // The double click is left out of the triggers, because it fills days from the clicked one on.
    grd_Pris->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grd_Pris->verticalHeader()->hide();
    grd_Pris->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView *header = grd_Pris->horizontalHeader();
    header->setMinimumSectionSize(DayColumnWidth);
    header->resizeSection(0, 22);
    header->resizeSection(1, fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    header->resizeSection(2, fontMetrics().horizontalAdvance(QStringLiteral("Иван Петров Ивановски")) + 8);
    for (int d = 1; d <= 31; ++d)
        header->resizeSection(FirstDayColumn + d - 1, DayColumnWidth + 4);
    // The selection model comes from setModel, so this connection must follow it; a later setModel
    // would leave it tied to the old one.
    connect(grd_Pris->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The view may also be following the table. When the record is already that of
                // this row, or the form is moving, there is nothing to do.
                if (!current.isValid() || m_moving || current.row() + 1 == m_month.Rows().recNo())
                    return;
                // The pending row is posted while it is still current, so that the recount after
                // the post concerns the person whose hours were typed.
                storePending();
                m_month.Rows().moveTo(current.row() + 1);
                rowChanged();
            });
}

void TPrisForm::buildKinds()
{
    lbl_Unplaced = new QLabel(QStringLiteral("Неразпределени дни:"), this);
    lbl_Unplaced->setObjectName(QStringLiteral("lbl_Unplaced"));
    grd_Kinds = new QTableWidget(0, 3, this);
    grd_Kinds->setObjectName(QStringLiteral("grd_Kinds"));
    grd_Kinds->setHorizontalHeaderLabels({QString(), QStringLiteral("Описание"), QStringLiteral("Бр.дни")});
    grd_Kinds->verticalHeader()->hide();
    grd_Kinds->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Kinds->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Kinds->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Kinds->horizontalHeader()->resizeSection(0, 24);
    grd_Kinds->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grd_Kinds->horizontalHeader()->resizeSection(2, fontMetrics().horizontalAdvance(QStringLiteral("Бр.дни")) + 12);
    // The width is fixed to a long caption, the two narrow columns, the frame and 16 pixels to
    // spare, and the day grid gets the rest of the window.
    grd_Kinds->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("Непл.отп.по желание на служ"))
                             + grd_Kinds->horizontalHeader()->sectionSize(0) + grd_Kinds->horizontalHeader()->sectionSize(2)
                             + 2 * grd_Kinds->frameWidth() + 16);
    // The row is the index into Kinds, since showKinds fills the table in that order.
    connect(grd_Kinds, &QTableWidget::currentCellChanged, this, [this](int row) { m_month.SelectKind(row); });
}

void TPrisForm::buildOther()
{
    gb_Other = new QGroupBox(QStringLiteral(" Други: "), this);
    gb_Other->setObjectName(QStringLiteral("gb_Other"));
    // The binder works on the same rows as the grid, so the boxes and the cells edit one record.
    m_binder = new TFieldBinder(m_month.Rows(), this);
    // The number of characters sets how wide the box may grow, counted in zeros plus a margin. It
    // does not limit the length of the text.
    auto edit = [this](const char *name, int chars) {
        auto *box = new QLineEdit(gb_Other);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaximumWidth(fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16);
        return box;
    };
    ed_Dlujnost = edit("ed_Dlujnost", 22);
    ed_SpisN = edit("ed_SpisN", 6);
    ed_ChovDni = edit("ed_ChovDni", 6);
    ed_ChovChasa = edit("ed_ChovChasa", 6);
    ed_ChovChasaIzvunr = edit("ed_ChovChasaIzvunr", 6);
    ed_ChovChasaNo6t = edit("ed_ChovChasaNo6t", 6);
    m_binder->bindText(ed_Dlujnost, QStringLiteral("Dlujnost"));
    m_binder->bindNumber(ed_SpisN, QStringLiteral("SpisN"), 0);
    m_binder->bindNumber(ed_ChovDni, QStringLiteral("ChovDni"), 0);
    m_binder->bindNumber(ed_ChovChasa, QStringLiteral("ChovChasa"), 0);
    m_binder->bindNumber(ed_ChovChasaIzvunr, QStringLiteral("ChovChasaIzvunr"), 0);
    m_binder->bindNumber(ed_ChovChasaNo6t, QStringLiteral("ChovChasaNo6t"), 0);

    auto *row = new QHBoxLayout(gb_Other);
    auto add = [&](const QString &caption, QLineEdit *box) {
        auto *form = new QFormLayout;
        form->addRow(caption, box);
        row->addLayout(form);
    };
    add(QStringLiteral("Длъжност:"), ed_Dlujnost);
    add(QStringLiteral("№ по списък:"), ed_SpisN);
    add(QStringLiteral("Дни с часове:"), ed_ChovDni);
    add(QStringLiteral("Часове:"), ed_ChovChasa);
    add(QStringLiteral("Извънреден труд (ч.):"), ed_ChovChasaIzvunr);
    add(QStringLiteral("Нощен труд (ч.):"), ed_ChovChasaNo6t);
    row->addStretch(1);
}

void TPrisForm::SetMonth(const QDate &Month)
{
    m_month.SetMonth(Month);
    const int days = m_month.MonthDays().DaysInMonth;
    // The 31 day columns exist from the start and are only hidden or shown. With 28 days, days 29
    // to 31 in columns 31 to 33 are hidden, and a longer month brings them back.
    for (int d = 1; d <= 31; ++d)
        grd_Pris->setColumnHidden(FirstDayColumn + d - 1, d > days);
    fillDepartments();
}

// m_departments runs parallel to the entries of the box: entry 0 is all departments with -1, and
// entry r + 1 has the ID of query row r. Both are cleared and filled together, so an index of one
// is valid in the other.
void TPrisForm::fillDepartments()
{
    cb_Otdel->clear();
    m_departments.clear();
    cb_Otdel->addItem(QStringLiteral("Всички"));
    m_departments.push_back(-1);
    const QueryRows rows(m_operator.Db(), QStringLiteral("select ID, Ime from dolmOtdeli order by ID"));
    for (int r = 0; r < rows.count(); ++r) {
        cb_Otdel->addItem(rows.asString(r, 1));
        m_departments.push_back(rows.asInteger(r, 0));
    }
}

void TPrisForm::Prepare(const QString &EGN)
{
    TWaitCursor wait;
    {
        const std::unique_ptr<IWaitingForm> progress
            = CreateWaitingForm(QStringLiteral("Работя..."), true, true, 0);
        progress->SetStatus(QStringLiteral("Присъствени форми..."));
        progress->Show();
        int position = 0;
        // Moves and posts made while filling must not start recounts or changes of row. The guard
        // ends with this block, before the person is located and loaded.
        TBusy busy(m_moving);
        // The first callback sets the length of the bar, and the second moves it on by one at each
        // call.
        m_month.FillForms({[&](int Count) { progress->SetMax(Count); },
                           [&](const QString &) { progress->SetPosition(++position); }});
    }
    DataSet &rows = m_month.Rows();
    // An empty or unknown EGN leads to the first row.
    if (EGN.isEmpty() || !rows.locate({QStringLiteral("EGN")}, {EGN}))
        rows.first();
    // The grid follows the record, so record 5 becomes row 4. The row handler finds the two equal
    // and returns, which is why rowChanged is called below.
    if (!rows.isEmpty())
        grd_Pris->setCurrentIndex(m_model->index(rows.recNo() - 1, FirstDayColumn));
    rowChanged();
}

// Loads the person of the current record into m_month, from which the two show methods then read.
// The loading runs under the guard, so a post made by it is not recounted.
void TPrisForm::rowChanged()
{
    {
        TBusy busy(m_moving);
        m_month.LoadCurrentPerson();
    }
    showKinds();
    showLight();
}

void TPrisForm::showKinds()
{
    const std::vector<TDays> &kinds = m_month.Kinds();
    const bool any = !kinds.empty();
    lbl_Unplaced->setVisible(any);
    grd_Kinds->setVisible(any);
    // Rebuilding the table would send currentCellChanged and replace the kind selected in m_month
    // by a passing value. For the same reason the selection below is only displayed and does not
    // go back to SelectKind.
    QSignalBlocker block(grd_Kinds);
    grd_Kinds->setRowCount(int(kinds.size()));
    for (int i = 0; i < int(kinds.size()); ++i) {
        auto *colour = new QTableWidgetItem;
        colour->setBackground(WindowsColor(kinds[i].Kind->Color));
        grd_Kinds->setItem(i, 0, colour);
        grd_Kinds->setItem(i, 1, new QTableWidgetItem(kinds[i].Kind->Caption.toString()));
        auto *count = new QTableWidgetItem(QString::number(kinds[i].Unplaced()));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grd_Kinds->setItem(i, 2, count);
    }
    // A negative index means that no kind is selected.
    if (m_month.SelectedKind() >= 0)
        grd_Kinds->selectRow(m_month.SelectedKind());
    else
        grd_Kinds->clearSelection();
}

void TPrisForm::showLight()
{
    // The light answers for AllCorrect, while the ball in column 0 answers for the Correct of its
    // own row.
    const bool green = m_month.AllCorrect();
    img_Light->setIcon(QIcon(Ball(LightColor(green), 32)));
    img_Light->setToolTip(green ? GreenHint : RedHint);
}

void TPrisForm::lightClicked()
{
    // The message is the tooltip set last by showLight, so the text always matches the colour
    // shown.
    ShowInfo(img_Light->toolTip());
}

void TPrisForm::showHelp()
{
    ShowInfo(HelpText);
}

// ByName gives the button chosen at the start and receives the user's choice. When the dialog is
// cancelled it is left as it was and the result is false.
bool TPrisForm::ChooseSorting(QWidget *parent, bool &ByName)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrisSortForm"));
    dialog.setWindowTitle(QStringLiteral("Изберете сортиране"));
    auto *byName = new QRadioButton(QStringLiteral("По име"), &dialog);
    byName->setObjectName(QStringLiteral("rb_ByName"));
    auto *byEgn = new QRadioButton(QStringLiteral("По ЕГН"), &dialog);
    byEgn->setObjectName(QStringLiteral("rb_ByEGN"));
    byName->setChecked(ByName);
    byEgn->setChecked(!ByName);
    const DialogButtons buttons = NewDialogButtons(&dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(byName);
    layout->addWidget(byEgn);
    layout->addLayout(buttons.row);
    KeepCaptionVisible(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    ByName = byName->isChecked();
    return true;
}

void TPrisForm::printClick()
{
    // The print is given the database and not the rows on the screen, so hours still being edited
    // must be stored first.
    storePending();
    bool byName = true;
    if (!ChooseSorting(this, byName))
        return;
    const int index = cb_Otdel->currentIndex();
    // Entry 0 and the index -1 of an empty box both stand for all departments, and these are
    // printed without a department name.
    const int department = index > 0 ? m_departments[std::size_t(index)] : -1;
    PrintPrisForm(m_operator.Db(), m_month.Month(), department, department == -1 ? QString() : cb_Otdel->currentText(),
                  byName, DataMod().FirmName(), DataMod().FirmTown());
}

void TPrisForm::departmentChosen(int index)
{
    if (index < 0 || index >= int(m_departments.size()))
        return;
    // Stored before SetDepartment changes the rows, and outside the guard, so that the typed hours
    // are still recounted.
    storePending();
    {
        TBusy busy(m_moving);
        m_month.SetDepartment(m_departments[std::size_t(index)]);
    }
    // The row handler does nothing when the record is already the first one, and in an empty
    // department no row is chosen, so rowChanged is called explicitly.
    if (!m_month.Rows().isEmpty())
        grd_Pris->setCurrentIndex(m_model->index(0, FirstDayColumn));
    rowChanged();
}

// Posts a row that is being edited or inserted and does nothing in Browse or with the rows closed.
// It has to be called while m_moving is false, or the recount after the post is skipped. An
// exception from the post goes on to the caller and stops what was to follow.
void TPrisForm::storePending()
{
    DataSet &rows = m_month.Rows();
    if (rows.active() && rows.state() != TDataSetState::Browse)
        rows.post();
}

// The common path of the clicks and the rest-day key. Typed hours are stored and recounted first,
// so that Action works on a finished row; Action itself runs under the guard, and the kinds and
// the light are redrawn only when it reports a change.
void TPrisForm::dayAction(const std::function<bool()> &Action)
{
    storePending();
    bool changed = false;
    {
        TBusy busy(m_moving);
        changed = Action();
    }
    if (changed) {
        showKinds();
        showLight();
    }
}

void TPrisForm::dayClicked(int row, int day, bool right)
{
    // The action falls on the table's current record, so grid row 4 needs record 5. Without this
    // check a click could change another person's day if the table stood elsewhere.
    if (row + 1 == m_month.Rows().recNo())
        dayAction([&] { return right ? m_month.RightClickDay(day) : m_month.ClickDay(day); });
}

void TPrisForm::dayDoubleClicked(int row, int day)
{
    // On a row that was not selected before, the first press has already moved the record there,
    // so the check holds for it too.
    if (row + 1 == m_month.Rows().recNo())
        dayAction([&] { return m_month.DoubleClickDay(day); });
}

// There is no row to compare: the action falls on the current record, and the grid's current cell
// gives only the day.
void TPrisForm::restDayKey(int day)
{
    dayAction([&] { return m_month.RestDayKey(day); });
}

void TPrisForm::ShowModal()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TPrisForm::done(int result)
{
    // If the post throws, QDialog::done is not reached and the window is not closed.
    storePending();
    TIniFile(QDir::current().filePath(QStringLiteral("dolm.ini"))).WriteInteger(QStringLiteral("PrisForm"),
                                                                                 QStringLiteral("Sorting"), 1);
    QDialog::done(result);
}

bool TPrisForm::ShowPrisForm(TDolmOperator &Operator, const QString &EGN, const QDate &Month, QWidget *parent)
{
    TPrisForm form(Operator, parent);
    // The order matters: the month first, then the rows and the person, then the window. The form
    // lives on the stack, which is possible because ShowModal returns only after it is closed.
    form.SetMonth(Month);
    form.Prepare(EGN);
    form.ShowModal();
    return false;
}

// Gives a filled form that the caller owns and has to show. An exception on the way frees the
// unfinished form and goes to HandleApplicationException, and the caller gets null, which it must
// test for.
std::unique_ptr<TPrisForm> TPrisForm::CreatePrisForm(TDolmOperator &Operator, const QString &EGN,
                                                     const QDate &Month, QWidget *parent)
{
    try {
        auto form = std::make_unique<TPrisForm>(Operator, parent);
        form->SetMonth(Month);
        form->Prepare(EGN);
        return form;
    } catch (...) {
        HandleApplicationException(std::current_exception());
        return nullptr;
    }
}
