#pragma once

#include <QString>

#include "DocValueList.h"
#include "FolderDb.h"
#include "HrDocuments.h"
#include "TRtfEditForm.h"

// The document editor over the stored HR documents: a document is made from its
// template and the value list, stored at once (a dolmDocs3 row and its file in
// "docs"), or loaded as stored; "Свойства" edits the stored row.
class TDolmRtfEditForm : public TRtfEditForm
{
    Q_OBJECT
public:
    // The editor on the firm's documents: the document of DocId (0 for a new one),
    // made from the template when it must be made.
    TDolmRtfEditForm(const FolderDb &Db, const TDocValueList &Values, const QString &TemplateName,
                     bool Regenerate, const TDolmDocAddInfo &Info, int DocId, QWidget *Parent = nullptr);

    // Opens the editor modally on the document, made or loaded; true with the
    // document's ID (new when a row was made). A type above 3 or a file name that is
    // not allowed raises EQdException before anything is stored.
    static bool ShowDocument(const TDocValueList &Values, const QString &TemplateName, bool Regenerate,
                             const TDolmDocAddInfo &Info, int &DocId, QWidget *Parent = nullptr);
    // Opens the editor modally on a stored document; true.
    static bool OpenDocument(int DocId, QWidget *Parent = nullptr);

    // The stored document's ID (0 until it is stored).
    int DocId() const { return m_docId; }
    QPushButton *PropertiesButton() const { return m_properties; }

protected:
    void PrepareDocument() override;
    void GenerateFromTemplate() override;
    void SaveDocument() override;
    void LoadStoredDocument() override;

private:
    void ShowProperties();
    void ShowStoredTitle();

    FolderDb m_db;
    TDocValueList m_values;
    QString m_templateName;
    bool m_regenerate = false;
    TDolmDocAddInfo m_info;
    int m_docId = 0;
    QPushButton *m_properties = nullptr;
};
