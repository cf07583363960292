/*
 * Checks which layers are chosen for the default floor. A selector, when it has keys, decides
 * alone, and a layer must match every one of them; with an empty selector the map's "default"
 * value is compared with each layer's "order", and without that value all layers stay. Layers are
 * named by index, so a result reads as a string of digits in map order.
 */
#include "robot_platforms/objects/default_floor_layers.h"

#include "robot_platforms/objects/unknown_map_layer.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::robot_platforms::objects {
namespace {

// Layers named by their index, each with the given metadata.
CompositeMap mapOf(const std::vector<core::Metadata>& layers)
{
    CompositeMap map;
    for (size_t i = 0; i < layers.size(); ++i) {
        auto layer = boost::make_shared<UnknownMapLayer>();
        layer->metadata() = layers[i];
        // The name is itself a metadata key, so it has to be set after the table is assigned or it
        // would be overwritten.
        layer->setName(std::to_string(i));
        map.maps().push_back(layer);
    }
    return map;
}

std::string names(const std::vector<boost::shared_ptr<MapLayer>>& layers)
{
    std::string text;
    for (const auto& layer : layers) text += layer->getName();
    return text;
}

TEST(DefaultFloorLayersTest, selection_table)
{
    // Layer 2 has no keys and layer 3 an empty "order", which an empty default treats alike. A
    // selector is stricter: asking for an empty "building" keeps nothing, since a missing key is
    // not an empty one.
    const std::vector<core::Metadata> layers = {
        {{"order", "0"}, {"floor", "1"}},
        {{"order", "1"}, {"floor", "2"}},
        {},
        {{"order", ""}, {"floor", "2"}, {"usage", "explore"}},
        {{"order", "1"}, {"floor", "2"}, {"usage", "explore"}},
    };
    struct Case {
        const char* name;
        const char* defaultOrder;  // nullptr: no "default"
        core::Metadata selector;
        const char* kept;
    } cases[] = {
        {"no default, no selector: every layer", nullptr, {}, "01234"},
        {"default 1", "1", {}, "14"},
        {"empty default: layers without order or with an empty one", "", {}, "23"},
        {"default that no layer has", "7", {}, ""},
        {"selector wins over default", "0", {{"floor", "2"}}, "134"},
        {"every selector key must match", nullptr, {{"floor", "2"}, {"usage", "explore"}}, "34"},
        {"missing key excludes", nullptr, {{"building", ""}}, ""},
    };
    for (const Case& c : cases) {
        CompositeMap map = mapOf(layers);
        // A null pointer leaves the key out, while an empty text sets it, and the two give
        // different results: "01234" against "23".
        if (c.defaultOrder) map.metadata()["default"] = c.defaultOrder;
        EXPECT_EQ(names(selectDefaultFloorLayers(c.selector, map)), c.kept) << c.name;
    }
}

TEST(DefaultFloorLayersTest, selected_layers_are_the_maps_own)
{
    CompositeMap map = mapOf({{{"order", "0"}}});
    map.metadata()["default"] = "0";
    const auto kept = selectDefaultFloorLayers({}, map);
    ASSERT_EQ(kept.size(), 1u);
    // Compares pointers, so a copy with equal content would fail.
    EXPECT_EQ(kept[0], map.maps()[0]);
}

} // namespace
} // namespace vemo::robot_platforms::objects
