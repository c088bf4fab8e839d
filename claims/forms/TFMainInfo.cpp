/*
 * Builds the information page as a grid of captions and value labels, then fills in the folders,
 * the last export time and the record counts. The two steps share m_info, where the row number
 * ties a caption to its value. The page must be built before it is filled, because the labels are
 * null until then.
 */
#include "TFMain.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ClaimsSettings.h"

QWidget *TFMain::buildInfoPage()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral(".:: Информация за продукт KELDAR Sorvel ::."), page);
    auto *grid = new QGridLayout(group);
    // The array m_info has nine places, one for each caption; another caption needs a larger
    // array.
    const QStringList captions = {
        QStringLiteral("Работна директория :"),
        QStringLiteral("Локална база данни:"),
        QStringLiteral("Експортирани данни за ФРЦ:"),
        QStringLiteral("Последен експорт:"),
        QStringLiteral("Общ брой болнични в базата:"),
        QStringLiteral("Общ брой записи  за обезщетения при раждане и \r\nотглеждане на малко дете :"),
        QStringLiteral("Общ брой декларации за смяна на обстоятелствата:"),
        QStringLiteral("Общ брой записи за допълнително представени приложения:"),
        QStringLiteral("Общо брой записи на основни документи и \r\nдопълнителните приложения :"),
    };
    for (int i = 0; i < captions.size(); ++i) {
        grid->addWidget(new QLabel(captions[i], group), i, 0);
        m_info[size_t(i)] = new QLabel(group);
        m_info[size_t(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(m_info[size_t(i)], i, 1);
    }
    outer->addWidget(group);
    // Takes up the spare height, which keeps the group at the top.
    outer->addStretch(1);
    return page;
}

void TFMain::fillInfoPage()
{
    const QString &folder = m_folder;
    // The folder is joined without a separator, so m_folder has to end with one.
    m_info[0]->setText(folder + QStringLiteral(".."));
    m_info[1]->setText(folder + QStringLiteral("Data/") + QStringLiteral(".."));
    m_info[2]->setText(folder + QStringLiteral("Export/") + QStringLiteral(".."));
    m_info[3]->setText(m_settings->LastExportTime());
    int sum = 0;
    for (int t = 1; t <= 4; ++t) {
        // Tabs 1 to 4 go to rows 4 to 7, and row 8 takes their sum.
        m_info[size_t(3 + t)]->setText(QString::number(tab(t).count()));
        sum += tab(t).count();
    }
    m_info[8]->setText(QString::number(sum));
}
