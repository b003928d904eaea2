#pragma once
// Answers the program's message boxes in tests and records what was asked.

#include "window_seam/messages.h"

#include <deque>
#include <vector>

class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    // Answers given in order; when they run out: Ok, or No for a question.
    void Answer(window_seam::MessageAnswer answer) { answers_.push_back(answer); }
    const std::vector<window_seam::MessageRequest>& Asked() const { return asked_; }

private:
    std::deque<window_seam::MessageAnswer> answers_;
    std::vector<window_seam::MessageRequest> asked_;
    window_seam::MessageResponder previous_;
};
