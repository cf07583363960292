/*
 * Checks the parts of the location provider that work without a robot, by giving it a null client:
 * its identity, start and stop, and the list of map types it offers.
 */
#include "features/location_provider/kairon_location_provider_impl.h"

#include "robot_platforms/sdk_exceptions.h"

#include <gtest/gtest.h>

namespace vemo::robot_platforms::detail {
namespace {

namespace lp = features::location_provider;

// Without a client: whatever needs none answers, anything else would crash.
TEST(KaironLocationProviderImpl, identity_and_map_types_are_answered_without_a_request)
{
    KaironLocationProviderImpl provider(nullptr);
    EXPECT_EQ(provider.getId(), "vemo.features.location_provider");
    EXPECT_EQ(provider.getDescription(), "Location provider provides robot pose and environment maps");
    EXPECT_EQ(provider.getVersion(), core::FeatureVersion{});
    EXPECT_TRUE(provider.start());
    EXPECT_TRUE(provider.stop());
    EXPECT_EQ(provider.getAvailableMapTypes(), std::vector<lp::MapType>{lp::MapType::Bitmap});
    // An unsupported map type must be rejected before the client is touched, since there is none
    // to send a request through.
    EXPECT_THROW(provider.getMap(lp::MapType::Points, core::RectangleF(), lp::MapKind::Operational),
                 InvalidArgumentsException);
}

} // namespace
} // namespace vemo::robot_platforms::detail
