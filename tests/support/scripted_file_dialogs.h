#pragma once
// Answers the program's open and save dialogs in tests, in order, and
// records what was asked.

#include "platform/widgets/file_dialogs.h"

#include <deque>
#include <optional>
#include <vector>

class ScriptedFileDialogs {
public:
    ScriptedFileDialogs()
    {
        previous_ = platform::SetFileDialogResponder([this](const platform::FileDialogRequest& r) {
            asked.push_back(r);
            std::optional<QString> answer;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            return answer;
        });
    }
    ~ScriptedFileDialogs() { platform::SetFileDialogResponder(std::move(previous_)); }
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // The chosen paths in order; nothing (or running out) cancels.
    std::deque<std::optional<QString>> answers;
    std::vector<platform::FileDialogRequest> asked;

private:
    platform::FileDialogResponder previous_;
};
