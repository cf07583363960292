/*
 * Checks the service registry through fake services whose hooks can succeed, refuse or throw. A
 * test declares what a service provides and needs, registers it, then starts, stops or removes it
 * through the registry and looks at status, bindings and return values. Two side channels show
 * what happened in between: a journal shared by the fakes records the order of starts and stops,
 * and a log capture holds the registry's messages. Refused calls are expected to leave the
 * registered services as they were.
 */
#include "context/application_context.h"

#include "sdk/context/fake_service.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vemo::context::test {
namespace {

using Texts = std::vector<std::string>;
using ServicePtr = IContext::ServicePtr;
const std::string kSource = "vemo.context.ApplicationContext";

bool contains(const Texts& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Turns the outcome of a call into text, so that one EXPECT_EQ covers both a missing exception and
// a wrong message. Exceptions not derived from std::runtime_error pass through and fail the test.
template <class F>
std::string runtimeErrorOf(F&& call)
{
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

class ApplicationContextTest : public ::testing::Test {
protected:
    boost::shared_ptr<FakeService> add(const std::string& id)
    {
        auto service = FakeService::create(id, journal);
        context->addService(service);
        return service;
    }

    // Members are destroyed in reverse order, so the context goes first, while the log capture and
    // the journal still exist for anything its shutdown reports.
    Journal journal = std::make_shared<std::vector<std::string>>();
    LogCapture capture;
    boost::shared_ptr<ApplicationContext> context = boost::make_shared<ApplicationContext>();
};

TEST_F(ApplicationContextTest, services_without_id_are_numbered_and_freed_numbers_reused)
{
    auto first = add("");
    auto second = add("");
    auto third = add("");
    EXPECT_EQ(first->getServiceId(), fakeServiceType + "#0");
    EXPECT_EQ(second->getServiceId(), fakeServiceType + "#1");
    EXPECT_EQ(third->getServiceId(), fakeServiceType + "#2");
    context->removeService(second);
    // Numbers 0 and 2 are still taken, so the new service fills the gap at 1 instead of continuing
    // with 3.
    EXPECT_EQ(add("")->getServiceId(), fakeServiceType + "#1");
    EXPECT_EQ(context->findServiceById(fakeServiceType + "#2"), third);
    EXPECT_TRUE(contains(capture.textsFrom(kSource),
                         "Adding service " + fakeServiceType + "#0 of type " + fakeServiceType + "..."));
}

TEST_F(ApplicationContextTest, adding_an_id_twice_is_refused)
{
    auto service = add("one");
    // Adding the same object again and adding another object with the same id end in the same
    // exception; the log tells them apart.
    EXPECT_EQ(runtimeErrorOf([&] { context->addService(service); }), "duplicate service id");
    EXPECT_EQ(runtimeErrorOf([&] { context->addService(FakeService::create("one")); }), "duplicate service id");
    EXPECT_EQ(context->getAllServices().size(), 1u);
    Texts texts = capture.textsFrom(kSource);
    // The "already registered" line is due once, for the repeated object, while the id duplication
    // line is due for both refusals.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Service already registered"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Service id duplication"), 2);
}

TEST_F(ApplicationContextTest, lookup_by_interface_finds_the_first_declared_provider)
{
    auto plain = add("plain");
    auto first = FakeService::create("first");
    first->provides(typeid(IAlpha));
    auto second = FakeService::create("second");
    second->provides(typeid(IAlpha)).provides(typeid(IBeta));
    context->addService(first);
    context->addService(second);

    EXPECT_FALSE(context->findServiceByType(typeid(INobody)));
    // Lookup goes by declared interfaces: the concrete class is not found, though three registered
    // objects have it.
    EXPECT_FALSE(context->findServiceByType(typeid(FakeService)));
    EXPECT_EQ(context->findServiceByType(typeid(IAlpha)), first);
    EXPECT_EQ(context->findServiceByType(typeid(IBeta)), second);
    // Results follow registration order, which is also what makes the first provider win in single
    // lookups and when dependencies are bound.
    EXPECT_EQ(context->findServicesOfType(typeid(IAlpha)), (std::vector<ServicePtr>{first, second}));
    EXPECT_TRUE(context->findServicesOfType(typeid(INobody)).empty());
    EXPECT_EQ(context->getAllServices(), (std::vector<ServicePtr>{plain, first, second}));

    auto user = FakeService::create("user");
    auto& alpha = user->needs<IAlpha>("alpha");
    context->addService(user);
    EXPECT_TRUE(context->startService(user));
    // The reference returned by needs refers to the dependency held by the service, so the binding
    // made during the start is visible through it.
    EXPECT_EQ(alpha.getService(), first);

    context->removeService(first);
    // Removing the first provider promotes the next one in registration order.
    EXPECT_EQ(context->findServiceByType(typeid(IAlpha)), second);
}

TEST_F(ApplicationContextTest, start_all_starts_dependencies_first_and_stop_all_reverses)
{
    auto top = FakeService::create("top", journal);
    top->needs<IAlpha>("alpha");
    auto middle = FakeService::create("middle", journal);
    middle->provides(typeid(IAlpha));
    middle->needs<IBeta>("beta");
    auto bottom = FakeService::create("bottom", journal);
    bottom->provides(typeid(IBeta));
    // Registered in the reverse of the order they must start in, so the journal can match only if
    // the order comes from the dependencies.
    for (auto& service : {top, middle, bottom}) {
        context->addService(service);
    }

    EXPECT_TRUE(context->startAllServices());
    context->stopAllServices();
    EXPECT_EQ(*journal, (Texts{"start " + fakeServiceType + "#bottom", "start " + fakeServiceType + "#middle",
                               "start " + fakeServiceType + "#top", "stop " + fakeServiceType + "#top",
                               "stop " + fakeServiceType + "#middle", "stop " + fakeServiceType + "#bottom"}));
    // Stopping also clears the binding, so a stopped service does not hold on to its provider.
    EXPECT_FALSE(top->getDependencies()[0]->getService());
}

TEST_F(ApplicationContextTest, missing_required_dependency_starts_nothing)
{
    auto independent = add("independent");
    auto needy = FakeService::create("needy");
    needy->needs<INobody>("Nobody Service");
    context->addService(needy);

    EXPECT_FALSE(context->startAllServices());
    // The service without dependencies stays down as well: resolution has to succeed for the whole
    // set before the first hook runs.
    EXPECT_EQ(independent->starts + needy->starts, 0);
    EXPECT_TRUE(contains(capture.textsFrom(kSource),
                         "Cannot resolve dependency of type vemo.context.test.INobody for service needy's "
                         "dependency 'Nobody Service'"));
    // Starting the service alone reports the same problem through the return value, not through an
    // exception.
    EXPECT_FALSE(context->startService(needy));
}

TEST_F(ApplicationContextTest, missing_optional_dependency_is_left_unbound)
{
    auto relaxed = FakeService::create("relaxed");
    // The second argument marks the dependency as optional, so a missing provider neither blocks
    // the start nor gets bound.
    auto& optional = relaxed->needs<INobody>("Nobody Service", true);
    context->addService(relaxed);
    EXPECT_TRUE(context->startAllServices());
    EXPECT_EQ(relaxed->getStatus(), ServiceStatus::Started);
    EXPECT_FALSE(optional.getService());
}

TEST_F(ApplicationContextTest, dependency_loop_is_reported_and_nothing_started)
{
    auto a = FakeService::create("a");
    a->provides(typeid(IAlpha));
    a->needs<IBeta>("beta link");
    auto b = FakeService::create("b");
    b->provides(typeid(IBeta));
    // An optional link closes the loop here and still counts, because the provider for it is
    // registered.
    b->needs<IAlpha>("alpha link", true);
    auto loner = FakeService::create("loner");
    for (auto& service : {a, b, loner}) {
        context->addService(service);
    }

    EXPECT_FALSE(context->startAllServices());
    // Even the service outside the loop is not started, as with a missing dependency.
    EXPECT_EQ(a->starts + b->starts + loner->starts, 0);
    Texts texts = capture.textsFrom(kSource);
    auto report = std::find(texts.begin(), texts.end(), "service dependencies form a loop:");
    ASSERT_NE(report, texts.end());
    // Comparing up to the end of the log also proves that nothing follows the report and that the
    // uninvolved service is not listed. The blank after the required link stands where the
    // optional one prints its marker.
    EXPECT_EQ(Texts(report, texts.end()),
              (Texts{"service dependencies form a loop:", "  a (" + fakeServiceType + ")",
                     "    -> beta link: vemo::context::test::IBeta ", "  b (" + fakeServiceType + ")",
                     "    -> alpha link: vemo::context::test::IAlpha (optional)"}));
}

TEST_F(ApplicationContextTest, starting_one_service_of_a_loop_fails_instead_of_recursing)
{
    auto a = FakeService::create("a");
    a->provides(typeid(IAlpha));
    a->needs<IBeta>("beta");
    auto b = FakeService::create("b");
    b->provides(typeid(IBeta));
    b->needs<IAlpha>("alpha");
    context->addService(a);
    context->addService(b);

    // One start goes by pointer and one by id, from both ends of the loop. Both must come back
    // with false instead of following the links forever.
    EXPECT_FALSE(context->startService(a));
    EXPECT_FALSE(context->startService("b"));
    EXPECT_EQ(a->starts + b->starts, 0);
    EXPECT_TRUE(contains(capture.textsFrom(kSource), "service dependencies form a loop:"));

    // Started behind the registry's back, the loop must not trap the stop either.
    a->start();
    b->start();
    EXPECT_FALSE(context->stopService(a));
    EXPECT_EQ(a->getStatus(), ServiceStatus::Started);
    // Both are stopped directly, since the registry refuses to, so neither is running when the
    // fixture destroys the context.
    a->stop();
    b->stop();
}

TEST_F(ApplicationContextTest, stopping_a_service_stops_its_dependants_first)
{
    auto provider = FakeService::create("provider", journal);
    provider->provides(typeid(IAlpha));
    auto user = FakeService::create("user", journal);
    user->needs<IAlpha>("alpha");
    context->addService(provider);
    context->addService(user);
    // Starting the user pulls in its provider; stopping the provider below takes the user down
    // first, which gives the mirrored journal.
    ASSERT_TRUE(context->startService("user"));

    EXPECT_TRUE(context->stopService("provider"));
    EXPECT_EQ(*journal, (Texts{"start " + fakeServiceType + "#provider", "start " + fakeServiceType + "#user",
                               "stop " + fakeServiceType + "#user", "stop " + fakeServiceType + "#provider"}));

    ASSERT_TRUE(context->startService(user));
    user->stopHook = [] { return false; };
    EXPECT_FALSE(context->stopService(provider));
    // A dependant that refuses to stop keeps its provider running, so no started service loses
    // what it depends on.
    EXPECT_EQ(provider->getStatus(), ServiceStatus::Started);
    EXPECT_TRUE(contains(capture.textsFrom(kSource), "Failed to stop service user depends on stoping service provider"));
}

TEST_F(ApplicationContextTest, a_stopped_service_is_bound_again_on_its_next_start)
{
    auto first = FakeService::create("first");
    first->provides(typeid(IAlpha));
    auto user = FakeService::create("user");
    auto& alpha = user->needs<IAlpha>("alpha");
    context->addService(first);
    context->addService(user);
    ASSERT_TRUE(context->startService(user));
    ASSERT_TRUE(context->stopService(user));
    EXPECT_FALSE(alpha.getService());

    auto second = FakeService::create("second");
    second->provides(typeid(IAlpha));
    // The replacement is registered while the user is stopped. The next start has to resolve the
    // interface afresh, as the provider used before is gone by then.
    context->addService(second);
    context->removeService(first);
    ASSERT_TRUE(context->startService(user));
    EXPECT_EQ(alpha.getService(), second);
}

TEST_F(ApplicationContextTest, removing_a_running_service_stops_it_and_its_dependants)
{
    auto provider = FakeService::create("provider");
    provider->provides(typeid(IAlpha));
    auto user = FakeService::create("user");
    user->needs<IAlpha>("alpha");
    context->addService(provider);
    context->addService(user);
    ASSERT_TRUE(context->startAllServices());

    context->removeService(provider);
    EXPECT_EQ(user->getStatus(), ServiceStatus::Stopped);
    EXPECT_EQ(provider->getStatus(), ServiceStatus::Stopped);
    // The dependant is stopped but stays registered; removal takes out just the service that was
    // named.
    EXPECT_EQ(context->getAllServices(), (std::vector<ServicePtr>{user}));
    EXPECT_TRUE(contains(capture.textsFrom(kSource), "Removing service provider of type " + fakeServiceType + "..."));
}

TEST_F(ApplicationContextTest, removing_a_service_still_in_use_is_refused)
{
    auto provider = FakeService::create("provider");
    provider->provides(typeid(IAlpha));
    auto user = FakeService::create("user");
    user->needs<IAlpha>("alpha");
    context->addService(provider);
    context->addService(user);
    ASSERT_TRUE(context->startAllServices());
    // Stopping the provider directly bypasses the registry, so the user keeps running on a stopped
    // provider. This is the state in which removal must be refused.
    ASSERT_TRUE(provider->stop());

    EXPECT_EQ(runtimeErrorOf([&] { context->removeService(provider); }), "service in use");
    EXPECT_EQ(context->findServiceById("provider"), provider);
    EXPECT_TRUE(contains(capture.textsFrom(kSource), "Service user of type " + fakeServiceType +
                                                         " is still depends on service provider of type " + fakeServiceType));

    provider->startHook = [] { return true; };
    user->stopHook = [] { return false; };
    // With the provider running again, removal tries to stop it, which needs the user to stop
    // first. The user's hook refuses, so the error differs from the one above, and the provider
    // stays registered again.
    ASSERT_TRUE(provider->start());
    EXPECT_EQ(runtimeErrorOf([&] { context->removeService(provider); }), "failed to stop service");
    EXPECT_EQ(context->findServiceById("provider"), provider);
}

TEST_F(ApplicationContextTest, unknown_services_and_ids_are_refused_with_the_registry_unchanged)
{
    auto stranger = FakeService::create("stranger");
    // Pairs a call with the exception text for the caller and the more detailed line for the log.
    struct Case {
        std::function<void()> call;
        std::string error;
        std::string warning;
    };
    const Case cases[] = {
        {[&] { context->startService(stranger); }, "service not register",
         "Service stranger of type " + fakeServiceType + " hasn't registered yet"},
        {[&] { context->stopService(stranger); }, "service not register",
         "Service stranger of type " + fakeServiceType + " hasn't registered yet"},
        {[&] { context->startService("ghost"); }, "service not found", "Service ghost not found"},
        {[&] { context->stopService("ghost"); }, "service not register", "Service ghost hasn't registered yet"},
        {[&] { context->removeService(stranger); }, "service not found",
         "Service stranger of type " + fakeServiceType + " is not registered"},
        {[&] { context->stopServicesOfType(typeid(INobody)); }, "service not register",
         "No service of type vemo.context.test.INobody"},
    };
    for (const Case& c : cases) {
        // The expected warning is added to a failure because it names the case that broke.
        EXPECT_EQ(runtimeErrorOf(c.call), c.error) << c.warning;
        EXPECT_TRUE(contains(capture.textsFrom(kSource), c.warning)) << c.warning;
    }
    EXPECT_TRUE(context->getAllServices().empty());
    // Starting a type nobody provides succeeds with nothing to do, whereas stopping such a type is
    // an error in the table above.
    EXPECT_TRUE(context->startServicesOfType(typeid(INobody)));
    // std::invalid_argument is a logic_error, which runtimeErrorOf would not catch, so it is
    // checked on its own.
    EXPECT_THROW(context->addService(nullptr), std::invalid_argument);
}

TEST_F(ApplicationContextTest, start_and_stop_of_a_type_cover_every_provider)
{
    auto first = FakeService::create("first");
    first->provides(typeid(IAlpha));
    auto second = FakeService::create("second");
    second->provides(typeid(IAlpha));
    auto other = add("other");
    context->addService(first);
    context->addService(second);

    EXPECT_TRUE(context->startServicesOfType(typeid(IAlpha)));
    EXPECT_EQ(first->getStatus(), ServiceStatus::Started);
    EXPECT_EQ(second->getStatus(), ServiceStatus::Started);
    EXPECT_EQ(other->getStatus(), ServiceStatus::Stopped);
    first->stopHook = [] { return false; };
    // The first provider refuses to stop, yet the second must still be stopped: one refusal does
    // not end the pass over the type.
    context->stopServicesOfType(typeid(IAlpha));
    EXPECT_EQ(first->getStatus(), ServiceStatus::Started);
    EXPECT_EQ(second->getStatus(), ServiceStatus::Stopped);
}

TEST_F(ApplicationContextTest, remove_all_stops_and_empties_the_registry)
{
    auto provider = FakeService::create("provider");
    provider->provides(typeid(IAlpha));
    auto user = FakeService::create("user");
    user->needs<IAlpha>("alpha");
    // The user is registered ahead of its provider, so neither starting nor emptying the registry
    // can rely on registration order.
    context->addService(user);
    context->addService(provider);
    ASSERT_TRUE(context->startAllServices());

    context->removeAllServices();
    EXPECT_TRUE(context->getAllServices().empty());
    EXPECT_EQ(user->getStatus(), ServiceStatus::Stopped);
    EXPECT_EQ(provider->getStatus(), ServiceStatus::Stopped);
    EXPECT_FALSE(context->findServiceByType(typeid(IAlpha)));
}

TEST_F(ApplicationContextTest, throwing_hook_passes_out_and_the_registry_stays_usable)
{
    auto provider = FakeService::create("provider");
    provider->provides(typeid(IAlpha));
    provider->startHook = []() -> bool { throw std::runtime_error("broken"); };
    auto user = FakeService::create("user");
    user->needs<IAlpha>("alpha");
    context->addService(provider);
    context->addService(user);

    // The exception reaches the caller with its own text instead of becoming a false return value.
    EXPECT_EQ(runtimeErrorOf([&] { context->startAllServices(); }), "broken");
    EXPECT_EQ(provider->getStatus(), ServiceStatus::Stopped);
    provider->startHook = [] { return true; };
    // A second start works only if the failed one left no lock held and no service stuck halfway.
    EXPECT_TRUE(context->startAllServices());
}

TEST_F(ApplicationContextTest, destroying_the_registry_stops_services_even_when_a_stop_hook_throws)
{
    auto thrower = FakeService::create("thrower");
    thrower->provides(typeid(IAlpha));
    thrower->stopHook = []() -> bool { throw std::runtime_error("stuck"); };
    auto plain = add("plain");
    context->addService(thrower);
    ASSERT_TRUE(context->startAllServices());

    // Dropping the fixture's pointer runs the destructor inside the test. The services outlive it
    // through the local pointers, so their status can still be read.
    EXPECT_NO_THROW(context.reset());
    EXPECT_EQ(plain->getStatus(), ServiceStatus::Stopped);
    // A stop hook that throws leaves its service Started, but must not keep the destructor from
    // stopping the others.
    EXPECT_EQ(thrower->getStatus(), ServiceStatus::Started);
}

TEST_F(ApplicationContextTest, hook_calling_the_registry_is_refused_instead_of_deadlocking)
{
    auto service = add("reentrant");
    // A raw pointer is captured because a shared one, stored in a hook of a registered service,
    // would make the registry and the service keep each other alive.
    ApplicationContext* registry = context.get();
    service->startHook = [registry] { return !registry->getAllServices().empty(); };
    // The refusal is thrown by the call inside the hook and passes out through startService. The
    // service falls back to Stopped, and the registry can be queried again afterwards.
    EXPECT_THROW(context->startService(service), std::logic_error);
    EXPECT_EQ(service->getStatus(), ServiceStatus::Stopped);
    EXPECT_EQ(context->getAllServices().size(), 1u);
}

TEST(GetApplicationContext, returns_one_instance_per_process)
{
    EXPECT_EQ(getApplicationContext(), getApplicationContext());
    // Two null pointers would also compare equal, so the instance is checked to exist.
    EXPECT_TRUE(getApplicationContext());
}

} // namespace
} // namespace vemo::context::test
