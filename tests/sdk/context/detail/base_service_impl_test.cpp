/*
 * Checks the start and stop cycle of a single service without a registry. A transition runs a
 * hook, and its result decides whether the new status is kept or the previous one restored; a
 * thrown exception restores it too and then goes on to the caller. Log lines are compared under a
 * source built from type and id. Provided interfaces and dependencies can be declared only while
 * the service is stopped, and they keep their order.
 */
#include "context/detail/base_service_impl.h"

#include "sdk/context/fake_service.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vemo::context::test {
namespace {

using Texts = std::vector<std::string>;

TEST(BaseService, start_and_stop_run_hooks_once_and_log_each_transition)
{
    LogCapture capture;
    auto service = FakeService::create("main");
    EXPECT_EQ(service->getServiceType(), fakeServiceType);
    EXPECT_EQ(service->getStatus(), ServiceStatus::Stopped);
    // Stopping a service that is already stopped succeeds without running the hook or logging, and
    // so does a second start. That is why six calls leave one start, one stop and four log lines.
    EXPECT_TRUE(service->stop());
    EXPECT_TRUE(service->start());
    EXPECT_TRUE(service->start());
    EXPECT_EQ(service->getStatus(), ServiceStatus::Started);
    EXPECT_TRUE(service->stop());
    EXPECT_TRUE(service->stop());
    EXPECT_EQ(service->starts, 1);
    EXPECT_EQ(service->stops, 1);
    EXPECT_EQ(capture.textsFrom(fakeServiceType + "#main"),
              (Texts{"Starting up service...", "Successfully start service", "Shuting down service...",
                     "Successfully stopped service"}));
}

TEST(BaseService, hook_returning_false_restores_the_previous_status)
{
    LogCapture capture;
    auto service = FakeService::create("refusing");
    service->startHook = [] { return false; };
    EXPECT_FALSE(service->start());
    EXPECT_EQ(service->getStatus(), ServiceStatus::Stopped);
    service->startHook = [] { return true; };
    EXPECT_TRUE(service->start());
    // The counter covers attempts, so the refused start and the successful one add up to 2.
    EXPECT_EQ(service->starts, 2);

    service->stopHook = [] { return false; };
    EXPECT_FALSE(service->stop());
    EXPECT_EQ(service->getStatus(), ServiceStatus::Started);
    auto records = capture.records();
    Texts errors;
    for (const auto& record : records) {
        // Filtering by source and level leaves out the progress lines, so just the two failures
        // remain, in the order they occurred.
        if (record->logSource == fakeServiceType + "#refusing" && record->logLevel == system::util::LOG_LEVEL_ERROR) {
            errors.push_back(record->stringOfLog);
        }
    }
    EXPECT_EQ(errors, (Texts{"Failed to start service", "Failed to stop service"}));
}

TEST(BaseService, throwing_hook_passes_the_exception_and_leaves_a_usable_state)
{
    LogCapture capture;
    auto service = FakeService::create("thrower");
    service->startHook = []() -> bool { throw std::runtime_error("no disk"); };
    EXPECT_THROW(service->start(), std::runtime_error);
    EXPECT_EQ(service->getStatus(), ServiceStatus::Stopped);
    service->startHook = [] { return true; };
    EXPECT_TRUE(service->start());

    // An int has no what(), so the log can say only "unknown exception", but the value must still
    // reach the caller with its type intact.
    service->stopHook = []() -> bool { throw 42; };
    EXPECT_THROW(service->stop(), int);
    EXPECT_EQ(service->getStatus(), ServiceStatus::Started);
    service->stopHook = [] { return true; };
    // The failed stop left the service Started, so a further stop has to run the hook again and
    // can succeed.
    EXPECT_TRUE(service->stop());

    Texts texts = capture.textsFrom(fakeServiceType + "#thrower");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Failed to start service: no disk"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Failed to stop service: unknown exception"), texts.end());
}

TEST(BaseService, service_id_decides_the_log_source)
{
    struct Case {
        std::string id;
        std::string source;
    };
    // An id that already begins with the service type is used as the source unchanged. Other ids
    // are appended to the type after "#", so "main" becomes type#main and an empty id leaves a
    // bare "#" at the end.
    const Case cases[] = {
        {fakeServiceType + "#2", fakeServiceType + "#2"},
        {fakeServiceType, fakeServiceType},
        {"main", fakeServiceType + "#main"},
        {"", fakeServiceType + "#"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        auto service = FakeService::create();
        service->setServiceId(c.id);
        EXPECT_EQ(service->getServiceId(), c.id);
        service->start();
        // A successful start writes two lines, and the capture is new for each case, so lines of
        // earlier cases cannot add to the count.
        EXPECT_EQ(capture.textsFrom(c.source).size(), 2u) << c.id;
    }
}

TEST(BaseService, declarations_are_refused_once_started)
{
    auto service = FakeService::create("late");
    service->provides(typeid(IAlpha));
    service->start();
    try {
        service->provides(typeid(IBeta));
        // Reached only if no exception came. The try block is used instead of EXPECT_THROW because
        // the message is checked as well.
        FAIL() << "addProvide accepted a started service";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Provides can only be modifed at stopped status");
    }
    try {
        service->needs<IBeta>("beta");
        FAIL() << "addDepend accepted a started service";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Depends can only be modifed at stopped status");
    }
    // The refused calls must leave nothing behind: the interface declared before the start stays
    // the only entry.
    EXPECT_EQ(service->getProvides().size(), 1u);
    EXPECT_TRUE(service->getDependencies().empty());
}

TEST(BaseService, declared_lists_keep_their_order)
{
    auto service = FakeService::create();
    service->provides(typeid(IBeta)).provides(typeid(IAlpha));
    auto& first = service->needs<IAlpha>("first");
    auto& second = service->needs<IBeta>("second", true);
    EXPECT_EQ(service->getProvides(), (std::vector<std::type_index>{typeid(IBeta), typeid(IAlpha)}));
    ASSERT_EQ(service->getDependencies().size(), 2u);
    // Comparing addresses shows that needs returns the listed object itself and that declaring the
    // second dependency did not move the first.
    EXPECT_EQ(service->getDependencies()[0], &first);
    EXPECT_EQ(service->getDependencies()[1], &second);
}

} // namespace
} // namespace vemo::context::test
