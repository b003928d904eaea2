#pragma once
// A change of the open document as one step the window can undo and redo
// (an iCalendar import, the settings applied, an entry edited): the
// document before and after, whole. Nothing is saved; the window shows
// what the step leaves.

#include "document/kdocument.h"

#include <QUndoCommand>

#include <functional>

class TDocumentChange : public QUndoCommand {
public:
    using Show = std::function<void(const TKDocument&)>;

    // shown: the window shows the document after already (the step is
    // recorded after the change was made).
    TDocumentChange(TKDocument before, TKDocument after, const QString& text, Show show, bool shown = false);

    void undo() override { show_(before_); }
    void redo() override;

private:
    TKDocument before_;
    TKDocument after_;
    Show show_;
    bool shown_;
};
