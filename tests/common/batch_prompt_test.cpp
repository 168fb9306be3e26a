/*
 * Runs one BatchPrompt through a series of messages and questions and compares the text it wrote.
 * A warning or an error sets a failure flag that TakeFailure returns and clears, so the order of
 * the calls matters.
 */
#include "common/batch_prompt.h"

#include <gtest/gtest.h>
#include <sstream>

namespace common {
namespace {

using Icon = Prompt::Icon;

TEST(BatchPrompt, WritesALineForEachMessageAnswersYesAndCancelsTheFileDialogs)
{
    std::ostringstream err;
    BatchPrompt prompt(err);
    prompt.Tell(Icon::Information, "Markora", "Stream 1: 1 of 11 frames repaired (4)", "why");
    EXPECT_FALSE(prompt.TakeFailure()) << "a notice is no failure";
    EXPECT_TRUE(prompt.Ask("Markora", "Segment stream no. 1?"));
    prompt.Tell(Icon::Warning, "Gait cycles", "No complete gait cycle", "");
    EXPECT_TRUE(prompt.TakeFailure());
    EXPECT_FALSE(prompt.TakeFailure()) << "taken once";
    prompt.Tell(Icon::Error, "Analyser", "Cannot write", "out.csv");
    EXPECT_TRUE(prompt.TakeFailure());
    // The caption is written in lower case, and the detail follows in brackets only if there is
    // one. A question is logged with its answer.
    EXPECT_EQ(err.str(), "markora: Stream 1: 1 of 11 frames repaired (4) (why)\n"
                         "markora: Segment stream no. 1? Yes\n"
                         "gait cycles: No complete gait cycle\n"
                         "analyser: Cannot write (out.csv)\n");

    // Comes after the text comparison, so whatever these calls write is not checked.
    EXPECT_EQ(prompt.AskOrCancel("Markora", "Save labels?"), Prompt::Choice::Yes);
    EXPECT_EQ(prompt.OpenFile({.filter = "AVI Files (*.avi)|*.avi||"}), std::nullopt);
    EXPECT_EQ(prompt.SaveFile({.filter = "AVI Files (*.avi)|*.avi||"}), std::nullopt);
}

} // namespace
} // namespace common
