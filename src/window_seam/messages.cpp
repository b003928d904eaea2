/*
 * Sends each message box to the first answerer that applies: an installed responder, else a real
 * QMessageBox through ShowDialog, else a line on standard error with a fixed answer. ShowMessage
 * packs its arguments into one MessageRequest, so a responder and the dialog see the same data.
 * SetMessageResponder swaps the single function-local responder and hands back the old one.
 */
#include "window_seam/messages.h"
#include "window_seam/display.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace window_seam {
namespace {

MessageResponder& Responder()
{
    static MessageResponder responder;
    return responder;
}

MessageAnswer ShowDialog(const MessageRequest& r)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.caption);
    box.setText(r.text);
    switch (r.icon) {
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    if (r.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any default other than No, Ok included, makes Yes the button Enter presses.
        box.setDefaultButton(r.defaultAnswer == MessageAnswer::No ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

}  // namespace

MessageAnswer ShowMessage(const QString& text, const QString& caption, MessageIcon icon,
                          MessageButtons buttons, MessageAnswer defaultAnswer)
{
    const MessageRequest request{text, caption, icon, buttons, defaultAnswer};
    if (Responder())
        return Responder()(request);
    if (HasRealDisplay())
        return ShowDialog(request);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
    // With nobody to ask, a question counts as declined and a plain message as acknowledged.
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

MessageResponder SetMessageResponder(MessageResponder responder)
{
    MessageResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

}  // namespace window_seam
