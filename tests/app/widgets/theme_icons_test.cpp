// Every image the icon table gives the host is compiled into the program's
// resources at its size, and is a drawing of its own.
#include "support/app/icon_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

TEST(ThemeIcons, every_table_icon_is_a_resource_of_its_own_drawing)
{
    const auto rows = test::rowsOwnedBy(test::readIconTable(QStringLiteral(PILOTDECK_ICON_TABLE)), {"host"});
    ASSERT_GT(rows.size(), 50u) << PILOTDECK_ICON_TABLE;
    const auto faults = test::iconFaults(rows, [](const test::IconRow& row) {
        EXPECT_TRUE(row.name.startsWith(":/NrvnPilotDeck/res/")) << row.name.toStdString();
        return QImage(row.name);
    });
    EXPECT_THAT(faults, testing::IsEmpty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
