/*
 * Sends a one-line text question to the first answerer that applies: the installed responder, else
 * a note on standard error when there is no real display (answered as cancelled), else Qt's modal
 * text box. Both functions share the one responder below.
 */
#include "window_seam/input_box.h"
#include "window_seam/display.h"

#include <QApplication>
#include <QInputDialog>
#include <cstdio>

namespace window_seam {
namespace {

InputResponder& Responder()
{
    // A function-local static is built on first use and is the same object for InputQuery and
    // SetInputResponder.
    static InputResponder responder;
    return responder;
}

}  // namespace

std::optional<QString> InputQuery(const QString& caption, const QString& prompt, const QString& text)
{
    const InputRequest request{caption, prompt, text};
    if (Responder())
        return Responder()(request);
    if (!HasRealDisplay()) {
        std::fprintf(stderr, "%s: %s (cancelled: no display)\n", qUtf8Printable(caption), qUtf8Printable(prompt));
        return std::nullopt;
    }
    bool ok = false;
    const QString answer =
        QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

InputResponder SetInputResponder(InputResponder responder)
{
    InputResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

}  // namespace window_seam
