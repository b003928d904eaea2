#pragma once
// Answers the program's message boxes in tests and records what was asked.

#include "platform/widgets/messages.h"

#include <deque>
#include <vector>

class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Answers given in order; when they run out: Ok, or No for a question.
    void Answer(platform::MessageAnswer answer) { answers_.push_back(answer); }
    const std::vector<platform::MessageRequest>& Asked() const { return asked_; }

private:
    std::deque<platform::MessageAnswer> answers_;
    std::vector<platform::MessageRequest> asked_;
    platform::MessageResponder previous_;
};
