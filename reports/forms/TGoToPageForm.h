#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;

// "Смяна на страницата": a page number from 1 to the page count. "Смени" (Enter)
// goes there, "Отказ" (Esc) does not.
class TGoToPageForm : public QDialog
{
    Q_OBJECT
public:
    TGoToPageForm(int pageCount, int current, QWidget *parent = nullptr);

    // Shows the dialog; true with the chosen page in `page`.
    static bool Execute(int pageCount, int &page, QWidget *parent = nullptr);

    QSpinBox *ed_Page = nullptr;
    QPushButton *btn_Go = nullptr;
    QPushButton *btn_Cancel = nullptr;
};
