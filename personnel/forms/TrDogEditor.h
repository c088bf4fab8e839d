#pragma once

#include <functional>

#include <QString>

// Opens the labour-contract details of a notification for the person with that EGN;
// true when they were saved.
using TEditTrDog = std::function<bool(const QString &EGN, int UvedID)>;

// The editor of labour-contract details that the notification form's "Тр. договор"
// opens, set by main; none while the program has none to offer.
const TEditTrDog &TrDogEditor();
void SetTrDogEditor(TEditTrDog Editor);

// Installs an editor for its own lifetime and puts the previous one back.
class ScopedTrDogEditor
{
public:
    explicit ScopedTrDogEditor(TEditTrDog Editor);
    ~ScopedTrDogEditor();
    ScopedTrDogEditor(const ScopedTrDogEditor &) = delete;
    ScopedTrDogEditor &operator=(const ScopedTrDogEditor &) = delete;

private:
    TEditTrDog m_previous;
};
