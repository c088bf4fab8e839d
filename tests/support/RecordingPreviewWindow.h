#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include "IPreviewWindow.h"
#include "TOrientation.h"
#include "TPaperSize.h"
#include "TSprVid.h"

// A preview window for tests: records what each showing handed it (kind, caption,
// title, header, footer, the bytes of the text file, the pages and the
// constraints) and closes at once. Installed for its own lifetime. An optional
// action runs while the window is "open", with the preview at hand.
class RecordingPreviewWindow final : public IPreviewWindow
{
public:
    struct Showing {
        TSprVid kind = TSprVid::svTextFile;
        TPreviewSetup setup;
        QString title;
        QStringList header;
        QStringList footer;
        QByteArray textBytes;
        int pageCount = 0;
        // Text kinds: the lines of each page as shown; owner-drawn: none.
        std::vector<QStringList> pages;
        // Owner-drawn: the size of each page the handler drew.
        std::vector<QSize> pageSizes;
        bool hasConstraints = false;
        bool noPrint = false;
        int marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
        TOrientation orientation = TOrientation::poPortrait;
        TPaperSize paperSize = TPaperSize::Default;
    };

    RecordingPreviewWindow();
    ~RecordingPreviewWindow() override;

    void ShowModal(TMvkPrintPrw &preview, const TPreviewSetup &setup) override;

    const std::vector<Showing> &showings() const { return m_showings; }
    void setWhileOpen(std::function<void(TMvkPrintPrw &)> action) { m_whileOpen = std::move(action); }

private:
    std::vector<Showing> m_showings;
    std::function<void(TMvkPrintPrw &)> m_whileOpen;
    IPreviewWindow *m_previous;
};
