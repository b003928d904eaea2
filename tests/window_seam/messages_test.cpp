/*
 * Checks that message boxes reach the scripted responder in order and get its defaults once the
 * answers run out, and that without a responder the calls still return at once.
 */
#include "window_seam/messages.h"
#include "scripted_messages.h"

#include <gtest/gtest.h>

using namespace window_seam;

TEST(Messages, ResponderAnswersAndRecords)
{
    ScriptedMessages script;
    script.Answer(MessageAnswer::Yes);
    EXPECT_EQ(ShowMessage("q?", "Pelto", MessageIcon::Question, MessageButtons::YesNo), MessageAnswer::Yes);
    // The single queued Yes was used by the first call, so this question gets the default No.
    EXPECT_EQ(ShowMessage("again?", "Pelto", MessageIcon::Question, MessageButtons::YesNo), MessageAnswer::No);
    ASSERT_EQ(script.Asked().size(), 2u);
    EXPECT_EQ(script.Asked()[0].caption, "Pelto");
    EXPECT_EQ(script.Asked()[1].text, "again?");
}

TEST(Messages, OffscreenWithoutResponderNeverBlocks)
{
    EXPECT_EQ(ShowMessage("full", "Tovik", MessageIcon::Warning), MessageAnswer::Ok);
    EXPECT_EQ(ShowMessage("sure?", "Tovik", MessageIcon::Question, MessageButtons::YesNo), MessageAnswer::No);
}
