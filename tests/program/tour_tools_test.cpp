// The tour of the measuring tool: it measures between two points picked on the
// map, and its fields read the points picked and the distance and heading
// between them. Pictures: e2e_tour_measure.png.
#include "program/tour_fixture.h"

#include <gtest/gtest.h>

#include <QMap>

#include <cmath>
#include <iostream>

namespace vemo::kairon::pilot_deck::test {
namespace {

using namespace std::chrono_literals;

const QStringList measureFields = {"StartX", "StartY", "EndX", "EndY", "Distance", "Theta"};

class TourTools : public TourFixture {
protected:
    // The measuring form's fields by their names, as the program shows them now.
    QMap<QString, QString> measured() const
    {
        QMap<QString, QString> texts;
        for (const ShownWidget& widget : program.widgets().shown().value_or(QVector<ShownWidget>()))
            if (widget.window == mainWindowTitle && measureFields.contains(widget.accessibleName))
                texts[widget.accessibleName] = widget.text;
        return texts;
    }
};

double number(const QString& text)
{
    bool read = false;
    const double value = text.toDouble(&read);
    return read ? value : std::nan("");
}

TEST_F(TourTools, MeasuresBetweenTwoPointsPickedOnTheMap)
{
    ASSERT_NO_FATAL_FAILURE(pressRobotButton("Diagnosis", 0));
    QMap<QString, QString> shown;
    waitUntil([&] { return (shown = measured()).size() == measureFields.size(); });
    ASSERT_EQ(shown.size(), measureFields.size()) << shoot("measure_no_form").toStdString();
    EXPECT_EQ(shown["Distance"], "") << "a distance before measuring";
    const auto room = findRoom();
    ASSERT_TRUE(room) << shoot("measure_no_room").toStdString();
    const auto pick = program.widgets().find([](const ShownWidget& widget) {
        return widget.objectName == "btnPickStartAndEndPoint";
    });
    ASSERT_TRUE(pick) << shoot("measure_no_pick_button").toStdString();
    click(pick->geometry.center());
    click(room->toScreen(-3, -2));
    click(room->toScreen(1, 1));
    waitUntil([&] { return !(shown = measured())["Theta"].isEmpty(); });
    shoot("measure");
    ASSERT_FALSE(shown["Theta"].isEmpty()) << "nothing measured";

    // The points picked, as near as a pixel of the view and the room's walls found on it tell.
    const double near = 0.15 + 3 * room->metresPerPixel();
    EXPECT_NEAR(number(shown["StartX"]), -3, near);
    EXPECT_NEAR(number(shown["StartY"]), -2, near);
    EXPECT_NEAR(number(shown["EndX"]), 1, near);
    EXPECT_NEAR(number(shown["EndY"]), 1, near);
    // The distance and heading between the points the fields show, to the six digits shown.
    const double dx = number(shown["EndX"]) - number(shown["StartX"]);
    const double dy = number(shown["EndY"]) - number(shown["StartY"]);
    const double distance = std::hypot(dx, dy);
    const double theta = std::atan2(dy, dx);
    std::cout << "measure: Distance reads \"" << shown["Distance"].toStdString() << "\", expected " << distance
              << " (5.00 between the points picked); Theta reads \"" << shown["Theta"].toStdString() << "\", expected "
              << theta << " (36.87 degrees)\n";
    EXPECT_NEAR(number(shown["Distance"]), distance, 1e-5 * distance);
    EXPECT_NEAR(number(shown["Theta"]), theta, 1e-5);
    EXPECT_NEAR(number(shown["Distance"]), 5, 2 * near);
    EXPECT_NEAR(number(shown["Theta"]) * 180 / M_PI, 36.87, 3);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
