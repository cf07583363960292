// The tour of the diagnosis and log tools: the measuring tool measures between
// two points picked on the map, the audit log shows the robot's records, the
// peer log streams the robot's lines and the sensor map shows the robot's
// eyeshot grid. Pictures: e2e_tour_measure*.png, e2e_tour_audit_log.png, ...
#include "program/tour_fixture.h"

#include <gtest/gtest.h>

#include <QVector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

// The panels' fields and tables, dark against their panel.
const QRgb fieldGround = qRgb(24, 24, 24);


class TourTools : public TourFixture {
protected:
    // The measuring form's six value fields, top to bottom, on the screen.
    QVector<QRect> measureFields() const
    {
        const QRect panel(mainWindow.geometry.topRight() - QPoint(300, 0), QSize(300, mainWindow.geometry.height() / 2));
        QVector<QRect> fields;
        for (const QRect& field : patchesNear(grabScreen(panel), fieldGround, 1, 1000))
            fields.append(field.translated(panel.topLeft()).adjusted(4, 4, -4, -4));
        return fields;
    }
};

TEST_F(TourTools, MeasuresBetweenTwoPointsPickedOnTheMap)
{
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Diagnosis", 0));
    QVector<QRect> fields;
    waitUntil([&] { return (fields = measureFields()).size() == 6; });
    ASSERT_EQ(fields.size(), 6) << shoot("measure_no_form").toStdString();
    const QRect distance = fields[4];
    EXPECT_EQ(textPixels(grabScreen(distance)), 0) << "a distance before measuring";
    const auto room = findRoom();
    ASSERT_TRUE(room) << shoot("measure_no_room").toStdString();
    // Pick Start and End stands above the start's fields.
    click(fields[0].center() + QPoint(-19, -55));
    click(room->toScreen(-3, -2));
    click(room->toScreen(1, 1));
    const QImage shown = waitForPicture(distance, [](const QImage& picture) { return textPixels(picture) > 20; });
    shoot("measure");
    EXPECT_GT(textPixels(shown), 20) << "no distance measured";
    EXPECT_GT(textPixels(grabScreen(fields[5])), 20) << "no heading measured";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
