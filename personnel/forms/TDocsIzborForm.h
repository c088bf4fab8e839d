#pragma once

#include <vector>

#include <QDialog>

#include "DataSet.h"
#include "DocFormServices.h"
#include "DocsRegister.h"
#include "TFieldBinder.h"

class DataSetModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class TQdDateEdit;

// "Документи": the register of the stored HR documents of every person, the
// person's file card (identity card, education) and the making of new documents.
class TDocsIzborForm : public QDialog
{
    Q_OBJECT
public:
    TDocsIzborForm(const FolderDb &Db, TDocFormServices Services = TDocFormServices::Real(),
                   QWidget *Parent = nullptr);
    ~TDocsIzborForm() override;

    // The register on the data module's folder, shown modally; false (it has only "Изход").
    static bool ShowDocs(QWidget *Parent = nullptr);

    // The person of that row of the persons list becomes current.
    void SelectPerson(int Row);
    int CurrentPerson() const { return m_current; }
    // The persons search, run when its timer fires.
    void SearchPersons();
    // The person's documents read again, keeping the current one when still listed.
    void ReadDocs();
    // "Нов документ...": the file card's checks, then the menu below the button.
    void NewDocument();
    void MakeContract();
    void MakeTemplateDocument(const TDocTemplateItem &Item);
    void EditDocument();
    void DeleteDocument();
    // The ID of the current document; 0 when none.
    int CurrentDocId() const;
    DataSet &Docs() { return m_docs; }
    DataSet &Card() { return m_card; }

    void done(int Result) override;

    QTableWidget *grid_Sluj = nullptr;
    QLineEdit *ed_SearchSluj = nullptr;
    QTimer *tmr_Search = nullptr;
    QLabel *lbl_Ime = nullptr;
    QLineEdit *ed_SearchDocs = nullptr;
    QPushButton *btn_SearchDocs = nullptr;
    QTableView *grid_Docs = nullptr;
    QPushButton *btn_NewDoc = nullptr;
    QPushButton *btn_Edit = nullptr;
    QPushButton *btn_Delete = nullptr;
    QPushButton *btn_Exit = nullptr;
    QTabWidget *tabs_Card = nullptr;
    QLineEdit *ed_LK_nomer = nullptr;
    TQdDateEdit *ed_LK_data = nullptr;
    QLineEdit *ed_LK_izdatel = nullptr;
    QComboBox *cb_obrazovanie = nullptr;
    QLineEdit *ed_specialnost = nullptr;
    QMenu *mnu_NewDoc = nullptr;
    QSplitter *spl_Main = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget *BuildPersons();
    QWidget *BuildDocuments();
    QWidget *BuildCard();
    void BuildMenu();
    void StoreCard();
    void ReadLayout();
    void WriteLayout();
    QString CurrentEGN() const;
    QString CurrentName() const;

    FolderDb m_db;
    TDocFormServices m_services;
    std::vector<TDocsPerson> m_persons;
    int m_current = -1;
    DataSet m_docs;
    DataSetModel *m_docsModel = nullptr;
    DataSet m_card;
    TFieldBinder m_cardBinder;
};
