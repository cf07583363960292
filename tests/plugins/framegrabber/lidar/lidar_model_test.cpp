// Model names and motor-control kinds from the model byte.
#include "framegrabber/lidar/lidar_model.h"

#include <gtest/gtest.h>

namespace {

using vemo::kairon::pilot_deck::LidarModel;

// Checks a table of model bytes against the name and motor-control kind derived from each. The
// upper four bits choose family and generation and the lower four the revision: 0x8F gives B, 8 -
// 5 = 3 and 15, so "B3R15 (143)". The rows sit on the family borders, where a wrong limit would
// show.
struct ModelCase {
    const char* label;
    uint8_t model;
    const char* name;
    int kind;
};

TEST(LidarModel, name_and_motor_kind_follow_the_model_byte)
{
    const ModelCase cases[] = {
        {"zero is the first model of family A", 0x00, "A1R1 (0)", LidarModel::powerControl},
        {"family A", 0x18, "A1R8 (24)", LidarModel::powerControl},
        {"last of family A", 0x5F, "A5R15 (95)", LidarModel::powerControl},
        {"first of family B", 0x60, "B1R0 (96)", LidarModel::speedControl},
        {"family B", 0x61, "B1R1 (97)", LidarModel::speedControl},
        {"last of family B", 0x8F, "B3R15 (143)", LidarModel::speedControl},
        {"family C", 0x91, "C1R1 (145)", LidarModel::speedControl},
        {"top byte", 0xFF, "C7R15 (255)", LidarModel::speedControl},
    };
    for (const ModelCase& c : cases) {
        EXPECT_EQ(LidarModel::name(c.model).toStdString(), c.name) << c.label;
        EXPECT_EQ(LidarModel::motorKind(c.model), c.kind) << c.label;
    }
    // The family is read from the finished name, not from the model byte.
    EXPECT_TRUE(LidarModel::isFamily("C1R1 (145)", LidarModel::familyC));
    EXPECT_FALSE(LidarModel::isFamily("B1R1 (97)", LidarModel::familyC));
}

} // namespace
