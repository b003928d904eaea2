/*
 * Drives RelateFileType through a table of cases, each giving the tag passed in, the scripted
 * answer to its question and the result the callback returns, and records every flag the callback
 * receives and every message shown. A Yes to tag 1 calls back with 1 and a Yes to tag 2 with 0, a
 * No stops after the question, and tag 3 shows and calls nothing. In every case that shows
 * anything, the first message is the question and any second one reports the callback's result.
 */
#include "dialogs/relate.h"
#include "scripted_messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The settings dialog's buttons: a question, the work, a message.
TEST(RelateFileType, AsksThenRegistersOrRemovesAndSays)
{
    struct Case {
        int tag;
        window_seam::MessageAnswer answer;
        // What the callback returns: a failure's text replaces the done message, and a note is
        // appended to it after a newline.
        KFileResult result;
        // Flags passed to the callback, in order; empty when it must not be called at all.
        std::vector<int> calls;
        std::vector<QString> texts;
    };
    const QString failure = "データファイルとの関連付けを行えませんでした。\nupdate-mime-database";
    const std::vector<Case> cases{
        {1,
         window_seam::MessageAnswer::Yes,
         KFileResult::Ok(),
         {1},
         {"データファイルとの関連付けを行いますか？", "データファイルとの関連付けを行いました。"}},
        {2,
         window_seam::MessageAnswer::Yes,
         KFileResult::Ok(),
         {0},
         {"データファイルとの関連付けの解除を行いますか？", "データファイルとの関連付けの解除を行いました。"}},
        {1, window_seam::MessageAnswer::No, KFileResult::Ok(), {}, {"データファイルとの関連付けを行いますか？"}},
        {2, window_seam::MessageAnswer::No, KFileResult::Ok(), {}, {"データファイルとの関連付けの解除を行いますか？"}},
        {1,
         window_seam::MessageAnswer::Yes,
         KFileResult::Fail(failure),
         {1},
         {"データファイルとの関連付けを行いますか？", failure}},
        {3, window_seam::MessageAnswer::Yes, KFileResult::Ok(), {}, {}},
        // Done, with what still does not work said after it.
        {1,
         window_seam::MessageAnswer::Yes,
         KFileResult::OkWithNote("xdg-open"),
         {1},
         {"データファイルとの関連付けを行いますか？", "データファイルとの関連付けを行いました。\nxdg-open"}},
    };
    // Each case gets a fresh ScriptedMessages, so Asked() holds only that case's messages, and
    // every question is answered with c.answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ScriptedMessages messages;
        messages.Answer(c.answer);
        std::vector<int> calls;
        // The callback stands in for the registration work and logs the on/off flag it is given.
        RelateFileType(c.tag, [&](int on) {
            calls.push_back(on);
            return c.result;
        });
        EXPECT_EQ(calls, c.calls);
        // ASSERT rather than EXPECT, so the indexing below never runs past the messages shown.
        ASSERT_EQ(messages.Asked().size(), c.texts.size());
        for (size_t i = 0; i < c.texts.size(); ++i) {
            const window_seam::MessageRequest& asked = messages.Asked()[i];
            EXPECT_EQ(asked.text, c.texts[i]);
            // Only index 0 is the question; later messages are reports with the caption Tovik, a
            // warning icon and an OK button, even on success.
            const bool question = i == 0;
            EXPECT_EQ(asked.caption, question ? "Pelto" : "Tovik");
            EXPECT_EQ(asked.icon, question ? window_seam::MessageIcon::Question : window_seam::MessageIcon::Warning);
            EXPECT_EQ(asked.buttons, question ? window_seam::MessageButtons::YesNo : window_seam::MessageButtons::Ok);
        }
    }
}

}  // namespace
