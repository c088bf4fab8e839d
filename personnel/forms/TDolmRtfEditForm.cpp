/*
 * Shows a stored document in the editor, or makes it from a template and stores it at once.
 * PrepareDocument decides between the two by the row in the store, the regenerate flag and the
 * presence of the file. m_docId links the steps: 0 means not stored yet, and SaveDocument replaces
 * it with the ID the store returns.
 */
#include "TDolmRtfEditForm.h"

#include <QFile>
#include <QPushButton>
#include <QTextEdit>

#include "DocumentStore.h"
#include "QdControls.h"
#include "QdFiles.h"
#include "TDataMod.h"
#include "TDolmDocPropertiesForm.h"

namespace {

// What ShowDocument refuses before anything is stored.
void CheckDescription(const TDolmDocAddInfo &Info)
{
    // The code itself is not used; the call is made for its check of the type. An empty file name
    // is allowed and skips the second check.
    DocTypeCode(Info.DocType);
    if (!Info.Filename.isEmpty())
        CheckDocFileName(Info.Filename);
}

} // namespace

TDolmRtfEditForm::TDolmRtfEditForm(const FolderDb &Db, const TDocValueList &Values, const QString &TemplateName,
                                   bool Regenerate, const TDolmDocAddInfo &Info, int DocId, QWidget *Parent)
    : TRtfEditForm(Parent)
    , m_db(Db)
    , m_values(Values)
    , m_templateName(TemplateName)
    , m_regenerate(Regenerate)
    , m_info(Info)
    , m_docId(DocId)
{
    InitDocTemplates();
    m_properties = AddPreviewButton(QStringLiteral("Свойства"));
    m_properties->setObjectName(QStringLiteral("btn_Svoistva"));
    connect(m_properties, &QPushButton::clicked, this, &TDolmRtfEditForm::ShowProperties);
}

bool TDolmRtfEditForm::ShowDocument(const TDocValueList &Values, const QString &TemplateName, bool Regenerate,
                                    const TDolmDocAddInfo &Info, int &DocId, QWidget *Parent)
{
    CheckDescription(Info);
    TDolmRtfEditForm form(DataMod().Db(), Values, TemplateName, Regenerate, Info, DocId, Parent);
    form.exec();
    // A caller that passed 0 gets the new ID here, whether or not the user changed anything in the
    // editor.
    DocId = form.DocId();
    return true;
}

bool TDolmRtfEditForm::OpenDocument(int DocId, QWidget *Parent)
{
    // No values or template are given: if the file turns out to be missing, PrepareDocument takes
    // the template name from the row.
    TDolmRtfEditForm form(DataMod().Db(), TDocValueList(), QString(), false, TDolmDocAddInfo(), DocId, Parent);
    form.exec();
    return true;
}

void TDolmRtfEditForm::PrepareDocument()
{
    const TDocumentStore store(m_db);
    const std::optional<TDocRow> row = m_docId == 0 ? std::nullopt : store.Read(m_docId);
    // An existing file is loaded only when its row was found and no regeneration was asked for. ID
    // 0 skips the read and leads straight to the template.
    if (!row || m_regenerate || !QFile::exists(store.FilePath(*row))) {
        // A stored document is made again from the template it was made from.
        if (row && !row->SHAB_ID.isEmpty())
            m_templateName = row->SHAB_ID;
        GenerateFromTemplate();
    } else {
        LoadStoredDocument();
    }
    ShowStoredTitle();
    SetModified(false);
}

void TDolmRtfEditForm::GenerateFromTemplate()
{
    // A missing template has shown its error; the document starts empty.
    const QString rtf = LoadTextResource(m_templateName);
    if (rtf.isEmpty())
        Editor()->clear();
    else
        LoadRtf(rtf.toUtf8(), m_templateName);
    // The placeholders are filled before saving, so the stored text already holds the values.
    FillRichEditPlaceholders(Editor(), m_values.Lines());
    SaveDocument();
    LayoutPages();
}

void TDolmRtfEditForm::SaveDocument()
{
    TDocumentStore store(m_db);
    // Keeping the returned ID makes the next save go to the same document instead of adding
    // another.
    m_docId = store.Save(m_docId, m_templateName, m_info, DocumentRtf());
    SetModified(false);
}

void TDolmRtfEditForm::LoadStoredDocument()
{
    const TDocumentStore store(m_db);
    const std::optional<TDocRow> row = store.Read(m_docId);
    if (!row)
        return;
    LoadRtf(store.LoadFile(*row), store.FilePath(*row));
    LayoutPages();
    SetModified(false);
}

void TDolmRtfEditForm::ShowProperties()
{
    // Without an ID there is no row to edit. The title is read again only after a save, as
    // cancelling leaves it unchanged.
    if (m_docId != 0 && TDolmDocPropertiesForm::Execute(m_db, m_docId, this))
        ShowStoredTitle();
}

void TDolmRtfEditForm::ShowStoredTitle()
{
    const std::optional<TDocRow> row = TDocumentStore(m_db).Read(m_docId);
    SetDocTitle(row ? row->Title : QString());
}
