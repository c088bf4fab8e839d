#pragma once

#include <functional>

#include <QDialog>

#include "FolderDb.h"

class QPushButton;
class QTableWidget;

// "Получател": every recipient with its payment-kind code, IBAN and bank (a
// recipient without a bank row shows empty bank columns, so that the clerk can give
// it one). "Настройка на избрания параграф" (or a double click) opens the recipient
// editor of the row's code and reads the list again when it was confirmed.
class TPlat_PoluchForm : public QDialog
{
    Q_OBJECT
public:
    using TEditParagraph = std::function<bool(QWidget *Parent, const QString &Code)>;

    // Editor: the recipient editor (EditParagraph unless a test gives another).
    explicit TPlat_PoluchForm(const FolderDb &Db, QWidget *parent = nullptr, TEditParagraph Editor = {});
    ~TPlat_PoluchForm() override;

    QTableWidget *Grid() const { return m_grid; }
    QPushButton *SetupButton() const { return btn_Setup; }
    QPushButton *OkButton() const { return btn_OK; }

private:
    void reload(int row);
    void setupClicked();

    FolderDb m_db;
    TEditParagraph m_editor;
    QStringList m_codes;
    QTableWidget *m_grid = nullptr;
    QPushButton *btn_Setup = nullptr;
    QPushButton *btn_OK = nullptr;
};
