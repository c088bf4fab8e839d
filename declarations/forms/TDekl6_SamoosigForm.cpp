/*
 * Asks for a year and then for one of the persons recorded in it, as two stages of one dialog.
 * choose() checks the year, fills the grid and hands over from the upper frame to the lower one;
 * create() takes the current row and accepts. The hand-over goes one way, so another year needs a
 * new dialog. Execute runs the whole and gives back the year and the EGN.
 */
#include "TDekl6_SamoosigForm.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DataSetModel.h"
#include "MonthKey.h"
#include "QdMessages.h"
#include "SlotGuard.h"

TDekl6_SamoosigForm::TDekl6_SamoosigForm(const FolderDb &db, int currentYear, QWidget *parent)
    : QDialog(parent), m_persons(db)
{
    setWindowTitle(QStringLiteral("Годишна декларация 6 за самоосигуряващи се"));
    m_upper = new QFrame(this);
    m_upper->setFrameShape(QFrame::StyledPanel);
    auto *upper = new QHBoxLayout(m_upper);
    upper->addWidget(new QLabel(QStringLiteral("Година:"), m_upper));
    // Proposes the year before the current one: 2024 gives 2023.
    m_year = new QLineEdit(QString::number(currentYear - 1), m_upper);
    m_year->setObjectName(QStringLiteral("edt_year"));
    m_year->setMaxLength(4);
    m_year->setMaximumWidth(70);
    upper->addWidget(m_year);
    m_choose = new QPushButton(QStringLiteral("Избор"), m_upper);
    m_choose->setDefault(true);
    upper->addWidget(m_choose);
    upper->addStretch();

    m_lower = new QFrame(this);
    m_lower->setFrameShape(QFrame::StyledPanel);
    // Stays disabled until choose() has filled the grid.
    m_lower->setEnabled(false);
    auto *lower = new QVBoxLayout(m_lower);
    lower->addWidget(new QLabel(QStringLiteral("Изберете самоосигуряващ се:"), m_lower));
    m_grid = new QTableView(m_lower);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    lower->addWidget(m_grid, 1);
    m_create = new QPushButton(QStringLiteral("Създаване"), m_lower);
    auto *createRow = new QHBoxLayout;
    createRow->addStretch();
    createRow->addWidget(m_create);
    lower->addLayout(createRow);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_upper);
    layout->addWidget(m_lower, 1);

    connect(m_choose, &QPushButton::clicked, this, [this] { RunGuarded([this] { choose(); }); });
    connect(m_create, &QPushButton::clicked, this, [this] { RunGuarded([this] { create(); }); });
    resize(420, 380);
}

TDekl6_SamoosigForm::~TDekl6_SamoosigForm() = default;

void TDekl6_SamoosigForm::choose()
{
    bool ok = false;
    const int year = m_year->text().trimmed().toInt(&ok);
    // An empty or non-numeric text leaves ok false; a number must lie from 1950 to 2050, both ends
    // included. A refusal changes nothing else, so the year can be typed again.
    if (!ok || year < 1950 || year > 2050) {
        ShowError(QStringLiteral("Задайте валидна година"));
        m_year->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_chosenYear = year;
    m_persons.close();
    // distinct works on the three columns together, so one EGN stored with two family names gives
    // two rows. The parameters follow the order of the question marks and take in the first and
    // the twelfth month of the year.
    m_persons.setSql(QStringLiteral("select distinct EGN, Iniciali, Familia from dolmVedom where vid=1 "
                                    "and Godina_mesec>=? and Godina_mesec<=? order by Familia, EGN"),
                     {MonthKey(year, 1), MonthKey(year, 12)});
    m_persons.open();
    // The model and its columns are made once, when the dataset is already open. EGN must stay the
    // first column, because create() reads column 0.
    if (!m_model) {
        m_model = new DataSetModel(m_persons, this);
        std::vector<DataSetColumn> columns;
        const std::pair<QString, QString> titles[] = {{QStringLiteral("EGN"), QStringLiteral("ЕГН")},
                                                      {QStringLiteral("Iniciali"), QStringLiteral(" ")},
                                                      {QStringLiteral("Familia"), QStringLiteral("Фамилия")}};
        for (const auto &[field, title] : titles) {
            DataSetColumn column;
            column.fieldName = field;
            column.title = title;
            column.readOnly = true;
            columns.push_back(column);
        }
        m_model->setColumnDescriptions(std::move(columns));
        m_grid->setModel(m_model);
    }
    m_grid->resizeColumnsToContents();
    for (int column = 0; column < 3; ++column)
        m_grid->setColumnWidth(column, m_grid->columnWidth(column) + 10);
    // An empty result leaves no current row, and create() then warns instead of accepting.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
    // Locking the year keeps it in step with the persons listed, which were queried for
    // m_chosenYear.
    m_upper->setEnabled(false);
    m_upper->setStyleSheet(QStringLiteral("QFrame { background: palette(window); color: gray; }"));
    m_lower->setEnabled(true);
    m_grid->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    // Enter now stands for the button of the second stage.
    m_choose->setDefault(false);
    m_create->setDefault(true);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void TDekl6_SamoosigForm::create()
{
    const QModelIndex current = m_grid->currentIndex();
    // The model is used only when there is a current row, and the grid has none before choose()
    // has given it the model.
    const QString egn = current.isValid() ? m_model->index(current.row(), 0).data().toString() : QString();
    // Trimmed for the test only: an EGN of spaces counts as no choice, while a real one is handed
    // on as it was read.
    if (egn.trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Изберете самоосигуряващ се"));
        m_grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_chosenEgn = egn;
    accept();
}

bool TDekl6_SamoosigForm::Execute(int &Year, QString &EGN, const FolderDb &db, QWidget *parent)
{
    // Cleared before the dialog runs, so a cancelled one leaves 0 and an empty EGN, not the
    // caller's earlier values.
    Year = 0;
    EGN.clear();
    TDekl6_SamoosigForm form(db, QDate::currentDate().year(), parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    Year = form.ChosenYear();
    EGN = form.ChosenEgn();
    return true;
}
