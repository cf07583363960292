#include "form_fixture.h"

#include "support/app/screenshot.h"
#include "support/app/scripted_prompt_runner.h"
#include "support/temp_folder.h"
#include "views/nrvn_map_editor_map_view.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// The live editor on the realistic map, pictured while the main window's
// robot is retried and after it went, with a map file loaded: the view shows
// the map and the edited robot, but no laser mark of a robot it does not hear.
class LiveRobotScreenshot : public ::testing::Test, public FormFixture {
protected:
    LiveRobotScreenshot() : FormFixture(2000) {}

    void tick()
    {
        QTimerEvent event(form->liveTimerId());
        QCoreApplication::sendEvent(form.get(), &event);
    }
    // Pixels of the laser marks' pure red in what the canvas shows.
    int laserPixels()
    {
        const QImage shown = form->ui().nrvnMapView->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) count += shown.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return count;
    }
    void openAt1024()
    {
        form->resize(1024, 700);
        ASSERT_EQ(form->open(*live, true), 0);
        tick();
        ASSERT_GT(laserPixels(), 100) << "the answering robot's scan is drawn";
    }
    // Answers the load's layer question.
    ScriptedPromptRunner::Scope runner;
};

TEST_F(LiveRobotScreenshot, a_retried_robot_s_scan_is_not_drawn_and_its_download_is_off)
{
    const ProgramStyleSheet look;
    openAt1024();
    live->setStatusKnown(false);
    tick();
    EXPECT_EQ(laserPixels(), 0);
    EXPECT_FALSE(form->ui().btnDownloadFromKairon->isEnabled());
    EXPECT_FALSE(saveScreenshot(*form, "map_editor_robot_retried").empty());
}

TEST_F(LiveRobotScreenshot, no_robot_draws_no_scan_over_a_loaded_file)
{
    const ProgramStyleSheet look;
    const pilotdeck::test::TempFolder folder;
    const QString file = QString::fromStdString(folder.file("rooms.krmap"));
    openAt1024();
    ASSERT_TRUE(form->writeMapTextFile(file));
    controller->setConnected(false);
    shell.selectRobot(nullptr, nullptr);
    QString error;
    ASSERT_TRUE(form->readMapTextFile(file, error)) << error.toStdString();
    tick();
    EXPECT_EQ(laserPixels(), 0);
    EXPECT_FALSE(form->ui().btnUploadToKairon->isEnabled());
    EXPECT_FALSE(saveScreenshot(*form, "map_editor_no_robot_loaded_file").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
