#pragma once

#include "TCustomWebUpdater.h"

// The updater that fetches its file list by the list name (the client's identifier).
class TWebUpdaterByList : public TCustomWebUpdater
{
public:
    void SetListName(const QString &name) { m_listName = name; }
    const QString &ListName() const { return m_listName; }
    // The compiled version of the updater, "%d.%d.%.2d", sent with the list request.
    static QString UpdaterVersion();
    void LoadFileList() override;

private:
    QString m_listName;
};
