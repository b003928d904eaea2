#pragma once
// Answers the program's open and save dialogs and input boxes in tests, in
// order, and records what was asked.

#include "window_seam/file_dialogs.h"
#include "window_seam/input_box.h"

#include <deque>
#include <optional>
#include <utility>
#include <vector>

template <typename Request, typename Responder, Responder (*Install)(Responder)>
class ScriptedAnswers {
public:
    ScriptedAnswers()
    {
        previous_ = Install([this](const Request& r) {
            asked.push_back(r);
            std::optional<QString> answer;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            return answer;
        });
    }
    ~ScriptedAnswers() { Install(std::move(previous_)); }
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // The answers in order; nothing (or running out) cancels.
    std::deque<std::optional<QString>> answers;
    std::vector<Request> asked;

private:
    Responder previous_;
};

using ScriptedFileDialogs =
    ScriptedAnswers<window_seam::FileDialogRequest, window_seam::FileDialogResponder, &window_seam::SetFileDialogResponder>;
using ScriptedInput = ScriptedAnswers<window_seam::InputRequest, window_seam::InputResponder, &window_seam::SetInputResponder>;
