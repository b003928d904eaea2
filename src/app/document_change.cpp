#include "app/document_change.h"

#include <utility>

TDocumentChange::TDocumentChange(TKDocument before, TKDocument after, const QString& text, Show show, bool shown)
    : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)), show_(std::move(show)), shown_(shown)
{
}

void TDocumentChange::redo()
{
    // The stack redoes a step as it is pushed.
    if (shown_) {
        shown_ = false;
        return;
    }
    show_(after_);
}
