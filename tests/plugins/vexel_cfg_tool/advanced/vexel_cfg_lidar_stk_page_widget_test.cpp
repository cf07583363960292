// The LIDAR page on its own: pose and settings widgets, the aperture table and
// its editing panel, loaded from and saved to kairon documents.
#include "vexel_cfg_tool/advanced/vexel_cfg_lidar_stk_page_widget.h"

#include "support/json_text.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::parseJson;

class VexelCfgLidarStkPageWidgetTest : public ::testing::Test {
protected:
    bool load(const std::string& text) { return page.loadConfig(config::Kairon, parseJson(text), nullptr); }
    Json::Value save(Json::Value document = Json::Value(Json::objectValue))
    {
        EXPECT_TRUE(page.saveConfig(config::Kairon, document, nullptr));
        return document;
    }
    QString cell(int row, int col) const { return page.apertureTable().item(row, col)->text(); }
    double radians(int row, int col) const
    {
        return page.apertureTable().item(row, col)->data(Qt::UserRole).toDouble();
    }
    void select(int row) { page.apertureTable().selectRow(row); }
    // "Add" shown, "OK" and "Delete" hidden.
    bool panelReset() const
    {
        return !page.addButton().isHidden() && page.modifyButton().isHidden() && page.deleteButton().isHidden() &&
               page.selectedApertureRow() == -1 && page.startEdit().text() == "0";
    }

    VexelCfgLidarStkPageWidget page{nullptr};
};

TEST_F(VexelCfgLidarStkPageWidgetTest, apertures_load_as_radians_shown_in_degrees)
{
    // No aperture: an empty table, and none written back.
    EXPECT_TRUE(load(R"({"lidar": {"hibernate_time": 30}})"));
    EXPECT_EQ(page.apertureTable().rowCount(), 0);
    EXPECT_FALSE(save().isMember("lidar") && save()["lidar"].isMember("aperture"));
    EXPECT_EQ(save()["lidar"]["hibernate_time"].asInt(), 30);

    EXPECT_TRUE(load(R"({"lidar": {"aperture": [{"size": 1.0}, {}, {"start": 1.5707963267948966, "size": "90 deg"}]}})"));
    ASSERT_EQ(page.apertureTable().rowCount(), 3);
    EXPECT_DOUBLE_EQ(radians(0, 0), -0.5);
    EXPECT_DOUBLE_EQ(radians(0, 1), 1.0);
    EXPECT_EQ(cell(1, 0), QString("-180") + QChar(0xB0));
    EXPECT_EQ(cell(1, 1), QString("360") + QChar(0xB0));
    EXPECT_EQ(cell(2, 0), QString("90") + QChar(0xB0));
    EXPECT_TRUE(panelReset());

    // The base target reads nothing.
    EXPECT_TRUE(page.loadConfig(config::Base, parseJson(R"({"lidar": {"aperture": 5}})"), nullptr));
    EXPECT_EQ(page.apertureTable().rowCount(), 3);
    Json::Value base = parseJson(R"({"lidar": {"aperture": 5}})");
    EXPECT_TRUE(page.saveConfig(config::Base, base, nullptr));
    EXPECT_EQ(base, parseJson(R"({"lidar": {"aperture": 5}})"));
}

TEST_F(VexelCfgLidarStkPageWidgetTest, the_panel_adds_modifies_and_deletes_rows)
{
    ASSERT_TRUE(load(R"({"lidar": {"aperture": [{"start": -1.0, "size": 2.0}]}})"));
    select(0);
    EXPECT_EQ(page.selectedApertureRow(), 0);
    EXPECT_EQ(page.startEdit().text(), "-1");
    EXPECT_EQ(page.sizeEdit().text(), "2");
    EXPECT_TRUE(page.addButton().isHidden());
    EXPECT_FALSE(page.modifyButton().isHidden());

    // A start that is no number is stored as 0.
    page.startEdit().setText("left");
    page.modifyButton().click();
    EXPECT_DOUBLE_EQ(radians(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(radians(0, 1), 2.0);
    EXPECT_TRUE(panelReset());

    page.startEdit().setText("0.5");
    page.sizeEdit().setText("1.25");
    page.addButton().click();
    ASSERT_EQ(page.apertureTable().rowCount(), 2);
    const Json::Value two = save();
    EXPECT_EQ(two["lidar"]["aperture"], parseJson(R"([{"start": 0.0, "size": 2.0}, {"start": 0.5, "size": 1.25}])"));
    for (const Json::Value& range : two["lidar"]["aperture"])
        EXPECT_EQ(range.getMemberNames(), (std::vector<std::string>{"size", "start"}));

    // Deleting every row removes the key instead of writing an empty list.
    for (int i = 0; i < 2; ++i) {
        select(0);
        page.deleteButton().click();
    }
    EXPECT_EQ(page.apertureTable().rowCount(), 0);
    const Json::Value none = save(parseJson(R"({"lidar": {"aperture": [1], "hibernate_time": 3}})"));
    EXPECT_FALSE(none["lidar"].isMember("aperture"));
    // The panel's buttons do nothing without a selected row.
    page.deleteButton().click();
    page.modifyButton().click();
    EXPECT_EQ(page.apertureTable().rowCount(), 0);
}

// Mended: an aperture the table could not show was removed or cut at save.
TEST_F(VexelCfgLidarStkPageWidgetTest, an_unread_aperture_is_written_back_while_the_table_is_untouched)
{
    const struct {
        const char* name;
        const char* document;
        bool loaded;
        int rows;
    } rows[] = {
        {"a width with its direction", R"({"lidar": {"aperture": 270, "aperture_direction": 0}})", false, 0},
        {"a list failing part-way", R"({"lidar": {"aperture": [{"size": 1.0}, {"size": [2]}, {"size": 3.0}]}})",
         true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(load(row.document), row.loaded);
        EXPECT_EQ(page.apertureTable().rowCount(), row.rows);
        const Json::Value stored = parseJson(row.document)["lidar"]["aperture"];
        EXPECT_EQ(save()["lidar"]["aperture"], stored);
        // Once the user edits the table, the table is what is saved.
        page.addButton().click();
        EXPECT_EQ(save()["lidar"]["aperture"].size(), static_cast<Json::ArrayIndex>(row.rows + 1));
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck
