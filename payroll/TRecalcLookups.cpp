/*
 * Answers the repeated lookups of a recompute run from memory: each table, or each month of it, is
 * read on first request and kept in a member. The constructor registers the object with the engine
 * and the destructor withdraws it. Children, monthly persons and cards become in-memory maps and
 * sets, while departments and new cards stay open as datasets. Later changes in the database do
 * not refresh what is loaded; for card addresses, SetCardAddress brings the map up to date.
 */
#include "TRecalcLookups.h"

#include <QSqlQuery>

#include "DataSet.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "TDolmOperator.h"
#include "TableCatalogue.h"
#include "TableDecl.h"

namespace {


} // namespace

TRecalcLookups::TRecalcLookups(TDolmOperator &Engine)
    : Kinds(Engine.Db()), m_engine(Engine), m_db(Engine.Db())
{
    // The result is kept so that the destructor ends only a run that this object really began.
    m_installed = Engine.beginLookupRun(this);
}

TRecalcLookups::~TRecalcLookups()
{
    if (m_installed)
        m_engine.endLookupRun(this);
}

const TDecaInfoColl &TRecalcLookups::Children(const QString &EGN)
{
    if (!m_children)
        loadChildren();
    const auto found = m_children->constFind(EGN);
    return found == m_children->constEnd() ? m_noChildren : *found;
}

// Every child of the folder, in the order of the primary index, kept per parent: the
// order of each parent's own query.
void TRecalcLookups::loadChildren()
{
    DataSet rows(m_db);
    rows.setLiveQuery(QStringLiteral("dolmDeca"), QStringLiteral("Rez4=0 or Rez4 is null"), {},
                      PrimaryIndexFields(QStringLiteral("dolmDeca")).join(QStringLiteral(", ")));
    rows.open();
    // Filled locally and moved into the member last, so an error while reading leaves m_children
    // unset and the next call loads again.
    QHash<QString, TDecaInfoColl> children;
    for (rows.first(); !rows.eof(); rows.next()) {
        const DataField &parent = rows.fieldByName(QStringLiteral("Sluj_EGN"));
        if (parent.isNull())
            continue; // no bound EGN equals null
        TDolmOperator::ReadChild(rows, children[parent.asString()].Add());
    }
    m_children = std::move(children);
}

bool TRecalcLookups::MayHaveDoplKT(const QDate &Month, int LinesKind, const QString &EGN)
{
    const QString key = MonthKey(Month).toString();
    auto found = m_doplKT.find(key);
    if (found == m_doplKT.end()) {
        std::set<std::pair<int, QString>> persons;
        QSqlQuery rows = m_db.exec(QStringLiteral("select distinct IsSobst, egn from dolmDKT where godina_mesec=? "
                                                  "and IsSobst is not null and egn is not null"),
                                   {key});
        while (rows.next())
            persons.emplace(rows.value(0).toInt(), rows.value(1).toString());
        // A month without rows is stored too, as an empty set, so it is not queried again for the
        // next person.
        found = m_doplKT.emplace(key, std::move(persons)).first;
    }
    return found->second.count({LinesKind, EGN}) != 0;
}

bool TRecalcLookups::MayHaveCertificates(const QDate &Month, const QString &EGN)
{
    const QDate first = FirstDayOfMonth(Month);
    const QString key = MonthKey(first).toString();
    auto found = m_certificates.find(key);
    if (found == m_certificates.end()) {
        std::set<QString> persons;
        // Selects certificates that overlap the month, both ends included: for March, one from 28
        // February to 2 March counts. Only the first ten characters are compared, so a time after
        // the date cannot exclude a start on the last day.
        QSqlQuery rows = m_db.exec(QStringLiteral("select distinct EGN from dolmBolnList2 where EGN is not null "
                                                  "and substr(FromDate, 1, 10)<=? and substr(ToDate, 1, 10)>=?"),
                                   {DateToSqlValue(LastDayOfMonth(first)), DateToSqlValue(first)});
        while (rows.next())
            persons.insert(rows.value(0).toString());
        found = m_certificates.emplace(key, std::move(persons)).first;
    }
    return found->second.count(EGN) != 0;
}

std::optional<TRecalcLookups::TCardAddress> TRecalcLookups::CardAddress(const QString &EGN)
{
    if (!m_cards)
        loadCards();
    const auto found = m_cards->constFind(EGN);
    // An empty result means either no card or several cards for the EGN; HasNoCard tells the two
    // apart.
    return found == m_cards->constEnd() ? std::nullopt : *found;
}

bool TRecalcLookups::HasNoCard(const QString &EGN)
{
    if (!m_cards)
        loadCards();
    return !m_cards->contains(EGN);
}

DataSet &TRecalcLookups::Departments()
{
    if (!m_departments) {
        m_departments = std::make_unique<DataSet>(m_db);
        m_departments->setSql(QStringLiteral("select * from dolmOtdeli"));
        m_departments->open();
    }
    // Callers share this one dataset and its cursor, which stays where the previous user left it.
    return *m_departments;
}

DataSet &TRecalcLookups::NewCards()
{
    if (!m_newCards) {
        m_newCards = std::make_unique<DataSet>(m_db);
        // The condition matches no row, so the dataset opens empty but still live on dolmDosie.
        m_newCards->setLiveQuery(QStringLiteral("dolmDosie"), QStringLiteral("0=1"));
        m_newCards->open();
    }
    return *m_newCards;
}

void TRecalcLookups::SetCardAddress(const QString &EGN, const std::optional<TCardAddress> &Address)
{
    // Loading must come first: a later load would replace the whole map and lose this entry. An
    // empty Address still adds the key, so HasNoCard then returns false.
    if (!m_cards)
        loadCards();
    m_cards->insert(EGN, Address);
}

void TRecalcLookups::loadCards()
{
    QHash<QString, std::optional<TCardAddress>> cards;
    DataSet rows(m_db);
    rows.setSql(QStringLiteral("select EGN, sluj_grad, sluj_adres, sluj_oblast, sluj_PCode from dolmDosie "
                               "where EGN is not null"));
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString egn = RowText(rows, QStringLiteral("EGN"));
        // The key stays when the address is emptied, so a third card of the same EGN also lands
        // here and cannot fill it again.
        if (cards.contains(egn))
            cards[egn] = std::nullopt; // which card a person's query edits is not known
        else
            cards.insert(egn, StoredCardAddress(rows));
    }
    m_cards = std::move(cards);
}

// A text field reads null and an empty text both as empty, and setting an empty text
// stores null: a card whose fields read as the address would be posted unchanged.
TRecalcLookups::TCardAddress TRecalcLookups::StoredCardAddress(const DataSet &Card)
{
    return TCardAddress{RowText(Card, QStringLiteral("sluj_grad")), RowText(Card, QStringLiteral("sluj_adres")),
                        RowText(Card, QStringLiteral("sluj_oblast")), RowText(Card, QStringLiteral("sluj_PCode"))};
}
