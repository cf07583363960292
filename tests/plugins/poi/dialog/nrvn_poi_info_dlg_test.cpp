// The "POI Info" dialog offscreen, found by object names: rows by type, the
// copy back into the entry, the id check on OK, the shared group list, and
// that untouched boxes keep the stored values.
#include "poi/dialog/nrvn_poi_info_dlg.h"

#include "plugins/poi/poi_plugin_fixture.h"
#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/screenshot.h"

#include "core/metadata_json.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// An empty type leaves the "type" key out instead of storing an empty string, which is the case
// the dialog shows as "<default>". The x of 1.2345 has enough decimals that a copy back through a
// rounded box would show.
core::PoseEntry typed(const std::string& type)
{
    core::PoseEntry entry = poiEntry("p1", 1.2345, -2, "Lobby");
    if (!type.empty()) entry.metadata["type"] = type;
    return entry;
}

class PoiInfoDialogTest : public PoiPluginFixture {
protected:
    // Each call replaces the previous dialog, so references taken from field() before it no longer
    // hold. The range, -1000 to 1000 on both axes, is set before the entry: a QDoubleSpinBox on
    // its own starts at 0 to 99.99 and would clamp a y of -2 to 0.
    NrvnPoiInfoDlg& open(const core::PoseEntry& entry, bool isNew = false)
    {
        dialog_ = std::make_unique<NrvnPoiInfoDlg>(plugin_);
        dialog_->setPositionRange(QRectF(-1000, -1000, 2000, 2000));
        dialog_->setEntry(isNew, entry);
        return *dialog_;
    }
    // Both the object name and the widget type must match. QWidget as W accepts a widget of
    // whatever kind, which lets shown() serve labels and edits alike.
    template <class W>
    W& field(const char* name)
    {
        W* widget = dialog_->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    // Asks isHidden() and not isVisible(), because most tests never show the dialog and its
    // children would then all count as not visible. isHidden() is true only for a child that was
    // hidden explicitly.
    bool shown(const char* name) { return !field<QWidget>(name).isHidden(); }
    // Runs the copy step directly, without a click on btnOK, and returns the entry by value so
    // that it survives the next open().
    core::PoseEntry accepted()
    {
        dialog_->updateEntryFromWidgets();
        return dialog_->entry();
    }

    std::unique_ptr<NrvnPoiInfoDlg> dialog_;
};

TEST_F(PoiInfoDialogTest, rows_and_the_type_box_follow_the_type)
{
    struct Case {
        std::string type;
        bool typeEnabled, deviceSn, cargoId, sequence, attached;
    };
    // TAG and QUEUE lock the type box and bring their own rows; ROOM and the missing type leave it
    // editable and show none of these rows.
    for (const Case& c : {Case{"TAG", false, true, true, false, false}, Case{"QUEUE", false, false, false, true, true},
                          Case{"ROOM", true, false, false, false, false}, Case{"", true, false, false, false, false}}) {
        SCOPED_TRACE(c.type);
        open(typed(c.type));
        EXPECT_EQ(field<QComboBox>("cmbBoxType").isEnabled(), c.typeEnabled);
        EXPECT_EQ(shown("lnedtDeviceSN"), c.deviceSn);
        EXPECT_EQ(shown("lblDeviceSN"), c.deviceSn);
        EXPECT_EQ(shown("lnedtCargoID"), c.cargoId);
        EXPECT_EQ(shown("spinBoxSequence"), c.sequence);
        EXPECT_EQ(shown("sequenceLabel"), c.sequence);
        EXPECT_EQ(shown("attachedPOILineEdit"), c.attached);
        EXPECT_EQ(field<QComboBox>("cmbBoxType").currentText().toStdString(), c.type.empty() ? "<default>" : c.type);
    }
}

TEST_F(PoiInfoDialogTest, the_form_is_copied_back_by_the_rules_of_each_field)
{
    core::PoseEntry grouped = typed("ROOM");
    grouped.metadata["group"] = "floor1";
    open(grouped);
    // Choosing "<default>" must erase the stored "ROOM" key, not write the placeholder text as a
    // type.
    field<QComboBox>("cmbBoxType").setCurrentText("<default>");
    // A group of blanks counts as no input, so "floor1" stays; the display name below is trimmed
    // and stored.
    field<QComboBox>("cmbBoxGroup").setCurrentText("   ");
    field<QLineEdit>("lnedtDisplayName").setText("  Hall  ");
    core::PoseEntry out = accepted();
    EXPECT_EQ(out.metadata.count("type"), 0u);
    EXPECT_EQ(out.metadata.at("group"), "floor1");
    EXPECT_EQ(out.metadata.at("display_name"), "Hall");
    EXPECT_EQ(out.metadata.count("station_id"), 0u);
    EXPECT_EQ(out.metadata.count("sequence"), 0u);

    open(typed("TAG"));
    // The serial number goes to "station_id" with its spaces intact, unlike the display name. The
    // cargo box is not touched, yet a TAG still gets a "cargo_id" key, holding an empty string.
    field<QLineEdit>("lnedtDeviceSN").setText(" sn1 ");
    out = accepted();
    EXPECT_EQ(out.metadata.at("type"), "TAG");
    EXPECT_EQ(out.metadata.at("station_id"), " sn1 ");
    EXPECT_EQ(out.metadata.at("cargo_id"), "");
    EXPECT_EQ(out.metadata.count("attached_id"), 0u);

    core::PoseEntry queue = typed("QUEUE");
    queue.metadata["attached_id"] = "park";
    open(queue);
    field<QSpinBox>("spinBoxSequence").setValue(4);
    out = accepted();
    // Starts at 0 so that a failed read cannot pass for the expected 4.
    int32_t sequence = 0;
    EXPECT_TRUE(core::tryGetInt(out.metadata, "sequence", sequence));
    EXPECT_EQ(sequence, 4);
    EXPECT_EQ(out.metadata.at("attached_id"), "park");
    EXPECT_EQ(out.metadata.count("station_id"), 0u);
}

TEST_F(PoiInfoDialogTest, moving_a_new_poi_in_the_plugins_own_dialog_moves_its_preview)
{
    // Registered before the request, because the checks run inside the dialog that
    // requestCreatePoi opens.
    prompts_->actOnDialog([this](QDialog& dialog) {
        EXPECT_NE(dynamic_cast<NrvnPoiInfoDlg*>(&dialog), nullptr);
        EXPECT_EQ(plugin_->selectedPois().size(), 1u);
        dialog.findChild<QDoubleSpinBox*>("dspinboxPosX")->setValue(3.5);
        dialog.findChild<QDoubleSpinBox*>("dspinboxPosYaw")->setValue(0.25);
        // The preview is the one selected POI while the dialog is open. Only x and yaw were
        // edited, so the pose goes from (1, 2, 0) to (3.5, 2, 0.25).
        const core::Pose previewed = plugin_->selectedPois().begin()->second.pose;
        EXPECT_EQ(previewed.x, 3.5);
        EXPECT_EQ(previewed.y, 2);
        EXPECT_EQ(previewed.yaw, 0.25);
        return static_cast<int>(QDialog::Rejected);
    });
    plugin_->requestCreatePoi(core::Pose{1, 2, 0, 0, 0, 0}, {});
    // Proves that the dialog really opened; otherwise the checks in the callback would be skipped
    // without a failure. Rejecting it must also drop the preview from the selection.
    EXPECT_EQ(prompts_->journal().size(), 1u);
    EXPECT_TRUE(plugin_->selectedPois().empty());
}

TEST_F(PoiInfoDialogTest, ok_refuses_a_bad_or_taken_id_and_keeps_the_dialog_open)
{
    open(typed("ROOM"), true);
    dialog_->setTakenIds({"taken"});
    field<QLineEdit>("lnedtPoiId").setText(" p 1");
    field<QLineEdit>("lnedtDisplayName").setText("kept");
    field<QPushButton>("btnOK").click();
    field<QLineEdit>("lnedtPoiId").setText("taken");
    field<QPushButton>("btnOK").click();
    // Each refused click gives one box. The count is asserted because the lines below index into
    // the list.
    ASSERT_EQ(prompts_->boxes().size(), 2u);
    EXPECT_EQ(prompts_->boxes()[0].title, "Error");
    EXPECT_EQ(prompts_->boxes()[0].text, "Invalid char ' ' in POI ID");
    EXPECT_EQ(prompts_->boxes()[1].text, "duplicated POI ID: taken");
    // A QDialog's result starts at 0, and accept() would make it 1, so 0 shows that neither click
    // got through.
    EXPECT_EQ(dialog_->result(), 0);
    EXPECT_EQ(field<QLineEdit>("lnedtDisplayName").text(), "kept");

    // An empty id is not refused, so this third click closes the dialog as accepted.
    field<QLineEdit>("lnedtPoiId").setText("");
    field<QPushButton>("btnOK").click();
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
}

TEST_F(PoiInfoDialogTest, groups_typed_in_any_dialog_are_offered_by_later_ones_in_byte_order)
{
    // Typed out of order, each in a new dialog, so the fourth dialog can offer them only from a
    // list that outlives the single dialog.
    for (const char* group : {"zeta", "Alpha", "beta"}) {
        open(typed(""));
        field<QComboBox>("cmbBoxGroup").setCurrentText(group);
        accepted();
    }
    open(typed(""));
    QComboBox& box = field<QComboBox>("cmbBoxGroup");
    QStringList offered;
    for (int i = 0; i < box.count(); ++i) offered << box.itemText(i);
    const int alpha = offered.indexOf("Alpha");
    // indexOf() gives -1 for a missing text, and -1 would pass the "less than" check below. Only
    // relative places are compared, as the box may hold other groups too.
    ASSERT_GE(alpha, 0);
    EXPECT_LT(alpha, offered.indexOf("beta"));
    EXPECT_LT(offered.indexOf("beta"), offered.indexOf("zeta"));
}

TEST_F(PoiInfoDialogTest, untouched_boxes_keep_the_stored_values_and_edited_ones_store_what_they_show)
{
    core::PoseEntry queue = typed("QUEUE");
    queue.pose.yaw = 5.5;
    // 120 is beyond the box's maximum, so it shows 99. Without an edit the stored 120 must come
    // back, not the clamped 99; likewise the yaw of 5.5 is not wrapped to about -0.78.
    core::setTyped(queue.metadata, "sequence", int32_t{120});
    open(queue);
    EXPECT_EQ(field<QSpinBox>("spinBoxSequence").value(), 99);
    core::PoseEntry out = accepted();
    EXPECT_EQ(out.pose.x, 1.2345);
    EXPECT_EQ(out.pose.yaw, 5.5);
    EXPECT_EQ(out.metadata.at("sequence"), queue.metadata.at("sequence"));

    open(typed("ROOM"));
    // An edit to x replaces 1.2345 with 3.21 and leaves y alone.
    field<QDoubleSpinBox>("dspinboxPosX").setValue(3.21);
    out = accepted();
    EXPECT_DOUBLE_EQ(out.pose.x, 3.21);
    EXPECT_EQ(out.pose.y, -2);
}

TEST_F(PoiInfoDialogTest, screenshot_of_a_queue_poi)
{
    core::PoseEntry queue = poiEntry("queue-parking-2", 12.5, -3.25, "Parking queue 2");
    queue.pose.yaw = 1.57;
    queue.metadata["type"] = "QUEUE";
    queue.metadata["attached_id"] = "parking-east";
    queue.metadata["group"] = "Ground floor";
    core::setTyped(queue.metadata, "sequence", int32_t{2});
    open(queue);
    dialog_->show();
    EXPECT_FALSE(saveScreenshot(*dialog_, "poi_info_dialog").empty());
}

TEST_F(PoiInfoDialogTest, under_chinese_a_refused_id_names_the_whole_character_typed)
{
    // Created before open() so that the translations are in place when the dialog is built.
    const ChineseTranslators chinese(poiPluginFolder);
    ASSERT_TRUE(chinese.loaded());
    open(typed("ROOM"), true);
    // "é" takes two bytes in UTF-8, so a check that went byte by byte would put half a character
    // in the message.
    field<QLineEdit>("lnedtPoiId").setText(QString::fromUtf8("café-2"));
    field<QPushButton>("btnOK").click();
    ASSERT_EQ(prompts_->boxes().size(), 1u);
    const MessageBoxPrompt box = prompts_->boxes().back();
    EXPECT_EQ(box.title.toStdString(), "错误");
    EXPECT_EQ(box.text.toStdString(), "POI ID 中含有无效字符“é”");
    EXPECT_EQ(dialog_->result(), 0);
    // The dialog beside the point it is placed near, the box over both.
    dialog_->adjustSize();
    // The dialog was never shown, so its size is settled by adjustSize() before the frame is
    // computed from it.
    const QRect frame(QPoint(140, 120), dialog_->size());
    EXPECT_FALSE(saveBoxOverWindow(box, dialog_.get(), frame, QSize(1024, 768), "poi_invalid_id_zh_1024").empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
