#include "scripted_messages.h"

ScriptedMessages::ScriptedMessages()
{
    previous_ = platform::SetMessageResponder([this](const platform::MessageRequest& r) {
        asked_.push_back(r);
        if (!answers_.empty()) {
            auto a = answers_.front();
            answers_.pop_front();
            return a;
        }
        return r.buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::No
                                                            : platform::MessageAnswer::Ok;
    });
}

ScriptedMessages::~ScriptedMessages()
{
    platform::SetMessageResponder(std::move(previous_));
}
