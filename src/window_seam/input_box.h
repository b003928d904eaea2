#pragma once
// A one-line text question (a name for a new palette and the like) goes
// through here, so that tests can answer it without a person: a responder,
// when installed, receives every request instead of a dialog.

#include <QString>
#include <functional>
#include <optional>

namespace window_seam {

struct InputRequest {
    QString caption;
    QString prompt;
    QString text;  // proposed answer
};

// The text typed, or nothing when the user cancelled.
using InputResponder = std::function<std::optional<QString>(const InputRequest&)>;

// Asks for one line of text in a modal box owned by the active window.
// Without a responder and without a real display the question goes to
// standard error and counts as cancelled.
std::optional<QString> InputQuery(const QString& caption, const QString& prompt, const QString& text);

// Installs a responder; an empty one restores the real box. Returns the
// previous responder.
InputResponder SetInputResponder(InputResponder responder);

}  // namespace window_seam
