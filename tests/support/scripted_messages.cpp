/*
 * Installs a responder that records each message request and returns queued answers first, then a
 * default; the destructor puts back the responder that was installed before.
 */
#include "scripted_messages.h"

ScriptedMessages::ScriptedMessages()
{
    previous_ = window_seam::SetMessageResponder([this](const window_seam::MessageRequest& r) {
        asked_.push_back(r);
        if (!answers_.empty()) {
            auto a = answers_.front();
            answers_.pop_front();
            return a;
        }
        return r.buttons == window_seam::MessageButtons::YesNo ? window_seam::MessageAnswer::No
                                                            : window_seam::MessageAnswer::Ok;
    });
}

ScriptedMessages::~ScriptedMessages()
{
    window_seam::SetMessageResponder(std::move(previous_));
}
