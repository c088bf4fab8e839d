// The properties dialog of a stored document: the dolmDocs3 row, saved by "Запис",
// discarded otherwise, its kind of numbering shown by its text.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "DocumentStore.h"
#include "FirmFolderFixture.h"
#include "HrDocuments.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "TDolmDocPropertiesForm.h"

namespace {

class DocPropertiesFormTest : public FirmFolderFixture
{
protected:
    // Stores a document and then writes DocType straight into its row. That lets a test choose any
    // code, including one that the dialog's table does not know, and returns the id to open the
    // dialog with.
    int addDoc(const QString &DocType)
    {
        TDolmDocAddInfo info;
        info.Title = QStringLiteral("Заповед за платен отпуск");
        info.Filename = QStringLiteral("dopSpor3");
        info.DocNomer = 3;
        info.DocType = 2;
        const int id = TDocumentStore(db()).Save(0, QStringLiteral("RTF_DOPSPOR"), info, "{\\rtf1 x}");
        db().exec(QStringLiteral("update dolmDocs3 set DocType = ? where ID = ?"), {DocType, id});
        return id;
    }
};

TEST_F(DocPropertiesFormTest, SaveStoresTheChangesAndClosingDiscardsThem)
{
    const int id = addDoc(QStringLiteral("DOPSP"));
    {
        // The driver has to exist before Execute is called, because Execute does not return until
        // the dialog is closed and the callback is what closes it.
        ModalDriver<TDolmDocPropertiesForm> driver([](TDolmDocPropertiesForm &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Свойства на документа"));
            EXPECT_EQ(form.TitleEdit()->text(), QStringLiteral("Заповед за платен отпуск"));
            EXPECT_TRUE(form.FilenameEdit()->isReadOnly());
            EXPECT_EQ(form.NomerEdit()->text(), QStringLiteral("3"));
            EXPECT_EQ(form.TypeBox()->currentText(), QStringLiteral("допълн. споразумение"));
            form.TitleEdit()->setText(QStringLiteral("Друго заглавие"));
            // QLineEdit emits textEdited only for input by the user, not for setText, so the test
            // sends the signal itself.
            emit form.TitleEdit()->textEdited(form.TitleEdit()->text());
            form.TypeBox()->setCurrentIndex(3);
            // In the same way setCurrentIndex does not emit activated. Entry 3 is the one stored
            // as "PREKR", as the check on the row shows.
            emit form.TypeBox()->activated(3);
            form.findChild<QPushButton *>(QStringLiteral("btn_OK"))->click();
        });
        EXPECT_TRUE(TDolmDocPropertiesForm::Execute(db(), id));
    }
    // Reads the row afresh from the database, so the checks see what was stored and not what the
    // form held.
    TDocRow row = *TDocumentStore(db()).Read(id);
    EXPECT_EQ(row.Title, QStringLiteral("Друго заглавие"));
    EXPECT_EQ(row.DocType, QStringLiteral("PREKR"));

    {
        ModalDriver<TDolmDocPropertiesForm> driver([](TDolmDocPropertiesForm &form) {
            form.TitleEdit()->setText(QStringLiteral("Отказано"));
            emit form.TitleEdit()->textEdited(form.TitleEdit()->text());
            // The edit is made and signalled just as in the saving case; only the way of closing
            // differs, and the first saved title must survive it.
            form.reject();
        });
        EXPECT_FALSE(TDolmDocPropertiesForm::Execute(db(), id));
    }
    EXPECT_EQ(TDocumentStore(db()).Read(id)->Title, QStringLiteral("Друго заглавие"));
}

TEST_F(DocPropertiesFormTest, AStoredCodeOutsideTheTableShowsNoKind)
{
    const int id = addDoc(QStringLiteral("XYZ"));
    ModalDriver<TDolmDocPropertiesForm> driver([](TDolmDocPropertiesForm &form) {
        // With an index of -1 the box shows no text, so an unknown code is not passed off as one
        // of the known kinds.
        EXPECT_EQ(form.TypeBox()->currentIndex(), -1);
        EXPECT_EQ(form.TypeBox()->currentText(), QString());
        form.reject();
    });
    EXPECT_FALSE(TDolmDocPropertiesForm::Execute(db(), id));
}

} // namespace
