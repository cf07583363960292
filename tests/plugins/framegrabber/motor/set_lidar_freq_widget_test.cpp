// The motor power widget offscreen, with a scripted lidar: limits and start
// text, typed speeds, the untouched field, the slider while not scanning and
// hiding when scanning ends.
#include "framegrabber/motor/set_lidar_freq_widget.h"

#include "../panel/scripted_lidar.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using pilotdeck::test::ScriptedLidar;
using testing::ElementsAre;
using vemo::kairon::pilot_deck::ILidar;
using vemo::kairon::pilot_deck::SetLidarFreqWidget;

// Works the motor speed widget against a scripted lidar whose journal shows which speeds were
// sent. The fixture's lidar starts out scanning, with its limits in turns per minute, while the
// slider and the field work in whole turns per second. Slider and field follow each other; a speed
// is sent only when it lies within the limits and the lidar is scanning at that moment.
class SetLidarFreqWidgetTest : public testing::Test {
protected:
    SetLidarFreqWidgetTest()
    {
        lidar->status = ILidar::statusScanning;
        lidar->minMotorSpeed = 480;
        lidar->maxMotorSpeed = 900;
        lidar->defaultMotorSpeed = 600;
    }

    // setText emits no editingFinished, so the slot is called by hand, as Enter would.
    void type(SetLidarFreqWidget& widget, const QString& text)
    {
        widget.speedField()->setText(text);
        widget.onFreqEditFinished_();
    }

    boost::shared_ptr<ScriptedLidar> lidar = boost::make_shared<ScriptedLidar>();
};

TEST_F(SetLidarFreqWidgetTest, limits_and_start_value_are_in_hz)
{
    SetLidarFreqWidget widget(nullptr, lidar);
    // Divided by 60: 480 gives 8, 900 gives 15 and the default 600 gives 10.
    EXPECT_EQ(widget.slider()->minimum(), 8);
    EXPECT_EQ(widget.slider()->maximum(), 15);
    EXPECT_EQ(widget.slider()->value(), 10);
    EXPECT_EQ(widget.speedField()->text(), "10.0Hz");
    // Masked, because the alignment may carry a vertical flag as well.
    EXPECT_EQ(widget.speedField()->alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(SetLidarFreqWidgetTest, typed_speeds_apply_within_the_limits_only)
{
    SetLidarFreqWidget widget(nullptr, lidar);
    // Enter on the untouched field reads its leading 10: nothing changes.
    widget.onFreqEditFinished_();
    EXPECT_TRUE(lidar->journal.empty());
    EXPECT_EQ(widget.speedField()->text(), "10.0Hz");

    type(widget, "12");
    EXPECT_EQ(widget.slider()->value(), 12);
    type(widget, "99");
    EXPECT_EQ(widget.speedField()->text(), "12") << "out of range: the slider's value comes back";
    type(widget, "fast");
    EXPECT_EQ(widget.speedField()->text(), "12") << "no number: the slider's value comes back";
    // Both limits are allowed themselves. The journal below has 12 x 60 = 720, then 480 and 900,
    // and nothing for "99" or "fast".
    type(widget, "8");
    type(widget, "15");
    EXPECT_THAT(lidar->journal, ElementsAre("setMotorSpeed 720", "setMotorSpeed 480", "setMotorSpeed 900"));
}

TEST_F(SetLidarFreqWidgetTest, the_slider_sends_speeds_only_while_scanning)
{
    lidar->status = ILidar::statusScanStopped;
    SetLidarFreqWidget widget(nullptr, lidar);
    widget.slider()->setValue(13);
    EXPECT_EQ(widget.speedField()->text(), "13");
    EXPECT_TRUE(lidar->journal.empty());
    // Changed under the living widget, so the status at the time of the move has to decide. The 13
    // chosen before is not sent afterwards: the journal holds 14 x 60 = 840 alone.
    lidar->status = ILidar::statusScanning;
    widget.slider()->setValue(14);
    EXPECT_THAT(lidar->journal, ElementsAre("setMotorSpeed 840"));
}

TEST_F(SetLidarFreqWidgetTest, the_end_of_scanning_hides_it_and_resets_the_slider)
{
    // Never shown: the gauge window needs a real platform.
    QWidget entry;
    // Owned by `entry`, which deletes it at the end of the test.
    auto* widget = new SetLidarFreqWidget(&entry, lidar);
    widget->slider()->setValue(14);
    QSignalSpy refreshed(widget, &SetLidarFreqWidget::refreshTreeLayout);
    // The same status told again must leave the widget as it is; the queue is run first, so a
    // wrong hiding would have happened.
    lidar->setStatus(ILidar::statusScanning);
    QApplication::processEvents();
    EXPECT_TRUE(widget->isVisibleTo(&entry)) << "still scanning";
    lidar->setStatus(ILidar::statusScanStopped);
    QApplication::processEvents();
    EXPECT_FALSE(widget->isVisibleTo(&entry));
    // Back from 14 to the default, 600 / 60, ready for the next scan.
    EXPECT_EQ(widget->slider()->value(), 10);
    EXPECT_EQ(refreshed.count(), 1);
}

} // namespace
