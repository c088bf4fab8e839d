/*
 * Keeps one program-wide callback in a function-local static, created on first use; the scoped
 * installer swaps its own in and restores the previous one.
 */
#include "TrDogEditor.h"

#include <utility>

namespace {

TEditTrDog &editor()
{
    static TEditTrDog s_editor;
    return s_editor;
}

} // namespace

const TEditTrDog &TrDogEditor()
{
    return editor();
}

void SetTrDogEditor(TEditTrDog Editor)
{
    editor() = std::move(Editor);
}

ScopedTrDogEditor::ScopedTrDogEditor(TEditTrDog Editor) : m_previous(std::exchange(editor(), std::move(Editor)))
{
}

ScopedTrDogEditor::~ScopedTrDogEditor()
{
    editor() = std::move(m_previous);
}
