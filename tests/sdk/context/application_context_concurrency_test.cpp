/*
 * Exercises the registry from several threads at once. One test holds a start hook open with
 * promises and checks that a lookup on another thread waits for it. The other lets threads
 * register and start services that share one provider, then counts ids, starts and stops.
 */
#include "context/application_context.h"

#include "sdk/context/fake_service.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace vemo::context::test {
namespace {

TEST(ApplicationContextConcurrency, lookup_during_a_start_hook_returns_only_after_the_hook)
{
    ApplicationContext context;
    auto service = FakeService::create("slow");
    service->provides(typeid(IAlpha));
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> hookDone{false};
    service->startHook = [&] {
        entered.set_value();
        released.wait();
        hookDone = true;
        return true;
    };
    context.addService(service);

    auto starter = std::async(std::launch::async, [&] { return context.startService(service); });
    entered.get_future().wait();
    auto finder = std::async(std::launch::async, [&] {
        auto found = context.findServiceByType(typeid(IAlpha));
        // The flag is read after the lookup has returned, so a lookup that did not wait for the
        // blocked hook yields false here.
        return hookDone.load() && found == service;
    });
    // Gives the finder time to reach the lookup while the hook is still blocked. A finder that
    // arrives later passes too, so a slow machine cannot fail the test.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.set_value();
    EXPECT_TRUE(starter.get());
    EXPECT_TRUE(finder.get());
}

TEST(ApplicationContextConcurrency, parallel_registrations_get_unique_ids_and_a_shared_provider_starts_once)
{
    ApplicationContext context;
    auto provider = FakeService::create("provider");
    provider->provides(typeid(IAlpha));
    context.addService(provider);

    constexpr int kThreads = 4;
    constexpr int kPerThread = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                auto user = FakeService::create();
                user->needs<IAlpha>("alpha");
                context.addService(user);
                EXPECT_TRUE(context.startService(user));
                EXPECT_EQ(context.findServiceById(user->getServiceId()), user);
                EXPECT_EQ(context.findServiceByType(typeid(IAlpha)), provider);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }

    std::set<std::string> ids;
    for (const auto& service : context.getAllServices()) {
        ids.insert(service->getServiceId());
    }
    // 4 threads with 25 users each plus the provider make 101 services; a repeated id would shrink
    // the set.
    EXPECT_EQ(ids.size(), size_t(kThreads * kPerThread + 1));
    EXPECT_EQ(provider->starts, 1);
    context.removeAllServices();
    EXPECT_EQ(provider->stops, 1);
}

} // namespace
} // namespace vemo::context::test
