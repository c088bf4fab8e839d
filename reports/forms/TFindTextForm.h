#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Търсене": the text to look for in the report. "Търси" with a blank text warns
// and keeps the dialog open.
class TFindTextForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFindTextForm(const QString &text, QWidget *parent = nullptr);

    // Shows the dialog with the last text; true with the new text in `text`.
    static bool Execute(QString &text, QWidget *parent = nullptr);

    QLineEdit *ed_Text = nullptr;
    QPushButton *btn_Find = nullptr;
    QPushButton *btn_Cancel = nullptr;

private:
    void btn_FindClick();
};
