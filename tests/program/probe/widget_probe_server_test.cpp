// The widget probe's server and the test's side of it in one process: the
// server on the GUI thread, the asking on a thread of its own, as the tour
// asks from its process. The input a request follows reaches the widgets
// inside the server's handling of that request, where the program takes
// window-system input.
#include "program/probe/widget_probe_server.h"

#include "program/desktop.h"
#include "program/program_widgets.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

const QString askedTitle = "Asked";

// The label's text in the answer; "no answer" without one.
std::string stateIn(const std::optional<QVector<ShownWidget>>& shown)
{
    if (!shown) return "no answer";
    for (const ShownWidget& widget : *shown)
        if (widget.objectName == "state") return widget.text.toStdString();
    return "no state";
}

bool showsAsked(const std::optional<QVector<ShownWidget>>& shown)
{
    return shown && std::any_of(shown->begin(), shown->end(),
                                [](const ShownWidget& widget) { return widget.window == askedTitle; });
}

// Input whose handling runs a loop of its own a while, as a wait for a reply does.
void setStateOverALoop(QLabel& state)
{
    state.setText("started");
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    state.setText("done");
}

class WidgetProbeServerTest : public ::testing::Test {
protected:
    WidgetProbeServerTest()
    {
        window_.setWindowTitle("Probed");
        state_->setObjectName("state");
        window_.show();
    }

    // Runs the asking on a thread of its own while this thread's event loop serves it.
    void ask(const std::function<void(ProgramWidgets&)>& asking, std::chrono::milliseconds answerDeadline = 15s)
    {
        QEventLoop serving;
        std::thread asker([&] {
            ProgramWidgets widgets(path_, answerDeadline);
            asking(widgets);
            QMetaObject::invokeMethod(&serving, &QEventLoop::quit, Qt::QueuedConnection);
        });
        serving.exec();
        asker.join();
    }

    // The input the next request follows; from the asking's thread.
    void input(std::function<void()> event)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(event));
    }

    // The state's text after the input, as the next request shows it.
    std::string stateAfter(const ProgramWidgets& widgets, const QString& text)
    {
        input([this, text] { state_->setText(text); });
        return stateIn(widgets.shown());
    }

    QLabel& state() { return *state_; }

private:
    void handleInput()
    {
        for (;;) {
            std::function<void()> event;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (pending_.empty()) break;
                event = std::move(pending_.front());
                pending_.pop_front();
            }
            event();
        }
        QGuiApplication::sync();
    }

    pilotdeck::test::TempFolder folder_;
    const QString path_ = QString::fromStdString(folder_.file("probe"));
    std::mutex mutex_;
    std::deque<std::function<void()>> pending_;
    QWidget window_;
    QLabel* state_ = new QLabel("idle", &window_);
    WidgetProbeServer server_{path_, nullptr, [this] { handleInput(); }};
};

// Opens a modal window or a menu titled askedTitle and stays in its loop till it closes.
struct Opener {
    const char* what;
    std::function<void(QWidget& parent)> open;
};

const Opener openers[] = {
    {"modal dialog",
     [](QWidget& parent) {
         QDialog dialog(&parent);
         dialog.setWindowTitle(askedTitle);
         dialog.exec();
     }},
    {"menu",
     [](QWidget& parent) {
         QMenu menu(&parent);
         menu.setWindowTitle(askedTitle);
         menu.addAction("Edit");
         menu.exec(parent.mapToGlobal(QPoint(10, 10)));
     }},
};

TEST_F(WidgetProbeServerTest, AnswersTheInputThatOpensAWindowOnceAndEveryLaterRequestAfterItsOwnInput)
{
    for (const Opener& opener : openers) {
        QWidget* parent = state().window();
        ask([&](ProgramWidgets& widgets) {
            input([&] { opener.open(*parent); });
            // A scoped trace holds on its own thread only: the messages name the opener.
            EXPECT_TRUE(showsAsked(widgets.shown())) << opener.what << ": the answer came before it showed";
            // The window stays, and a later request waits for its own input's whole handling.
            input([&] { setStateOverALoop(state()); });
            EXPECT_EQ(stateIn(widgets.shown()), "done") << opener.what;
            input([] { QApplication::activePopupWidget() ? QApplication::activePopupWidget()->close()
                                                         : QApplication::activeModalWidget()->close(); });
            EXPECT_FALSE(showsAsked(widgets.shown())) << opener.what << " stays";
            // The request that opened it got its one answer: none is left for this one.
            EXPECT_EQ(stateAfter(widgets, "after " + QString(opener.what)), "after " + std::string(opener.what));
        });
    }
}

TEST_F(WidgetProbeServerTest, ARequestUnansweredByTheDeadlineLeavesNoLateAnswerForTheNext)
{
    std::atomic<bool> resume{false};
    std::atomic<bool> back{false};
    ask([&](ProgramWidgets& widgets) {
        input([&] {
            state().setText("hung");
            QEventLoop loop;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, &loop, [&] {
                if (resume) loop.quit();
            });
            look.start(10);
            loop.exec();
            state().setText("back");
            back = true;
        });
        EXPECT_EQ(stateIn(widgets.shown()), "no answer");
        resume = true;
        ASSERT_TRUE(waitUntil([&] { return bool(back); }));
        EXPECT_EQ(stateAfter(widgets, "after"), "after");
    }, 2s);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
