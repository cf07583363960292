/*
 * Checks how the main service asks a question in a message box and hands the answer back through a
 * future. A call from the GUI thread runs the box at once, while a call from another thread
 * returns first and the box follows when the GUI thread processes its events. While one request is
 * open a second gets an invalid future. Most tests install a scripted runner that answers without
 * a window; one lets the real box appear and presses its button.
 */
#include "app/workspace/main_service_fixture.h"
#include "support/app/message_box_closer.h"
#include "support/app/scripted_prompt_runner.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <boost/thread/barrier.hpp>

#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::ElementsAre;

using MainMessageBoxTest = MainServiceFixture;

// Asked in the operator's language, as a worker asks.
MessageBoxRequest overwriteRequest()
{
    MessageBoxRequest request;
    request.title = QCoreApplication::translate("vemo::kairon::pilot_deck::MapHandlerService", "Upload Map").toStdString();
    request.text = QCoreApplication::translate("QObject", "Do you wish to clear the existing map data?").toStdString();
    return request;
}

TEST_F(MainMessageBoxTest, two_threads_asking_at_once_get_one_box_and_one_future)
{
    ScriptedPromptRunner::Scope prompts;
    prompts->answerBox(QMessageBox::Yes);
    // Creates the service on the GUI thread before the askers start: main() builds it on first use
    // without a lock, so two threads could otherwise both try.
    main();
    boost::barrier start(2);
    boost::shared_future<int> futures[2];
    std::thread askers[2];
    for (int i = 0; i < 2; ++i) {
        askers[i] = std::thread([&, i] {
            // The barrier lets neither thread ask before the other is ready, which brings the two
            // requests as close together as possible.
            start.wait();
            futures[i] = main().popUpMessageBox(overwriteRequest());
        });
    }
    for (std::thread& asker : askers) asker.join();
    // Unequal means exactly one is valid; which thread wins is left open.
    ASSERT_NE(futures[0].valid(), futures[1].valid());
    const boost::shared_future<int>& answer = futures[0].valid() ? futures[0] : futures[1];
    // Waits by processing events, because the box needs this thread: blocking on the future here
    // would keep the answer from being given.
    ASSERT_TRUE(processUntil([&] { return answer.is_ready(); }));
    EXPECT_EQ(answer.get(), QMessageBox::Yes);
    EXPECT_THAT(prompts->journal(), ElementsAre("box Upload Map: Do you wish to clear the existing map data?"));
}

// An empty text falls back to the default "Yes" or "No". The last row shows that the text of a
// hidden button is ignored: "Overwrite" is set, but no Yes button appears.
TEST_F(MainMessageBoxTest, buttons_get_their_own_or_the_translated_default_text)
{
    ScriptedPromptRunner::Scope prompts;
    struct Case {
        bool showYes;
        std::string yesText;
        bool showNo;
        std::string noText;
        QMessageBox::StandardButtons buttons;
        std::map<QMessageBox::StandardButton, QString> texts;
    };
    const Case cases[] = {
        {true, "", true, "", QMessageBox::Yes | QMessageBox::No, {{QMessageBox::Yes, "Yes"}, {QMessageBox::No, "No"}}},
        {true, "Overwrite", true, "Keep", QMessageBox::Yes | QMessageBox::No,
         {{QMessageBox::Yes, "Overwrite"}, {QMessageBox::No, "Keep"}}},
        {false, "Overwrite", true, "", QMessageBox::No, {{QMessageBox::No, "No"}}},
    };
    for (const Case& row : cases) {
        MessageBoxRequest request = overwriteRequest();
        request.showYes = row.showYes;
        request.yesText = row.yesText;
        request.showNo = row.showNo;
        request.noText = row.noText;
        prompts->answerBox(QMessageBox::No);
        // On the GUI thread the box runs inside the call.
        const boost::shared_future<int> answer = main().popUpMessageBox(request);
        ASSERT_TRUE(answer.is_ready());
        EXPECT_EQ(answer.get(), QMessageBox::No);
        const MessageBoxPrompt& shown = prompts->boxes().back();
        EXPECT_EQ(shown.icon, QMessageBox::Information);
        EXPECT_EQ(shown.buttons, row.buttons);
        EXPECT_EQ(shown.buttonTexts, row.texts);
    }
}

TEST_F(MainMessageBoxTest, the_real_box_shows_plain_text_and_reports_the_pressed_button)
{
    MessageBoxRequest request = overwriteRequest();
    // The tags must come out as typed; a box that read the text as rich text would turn them into
    // bold type.
    request.text = "<b>Overwrite</b> the map?";
    {
        // Lives in its own block so that it is gone before the closer that presses Yes is made.
        MessageBoxCloser closer(QMessageBox::No);
        const boost::shared_future<int> answer = main().popUpMessageBox(request);
        ASSERT_TRUE(answer.is_ready());
        EXPECT_EQ(answer.get(), QMessageBox::No);
        EXPECT_THAT(closer.boxes, ElementsAre("Upload Map: <b>Overwrite</b> the map?"));
    }
    // Answered: the next request is taken again.
    MessageBoxCloser yes(QMessageBox::Yes);
    EXPECT_EQ(main().popUpMessageBox(request).get(), QMessageBox::Yes);
}

// A runner that fails to show the box.
class FailingRunner : public ScriptedPromptRunner {
public:
    QMessageBox::StandardButton askMessageBox(const MessageBoxPrompt&) override
    {
        // Thrown while the box is being run; the service has to catch it and store it in the
        // future, since the caller expects no exception from popUpMessageBox itself.
        throw std::runtime_error("no screen");
    }
};

TEST_F(MainMessageBoxTest, a_box_that_cannot_be_shown_fails_its_future_and_frees_the_next_request)
{
    const boost::shared_ptr<PromptRunner> previous = PromptRunner::install(boost::make_shared<FailingRunner>());
    const boost::shared_future<int> failed = main().popUpMessageBox(overwriteRequest());
    // Put back before the first assertion, because a failed ASSERT leaves the test and the failing
    // runner would stay installed for later tests.
    PromptRunner::install(previous);
    ASSERT_TRUE(failed.is_ready());
    EXPECT_THROW(failed.get(), std::runtime_error);
    ScriptedPromptRunner::Scope prompts;
    prompts->answerBox(QMessageBox::Yes);
    // The failed box must not count as still open, or this request would get an invalid future and
    // get() would throw.
    EXPECT_EQ(main().popUpMessageBox(overwriteRequest()).get(), QMessageBox::Yes);
}

TEST_F(MainMessageBoxTest, a_service_gone_before_the_answer_breaks_the_promise)
{
    ScriptedPromptRunner::Scope prompts;
    main();
    boost::shared_future<int> answer;
    std::thread asker([&] { answer = main().popUpMessageBox(overwriteRequest()); });
    // Joining processes no events, so the request is still waiting for the GUI thread when the
    // service is destroyed below.
    asker.join();
    ASSERT_TRUE(answer.valid());
    main_.reset();
    // Gives a leftover request its chance to run: the empty journal at the end shows that no box
    // opened.
    QCoreApplication::processEvents();
    ASSERT_TRUE(answer.is_ready());
    EXPECT_TRUE(answer.has_exception());
    EXPECT_THROW(answer.get(), boost::broken_promise);
    EXPECT_TRUE(prompts->journal().empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
