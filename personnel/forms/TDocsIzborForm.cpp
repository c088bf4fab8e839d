/*
 * Runs a dialog with a list of persons on the left and, for the chosen one, a list of documents
 * and an editable card on the right. SelectPerson is the hub: it stores the old card, moves
 * m_current, reads the documents again and opens the new card. The document commands act on
 * m_current or on the current record of m_docs and then call ReadDocs, so the list follows what
 * they changed. Card edits stay pending in m_card until StoreCard posts them, which has to happen
 * before the card is opened for another person or the dialog ends.
 */
#include "TDocsIzborForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "DataSetModel.h"
#include "DocValueList.h"
#include "DocumentStore.h"
#include "EQdException.h"
#include "MessageSink.h"
#include "QdControls.h"
#include "QdMessages.h"
#include "TDataMod.h"
#include "TIniFile.h"
#include "TQdDateEdit.h"
#include "TUv62Info.h"
#include "TodayClock.h"
#include "Uv62Reader.h"

namespace {

const QString Section = QStringLiteral("DocsIzborForm");

// The designed widths of the layout keys.
struct TLayoutWidth {
    const char *key;
    int width;
};
constexpr TLayoutWidth PersonColumns[] = {{"sluj_col_0", 90}, {"sluj_col_1", 200}};
constexpr TLayoutWidth DocColumns[] = {{"grid_col_0", 300}, {"grid_col_1", 80}, {"grid_col_2", 90},
                                       {"grid_col_3", 200}};
constexpr TLayoutWidth LeftPanel{"pan_Left_width", 330};

QPushButton *namedButton(QWidget *Parent, const char *Name, const QString &Caption)
{
    auto *button = NewNamedControl<QPushButton>(Parent, Name);
    button->setText(Caption);
    // Buttons in a dialog are auto-default, so Enter in the document search would also click one
    // of them besides running the search.
    button->setAutoDefault(false);
    return button;
}

void prepareGrid(QAbstractItemView *Grid)
{
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace

// The order matters: the grids and the splitter must exist before ReadLayout sizes them, and the
// persons are filled in before the grid's signal is connected, so that filling selects nobody. The
// first person is then selected explicitly; with no persons m_current stays -1 and the commands
// that need a person do nothing.
TDocsIzborForm::TDocsIzborForm(const FolderDb &Db, TDocFormServices Services, QWidget *Parent)
    : QDialog(Parent), m_db(Db), m_services(std::move(Services)), m_docs(Db), m_card(Db), m_cardBinder(m_card, this)
{
    setObjectName(QStringLiteral("DocsIzborForm"));
    setWindowTitle(QStringLiteral("Документи"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    spl_Main = NewNamedControl<QSplitter>(this, "spl_Main");
    spl_Main->addWidget(BuildPersons());
    auto *right = new QWidget(spl_Main);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(BuildDocuments(), 1);
    rightLayout->addWidget(BuildCard());
    spl_Main->addWidget(right);
    spl_Main->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(spl_Main);
    BuildMenu();

    // The size is set before ReadLayout because the right pane gets what the form's width leaves
    // after the left one.
    QRect area;
    WorkAreaRect(area);
    if (area.isValid())
        setGeometry(area);
    ReadLayout();

    m_persons = ReadDocsPersons(m_db);
    grid_Sluj->setRowCount(int(m_persons.size()));
    for (int row = 0; row < int(m_persons.size()); ++row) {
        grid_Sluj->setItem(row, 0, new QTableWidgetItem(m_persons[size_t(row)].EGN));
        grid_Sluj->setItem(row, 1, new QTableWidgetItem(m_persons[size_t(row)].Ime));
    }
    // The signal also fires when only the column changes, hence the comparison with m_current;
    // without it a move inside the row would read everything again.
    connect(grid_Sluj, &QTableWidget::currentCellChanged, this, [this](int Row) {
        if (Row >= 0 && Row != m_current)
            SelectPerson(Row);
    });
    if (!m_persons.empty())
        SelectPerson(0);
}

// The grid model is a child of the form, so it is destroyed after the members, m_docs among them.
// The sets are closed here while model and binder still exist.
TDocsIzborForm::~TDocsIzborForm()
{
    m_docs.close();
    m_card.close();
}

QWidget *TDocsIzborForm::BuildPersons()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    ed_SearchSluj = NewNamedControl<QLineEdit>(panel, "ed_SearchSluj");
    // The filter sees a key before the edit does; eventFilter uses this to pass paging keys to the
    // grid and to start the search timer.
    ed_SearchSluj->installEventFilter(this);
    auto *search = new QFormLayout;
    search->addRow(QStringLiteral("Търсене:"), ed_SearchSluj);
    layout->addLayout(search);
    grid_Sluj = NewNamedControl<QTableWidget>(panel, "grid_Sluj");
    grid_Sluj->setColumnCount(2);
    grid_Sluj->setHorizontalHeaderLabels({QStringLiteral("ЕГН/ЛНЧ"), QStringLiteral("Име")});
    grid_Sluj->verticalHeader()->hide();
    prepareGrid(grid_Sluj);
    layout->addWidget(grid_Sluj, 1);
    tmr_Search = new QTimer(this);
    tmr_Search->setObjectName(QStringLiteral("tmr_Search"));
    // Single shot and restarted by each key that eventFilter lets through to the edit, so the
    // search runs once, 500 ms after the last of them, and not for every letter.
    tmr_Search->setSingleShot(true);
    tmr_Search->setInterval(500);
    connect(tmr_Search, &QTimer::timeout, this, &TDocsIzborForm::SearchPersons);
    return panel;
}

QWidget *TDocsIzborForm::BuildDocuments()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    lbl_Ime = NewNamedControl<QLabel>(panel, "lbl_Ime");
    QFont bold = lbl_Ime->font();
    bold.setBold(true);
    lbl_Ime->setFont(bold);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Документи за:"), panel));
    head->addWidget(lbl_Ime, 1);
    layout->addLayout(head);

    ed_SearchDocs = NewNamedControl<QLineEdit>(panel, "ed_SearchDocs");
    btn_SearchDocs = namedButton(panel, "btn_SearchDocs", QStringLiteral("Търсене на още"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Търсене:"), panel));
    search->addWidget(ed_SearchDocs, 1);
    search->addWidget(btn_SearchDocs);
    layout->addLayout(search);
    connect(ed_SearchDocs, &QLineEdit::returnPressed, this, &TDocsIzborForm::ReadDocs);
    connect(btn_SearchDocs, &QPushButton::clicked, this, &TDocsIzborForm::ReadDocs);

    m_docsModel = new DataSetModel(m_docs, this);
    m_docsModel->setColumnDescriptions({{QStringLiteral("Title"), QStringLiteral("Заглавие")},
                                        {QStringLiteral("DocDate"), QStringLiteral("Дата")},
                                        {QStringLiteral("EGN"), QStringLiteral("ЕГН")},
                                        {QStringLiteral("SlujIme"), QStringLiteral("Име на служителя")},
                                        {QStringLiteral("DocNomer"), QStringLiteral("Док. №"),
                                         Qt::AlignRight | Qt::AlignVCenter}});
    grid_Docs = NewNamedControl<QTableView>(panel, "grid_Docs");
    grid_Docs->setModel(m_docsModel);
    grid_Docs->verticalHeader()->hide();
    // The fifth column takes the remaining width, which is why DocColumns has keys for four
    // columns only.
    grid_Docs->horizontalHeader()->setStretchLastSection(true);
    prepareGrid(grid_Docs);
    layout->addWidget(grid_Docs, 1);
    // Grid rows count from 0 and records from 1, so row 0 is record 1. The comparison skips the
    // move when the set already stands there, as when ReadDocs selects the row of the current
    // record.
    connect(grid_Docs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &Current) {
                if (Current.isValid() && Current.row() + 1 != m_docs.recNo())
                    m_docs.moveTo(Current.row() + 1);
            });
    connect(grid_Docs, &QTableView::doubleClicked, this, &TDocsIzborForm::EditDocument);

    btn_NewDoc = namedButton(panel, "btn_NewDoc", QStringLiteral("Нов документ..."));
    btn_Edit = namedButton(panel, "btn_Edit", QStringLiteral("Редактиране и печат"));
    btn_Delete = namedButton(panel, "btn_Delete", QStringLiteral("Изтриване"));
    btn_Exit = namedButton(panel, "btn_Exit", QStringLiteral("Изход"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {btn_NewDoc, btn_Edit, btn_Delete})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(btn_Exit);
    layout->addLayout(buttons);
    connect(btn_NewDoc, &QPushButton::clicked, this, &TDocsIzborForm::NewDocument);
    connect(btn_Edit, &QPushButton::clicked, this, &TDocsIzborForm::EditDocument);
    connect(btn_Delete, &QPushButton::clicked, this, &TDocsIzborForm::DeleteDocument);
    connect(btn_Exit, &QPushButton::clicked, this, &QDialog::reject);
    return panel;
}

QWidget *TDocsIzborForm::BuildCard()
{
    auto *card = new QGroupBox(QStringLiteral("Данни за служителя"), this);
    tabs_Card = NewNamedControl<QTabWidget>(card, "tabs_Card");
    auto *lk = new QWidget(tabs_Card);
    auto *lkLayout = new QFormLayout(lk);
    ed_LK_nomer = NewNamedControl<QLineEdit>(lk, "ed_LK_nomer");
    ed_LK_data = NewNamedControl<TQdDateEdit>(lk, "ed_LK_data");
    ed_LK_izdatel = NewNamedControl<QLineEdit>(lk, "ed_LK_izdatel");
    ed_LK_izdatel->installEventFilter(this);
    lkLayout->addRow(QStringLiteral("№:"), ed_LK_nomer);
    lkLayout->addRow(QStringLiteral("издадена на:"), ed_LK_data);
    lkLayout->addRow(QStringLiteral("от:"), ed_LK_izdatel);
    tabs_Card->addTab(lk, QStringLiteral("Лична карта"));

    auto *education = new QWidget(tabs_Card);
    auto *educationLayout = new QFormLayout(education);
    // NewDocument finds the field to be corrected by its object name, so these two controls take
    // their names from shared constants instead of literals.
    cb_obrazovanie = NewNamedControl<QComboBox>(education, DocsCardControl::Obrazovanie);
    cb_obrazovanie->addItems(DosieObrazovaniq());
    ed_specialnost = NewNamedControl<QLineEdit>(education, DocsCardControl::Specialnost);
    educationLayout->addRow(QStringLiteral("Вид:"), cb_obrazovanie);
    educationLayout->addRow(QStringLiteral("Специалност:"), ed_specialnost);
    // NewDocument shows this tab by its index 1; a tab inserted before it would change that index.
    tabs_Card->addTab(education, QStringLiteral("Образование"));

    auto *layout = new QVBoxLayout(card);
    layout->addWidget(tabs_Card);
    m_cardBinder.bindText(ed_LK_nomer, QStringLiteral("sluj_LK_nomer"));
    m_cardBinder.bindDate(ed_LK_data, QStringLiteral("sluj_LK_data"));
    m_cardBinder.bindText(ed_LK_izdatel, QStringLiteral("sluj_LK_izdatel"));
    m_cardBinder.bindComboText(cb_obrazovanie, QStringLiteral("sluj_obrazovanie"));
    m_cardBinder.bindText(ed_specialnost, QStringLiteral("sluj_specialnost"));
    return card;
}

void TDocsIzborForm::BuildMenu()
{
    mnu_NewDoc = new QMenu(this);
    mnu_NewDoc->setObjectName(QStringLiteral("mnu_NewDoc"));
    auto add = [](QMenu *Menu, const QString &Caption, const char *Name) {
        QAction *action = Menu->addAction(Caption);
        action->setObjectName(QLatin1String(Name));
        return action;
    };
    connect(add(mnu_NewDoc, QStringLiteral("Трудов договор"), "act_TrDog"), &QAction::triggered, this,
            &TDocsIzborForm::MakeContract);
    connect(add(mnu_NewDoc, QStringLiteral("Допълнително споразумение"), "act_DopSpor"), &QAction::triggered, this,
            [this] {
                // Without a current person only the creation is skipped; ReadDocs makes the same
                // check itself.
                if (m_current >= 0)
                    m_services.MakeDopSpor(CurrentEGN(), CurrentName(), this);
                ReadDocs();
            });
    connect(add(mnu_NewDoc, QStringLiteral("Заповед за прекратяване на трудово правоотношение"), "act_ZapPrekr"),
            &QAction::triggered, this, [this] {
                if (m_current >= 0)
                    m_services.MakeZapPrekr(CurrentEGN(), CurrentName(), this);
                ReadDocs();
            });
    mnu_NewDoc->addSeparator();
    // A submenu is opened whenever the group differs from the previous item's, so items of one
    // group must stand together: groups A, A, B give two submenus, but A, B, A would give three.
    QMenu *group = nullptr;
    for (const TDocTemplateItem &item : DocTemplateItems()) {
        if (!group || group->title() != item.Group)
            group = mnu_NewDoc->addMenu(item.Group);
        QAction *action = group->addAction(item.Item);
        action->setObjectName(item.Template);
        // The item is captured by reference and used when the action fires, so the list behind
        // DocTemplateItems must live as long as the menu.
        connect(action, &QAction::triggered, this, [this, &item] { MakeTemplateDocument(item); });
    }
}

// The designed width is passed as the default for each key. The loop limits 2 and 4 are the
// lengths of PersonColumns and DocColumns, here and in WriteLayout, and must change with them.
void TDocsIzborForm::ReadLayout()
{
    const TIniFile ini(TDataMod::IniFileName());
    auto width = [&ini](const TLayoutWidth &Key) {
        return ini.ReadInteger(Section, QLatin1String(Key.key), Key.width);
    };
    const int left = width(LeftPanel);
    // The right pane gets the rest of the form's width, but at least 1 px when the stored left
    // width is as wide as the form or wider.
    spl_Main->setSizes({left, qMax(1, this->width() - left)});
    for (int column = 0; column < 2; ++column)
        grid_Sluj->setColumnWidth(column, width(PersonColumns[column]));
    for (int column = 0; column < 4; ++column)
        grid_Docs->setColumnWidth(column, width(DocColumns[column]));
}

void TDocsIzborForm::WriteLayout()
{
    TIniFile ini(TDataMod::IniFileName());
    ini.WriteInteger(Section, QLatin1String(LeftPanel.key), spl_Main->sizes().value(0));
    for (int column = 0; column < 2; ++column)
        ini.WriteInteger(Section, QLatin1String(PersonColumns[column].key), grid_Sluj->columnWidth(column));
    for (int column = 0; column < 4; ++column)
        ini.WriteInteger(Section, QLatin1String(DocColumns[column].key), grid_Docs->columnWidth(column));
}

QString TDocsIzborForm::CurrentEGN() const
{
    return m_current >= 0 ? m_persons[size_t(m_current)].EGN : QString();
}

QString TDocsIzborForm::CurrentName() const
{
    return m_current >= 0 ? m_persons[size_t(m_current)].Ime : QString();
}

// Posts only when the card is open and has left the Browse state, so callers may use it at any
// moment, also before the first card is opened.
void TDocsIzborForm::StoreCard()
{
    if (m_card.active() && m_card.state() != TDataSetState::Browse)
        m_cardBinder.post();
}

// A row outside the list is ignored and the current person stays. The card is stored first, while
// m_card still holds the previous person; once OpenDosieCard has run, those edits could no longer
// be posted to their row.
void TDocsIzborForm::SelectPerson(int Row)
{
    if (Row < 0 || Row >= int(m_persons.size()))
        return;
    StoreCard();
    m_current = Row;
    // Differs when the call comes from the search or the constructor, not from the grid. The
    // blocker keeps currentCellChanged from announcing a selection that is already under way.
    if (grid_Sluj->currentRow() != Row) {
        const QSignalBlocker blocker(grid_Sluj);
        grid_Sluj->setCurrentCell(Row, 0);
    }
    lbl_Ime->setText(CurrentName());
    ReadDocs();
    OpenDosieCard(m_db, CurrentEGN(), m_card);
    // The controls are filled only after m_card has been opened for the new person; before that
    // they would show the previous one's fields.
    m_cardBinder.load();
}

void TDocsIzborForm::SearchPersons()
{
    // The search gets the current row along with the text; when it gives that row back, nothing is
    // stored or read again.
    const int row = FindDocsPerson(m_persons, ed_SearchSluj->text(), m_current);
    if (row != m_current)
        SelectPerson(row);
}

int TDocsIzborForm::CurrentDocId() const
{
    // A closed or empty set gives 0, which the edit and delete commands take as nothing to act on.
    return m_docs.active() && !m_docs.isEmpty() ? m_docs.fieldByName(QStringLiteral("ID")).asInteger() : 0;
}

void TDocsIzborForm::ReadDocs()
{
    StoreCard();
    if (m_current < 0)
        return;
    // The ID must be taken before the set is opened again, since record numbers may shift when
    // documents are added, deleted or filtered out by the search text. If document 7 was current
    // and is still listed, locate returns to it; if not, the selection goes to the record the set
    // stands on.
    const int current = CurrentDocId();
    OpenPersonDocs(m_db, CurrentEGN(), ed_SearchDocs->text(), m_docs);
    if (current)
        m_docs.locate({QStringLiteral("ID")}, {current});
    // Record 1 is grid row 0. The handler of the row change finds the set already on that record
    // and leaves it there.
    if (!m_docs.isEmpty())
        grid_Docs->selectRow(m_docs.recNo() - 1);
}

void TDocsIzborForm::NewDocument()
{
    if (m_current < 0)
        return;
    // The check reads the fields of m_card, not the controls, so what has been typed is committed
    // to the fields first.
    m_cardBinder.commit();
    const std::optional<TDocCheck> refused =
        CheckCardForNewDoc(m_card.fieldByName(QStringLiteral("sluj_obrazovanie")).asString(),
                           m_card.fieldByName(QStringLiteral("sluj_specialnost")).asString());
    // A refusal ends here: the menu stays closed and the card is not posted, while the user is
    // taken to the field that needs an answer.
    if (refused) {
        ShowWarning(refused->Message);
        tabs_Card->setCurrentIndex(1);
        if (QWidget *control = findChild<QWidget *>(refused->Focus))
            control->setFocus();
        return;
    }
    StoreCard();
    // popup returns at once, so the chosen action runs after this method has ended. The point (0,
    // height) is the button's lower left corner.
    mnu_NewDoc->popup(btn_NewDoc->mapToGlobal(QPoint(0, btn_NewDoc->height())));
}

// Offers the person's dolmVedom rows, the latest godina_mesec first, and makes the contract from
// the one chosen. No rows, or an answer of 0 or less from the chooser, ends it with nothing
// changed. A warning about the chosen row takes the place of the editor, it does not precede it.
void TDocsIzborForm::MakeContract()
{
    if (m_current < 0)
        return;
    DataSet rows(m_db);
    rows.setSql(QStringLiteral("select * from dolmVedom where EGN=? order by godina_mesec desc"), {CurrentEGN()});
    rows.open();
    if (rows.isEmpty())
        return;
    const int id = m_services.ChooseContractUv62(rows, this);
    if (id <= 0)
        return;
    TUv62Info uv;
    ReadUv62Info(m_db, id, uv);
    const QString warning = Uv62ContractWarning(uv);
    if (!warning.isEmpty())
        ShowWarning(warning);
    else
        m_services.EditTrDog(CurrentEGN(), id, this);
    ReadDocs();
}

void TDocsIzborForm::MakeTemplateDocument(const TDocTemplateItem &Item)
{
    if (m_current < 0)
        return;
    // Collecting the values, describing the document and showing it share one handler, so an
    // EQdException from any of them ends in a message. The list is read again even then, to show a
    // document that was stored before the error.
    try {
        TDocValueList values;
        AddSlujFirmaFields(m_db, m_services.Firm(), CurrentEGN(), values);
        const TDolmDocAddInfo info = TemplateDocAddInfo(m_db, Item, CurrentEGN(), CurrentName(), SystemToday());
        // Starts at 0, so no existing document is named; the ID that comes back is not needed, as
        // ReadDocs follows.
        int docId = 0;
        m_services.ShowDocument(values, Item.Template, true, info, docId, this);
    } catch (const EQdException &e) {
        ShowError(e.message());
    }
    ReadDocs();
}

void TDocsIzborForm::EditDocument()
{
    const int id = CurrentDocId();
    if (!id)
        return;
    m_services.OpenDocument(id, this);
    // The listed columns may have been changed while the document was open, so they are read
    // again; the same document stays current if it is still listed.
    ReadDocs();
}

void TDocsIzborForm::DeleteDocument()
{
    const int id = CurrentDocId();
    if (!id)
        return;
    // Any answer but Yes, closing the box included, leaves the document alone.
    if (MessageDlg(QStringLiteral("Наистина ли желаете да изтриете избрания документ?"), TMsgDlgType::mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    TDocumentStore(m_db).Delete(id);
    ReadDocs();
}

bool TDocsIzborForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // An empty issuer gets its default on entering the field. The value goes to the dataset field,
    // and the focus event still continues to the edit.
    if (Watched == ed_LK_izdatel && Event->type() == QEvent::FocusIn && m_card.active()
        && ed_LK_izdatel->text().isEmpty()) {
        m_card.fieldByName(QStringLiteral("sluj_LK_izdatel")).setValue(IssuerOnEnter(QString()));
    } else if (Watched == ed_SearchSluj && Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        switch (key->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The grid does the paging, and its currentCellChanged then selects the person.
            // Returning true keeps the key from the edit.
            QApplication::sendEvent(grid_Sluj, key);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Swallowed: these keys neither move the grid nor start a search.
            return true;
        default:
            // start on a running timer begins the 500 ms anew. The key has not reached the edit
            // yet; by the time the timer fires, the text includes it.
            tmr_Search->start();
            break;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// Accepting, rejecting, Esc and the window's close button all end in this method, so the card and
// the layout are stored here whichever way the dialog is left. Closing is not a way to discard
// card edits.
void TDocsIzborForm::done(int Result)
{
    StoreCard();
    WriteLayout();
    QDialog::done(Result);
}

bool TDocsIzborForm::ShowDocs(QWidget *Parent)
{
    TDocsIzborForm form(DataMod().Db(), TDocFormServices::Real(), Parent);
    form.exec();
    return false;
}
