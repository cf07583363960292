// The main service over the stub main-window shell, in a fresh context with an
// in-memory settings store, built on demand so a test can store a language
// first. GUI thread.
#pragma once

#include "context/application_context.h"
#include "support/app/fake_config_manager.h"
#include "support/app/stub_main_window_shell.h"
#include "workspace/pilot_deck_main_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace vemo::kairon::pilot_deck::test {

inline const std::string mainServiceLog = "vemo.kairon.pilot_deck.PilotDeckMainService";

class MainServiceFixture : public testing::Test {
protected:
    MainServiceFixture() { context->addService(config); }
    ~MainServiceFixture() override
    {
        main_.reset();
        context->removeAllServices();
    }

    PilotDeckMainService& main()
    {
        if (!main_) main_ = PilotDeckMainService::create(shell, context);
        return *main_;
    }

    // Runs the GUI thread's events until done holds; false past the deadline.
    static bool processUntil(const std::function<bool()>& done,
                             std::chrono::milliseconds deadline = std::chrono::seconds(5))
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > deadline.count()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    StubMainWindowShell shell;
    boost::shared_ptr<context::ApplicationContext> context = boost::make_shared<context::ApplicationContext>();
    boost::shared_ptr<FakeConfigManager> config = boost::make_shared<FakeConfigManager>();
    boost::shared_ptr<PilotDeckMainService> main_;
};

} // namespace vemo::kairon::pilot_deck::test
