#pragma once
// Message boxes go through here, so that tests and the command-line tool can
// answer them without a person: a responder, when installed, receives every
// request instead of a dialog.

#include <QString>
#include <functional>

namespace window_seam {

enum class MessageIcon { Warning, Question, Error, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::Warning;
    MessageButtons buttons = MessageButtons::Ok;
    // The answer Enter gives to a question (a destructive one defaults to No).
    MessageAnswer defaultAnswer = MessageAnswer::Yes;
};

using MessageResponder = std::function<MessageAnswer(const MessageRequest&)>;

// Shows a modal message box owned by the active window. Without a responder
// and without a real display (no QApplication, or the offscreen platform) the
// message goes to standard error and the answer is Ok, or No for a question.
MessageAnswer ShowMessage(const QString& text, const QString& caption, MessageIcon icon,
                          MessageButtons buttons = MessageButtons::Ok,
                          MessageAnswer defaultAnswer = MessageAnswer::Yes);

// Installs a responder; an empty one restores the real message boxes.
// Returns the previous responder.
MessageResponder SetMessageResponder(MessageResponder responder);

}  // namespace window_seam
