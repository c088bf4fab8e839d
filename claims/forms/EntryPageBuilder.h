#pragma once

#include <initializer_list>

#include <QString>
#include <QStringList>

#include "TFMain.h"

class QGridLayout;
class QObject;
class QWidget;

// Builds the page of an entry tab of the claims window section by section, top to
// bottom, into the fields of the tab's Page. Each tab composes the sections it has;
// the fields it leaves out stay null. The certificate number and the person's EGN
// report leaving to the field filter where the tab asks for it.
class EntryPageBuilder
{
public:
    // Starts the page with its "нов запис" button.
    EntryPageBuilder(TFMain::Page &page, QObject *fieldFilter);

    // The group of kinds (the benefit kind, the attachment's main document), the first chosen.
    void addKinds(const QString &title, const QStringList &items);
    // " Болничен лист №", "Серия:" and "Година:" on one line.
    void addCertificateNumber();
    // The dates of leave and of return to work, each as day, month and year.
    void addLeaveDates();
    // "Приложения брой ", and with the codes "Кодове" and their picker button.
    void addAttachments(bool countReadOnly, bool withCodes);
    // ЕГН or ЛНЧ, the number, the first, middle and family names.
    void addPerson(bool egnFilter);
    // The fund member's identifier and kind (hidden until the employer is a fund).
    void addFundMember(const QString &caption, const QString &kindCaption);
    // "Декларация на сметка", IBAN, the bank code and its picker button.
    void addAccount();
    // The export status, the position, the tab's count and, with the total, the
    // count of the three main tabs.
    void addStatus(const QString &statusCaption, const QString &positionCaption, const QString &countCaption,
                   bool withTotal);
    // "Първи", "<<", ">>", "Последен", "Запиши", "Изход".
    void addBrowseButtons();
    // Ends the page (the rest of the height stays empty); the page's widget.
    QWidget *finish();

    // The Tab key goes through the widgets in the order given; null ones are skipped.
    static void setTabOrder(std::initializer_list<QWidget *> widgets);

private:
    TFMain::Page &m_page;
    QObject *m_fieldFilter;
    QWidget *m_widget;
    QGridLayout *m_grid;
    int m_row = 0;
};
