#include "widgets/prompt_runner.h"

#include "support/app/message_box_closer.h"
#include "support/app/scripted_prompt_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using ::testing::ElementsAre;

TEST(PromptRunner, the_installed_runner_answers_until_it_ends)
{
    {
        test::ScriptedPromptRunner::Installed runner;
        runner->answerNext(QMessageBox::No);
        EXPECT_EQ(PromptRunner::current().messageBox({QMessageBox::Question, nullptr, "Ask", "Sure?",
                                                      QMessageBox::Yes | QMessageBox::No}),
                  QMessageBox::No);
        showCriticalMessage(nullptr, "Error", "broken");
        EXPECT_THAT(runner->boxes(), ElementsAre("Ask: Sure?", "Error: broken"));
        EXPECT_EQ(runner->asked()[1].icon, QMessageBox::Critical);
    }
    // The Qt runner again: a real box, closed by the closer.
    test::MessageBoxCloser closer;
    showCriticalMessage(nullptr, "Error", "<b>plain</b>");
    EXPECT_THAT(closer.boxes, ElementsAre("Error: <b>plain</b>"));
}

} // namespace
} // namespace vemo::kairon::pilot_deck
