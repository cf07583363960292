/*
 * Exercises a dependency slot that holds a service by its base type and hands it out as the wanted
 * interface. Binding a service, clearing it with null and refusing one that lacks the interface
 * are each followed by a look at what the slot still holds.
 */
#include "context/service_dependency.h"

#include "sdk/context/fake_service.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vemo::context::test {
namespace {

// Derives from no test interface, so the cast to IAlpha has to fail.
struct OnlyGamma : BaseService<OnlyGamma> {
    bool onStart() override { return true; }
    bool onStop() override { return true; }
};

TEST(ServiceDependency, binds_casts_and_unbinds)
{
    ServiceDependency<IAlpha> dependency("Alpha Source", true);
    EXPECT_EQ(dependency.getName(), "Alpha Source");
    EXPECT_TRUE(dependency.isOptional());
    EXPECT_EQ(dependency.getServiceType(), std::type_index(typeid(IAlpha)));
    EXPECT_EQ(dependency.get(), nullptr);

    auto service = FakeService::create();
    dependency.setService(service);
    EXPECT_EQ(dependency.getService(), service);
    // IAlpha is a second base of the fake, so its address can differ from the object's own;
    // static_cast applies the same adjustment.
    EXPECT_EQ(dependency.get(), static_cast<IAlpha*>(service.get()));

    dependency.setService(nullptr);
    EXPECT_FALSE(dependency.getService());
    EXPECT_EQ(dependency.get(), nullptr);
}

TEST(ServiceDependency, wrong_service_is_refused_and_the_binding_kept)
{
    ServiceDependency<IAlpha> dependency("Alpha Source", false);
    auto right = FakeService::create();
    dependency.setService(right);
    try {
        dependency.setService(boost::make_shared<OnlyGamma>());
        FAIL() << "a service without the interface was bound";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Service instance cannot be casted to vemo::context::test::IAlpha for Alpha Source");
    }
    // The refusal has to come before the old binding is replaced.
    EXPECT_EQ(dependency.getService(), right);
}

} // namespace
} // namespace vemo::context::test
