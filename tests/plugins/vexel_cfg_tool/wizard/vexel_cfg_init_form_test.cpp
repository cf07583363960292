// The setup wizard of the device configuration tool, step by step, through the
// plug-in's command and against the fake device.
#include "plugins/vexel_cfg_tool/failure_words.h"
#include "plugins/vexel_cfg_tool/tool_run_fixture.h"

#include "support/app/box_picture.h"
#include "support/app/chinese_translators.h"
#include "support/app/plugin_library_fixture.h"
#include "support/app/qt_printers.h"
#include "support/app/screenshot.h"
#include "support/file_bytes.h"
#include "support/fake_robot.h"
#include "support/json_text.h"
#include "support/simulated_device/simulated_device.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_lidar_stk_page_widget.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_sensor_list_widget.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_sensors_stk_page_widget.h"
#include "vexel_cfg_tool/advanced/vexel_cfg_tool_adv_form.h"
#include "vexel_cfg_tool/forms/vexel_cfg_batch_upload_form.h"
#include "vexel_cfg_tool/forms/vexel_cfg_compare_form.h"
#include "support/temp_folder.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"
#include "vexel_cfg_tool/tool/vexel_cfg_ui_helper.h"
#include "vexel_cfg_tool/plugin/vexel_cfg_work_mode.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_connecting_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_host_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_mode_selection_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_model_select_widget.h"
#include "vexel_cfg_tool/wizard/vexel_cfg_reference_load_widget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gmock/gmock.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::saveScreenshot;
using test::ToolRunFixture;

// The opening helpers chain: openAtHostStep() goes through openAtReferenceStep(), which starts
// from the base fixture's openAtModeStep(). They call the steps' slots directly, so a test reaches
// its step without aiming mouse clicks. The form they return belongs to the tool and is destroyed
// when the wizard ends, so a test that ends the wizard holds it in a QPointer.
class VexelCfgInitFormTest : public ToolRunFixture {
protected:
    // The wizard at its reference step, for editing.
    VexelCfgInitForm& openAtReferenceStep()
    {
        VexelCfgInitForm& form = openAtModeStep();
        form.modeSelection().onBtnCfgWorkModeAdvancedClicked_();
        // EXPECT and not ASSERT, because ASSERT_ macros return without a value and do not compile
        // in a function that returns a reference.
        EXPECT_EQ(form.currentStep(), &form.referenceLoad());
        return form;
    }
    // The wizard at its address step with the fake device's address typed in.
    VexelCfgInitForm& openAtHostStep()
    {
        VexelCfgInitForm& form = openAtReferenceStep();
        form.referenceLoad().onBtnLoadFromDeviceClicked_();
        EXPECT_EQ(form.currentStep(), &form.host());
        form.host().addressEdit().setText(QString::fromStdString(deviceAddress()));
        return form;
    }
    // Confirms the address and waits for the wizard to leave the connecting step.
    void connect(VexelCfgInitForm& form)
    {
        form.host().onBtnConfirmClicked_();
        // The change to the connecting step happens inside the slot. The answer arrives later
        // through the event loop, which qWaitFor below keeps running.
        EXPECT_EQ(form.currentStep(), &form.connecting());
        // wizard() is tested first on purpose: after a success the form may already be destroyed,
        // and the short circuit keeps the lambda from touching it. A caller may go on using form
        // afterwards only when the connection was meant to fail.
        EXPECT_TRUE(QTest::qWaitFor([&] { return wizard() == nullptr || form.currentStep() != &form.connecting(); },
                                    waitMs));
    }
    // The wizard ended with success: the run goes on without it.
    void expectSucceeded(QSignalSpy& finished, const QPointer<VexelCfgInitForm>& form)
    {
        // The spy has to be made before the step that ends the wizard, otherwise the signal is
        // missed and the count stays 0.
        EXPECT_EQ(finished.count(), 1);
        EXPECT_EQ(wizard(), nullptr);
        // The tool lets go of the wizard at once, but the object may live until the event loop
        // deletes it. The QPointer turns null when that happens, so this also shows that the form
        // is not leaked.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, waitMs));
    }
};

TEST_F(VexelCfgInitFormTest, loading_then_the_mode_step)
{
    command()->execute(nullptr);
    VexelCfgInitForm* form = wizard();
    ASSERT_NE(form, nullptr);
    // The loading step is current as soon as the command returns. The wizard moves on to the mode
    // step by itself, without a click.
    EXPECT_EQ(form->currentStep(), &form->loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->currentStep() == &form->modeSelection(); }, waitMs));
    // completed tells a loading task that ran to its end from one that was stopped early, which
    // ends as stopped in the test of the early stop below.
    EXPECT_EQ(form->loading().state(), VexelCfgLoadingWidget::completed);
    // The mode step answers nothing unconfirmed.
    form->onModeSelectionFinished_();
    EXPECT_EQ(form->currentStep(), &form->modeSelection());
    EXPECT_FALSE(saveScreenshot(*form, "vexelcfg_wizard_mode").empty());
}

// At its own 1280 x 720 and shrunk to a smaller screen, the close button keeps
// to the top right corner and each step fills the window, its content centred.
TEST_F(VexelCfgInitFormTest, each_step_lays_out_to_the_window_it_has)
{
    VexelCfgInitForm& form = openAtModeStep();
    // The steps are switched straight on the stack, past the wizard's own flow, so each layout can
    // be measured without confirming anything.
    auto& steps = *form.findChild<QStackedWidget*>();
    struct Case {
        QSize window;
        QRect closeButton;
        int progressBarWidth;
    };
    // The button is 16 x 16 with a 16 pixel margin, so its x is the window width less 32: 1280
    // gives 1248, 1024 gives 992 and 800 gives 768. The progress bar stays 1000 wide while that
    // fits, as it does at 1024, and at 800 it shrinks to 780, which leaves 10 pixels on each side.
    for (const Case& shown : {Case{{1280, 720}, {1248, 16, 16, 16}, 1000}, Case{{1024, 720}, {992, 16, 16, 16}, 1000},
                              Case{{800, 600}, {768, 16, 16, 16}, 780}}) {
        form.resize(shown.window);
        // Qt does much of its layout work through posted events, so geometry is read only after
        // settle(); read earlier, it could still be that of the previous size or step.
        settle();
        EXPECT_EQ(form.size(), shown.window);
        EXPECT_EQ(form.closeButton().geometry(), shown.closeButton) << shown.window.width();
        steps.setCurrentWidget(&form.loading());
        settle();
        EXPECT_EQ(form.loading().findChild<QProgressBar*>()->width(), shown.progressBarWidth) << shown.window.width();
        for (QWidget* step : std::initializer_list<QWidget*>{&form.loading(), &form.modeSelection(), &form.host()}) {
            steps.setCurrentWidget(step);
            settle();
            EXPECT_EQ(step->size(), shown.window) << step->objectName().toStdString();
            // Starts as a null rectangle. Uniting it with the first visible child gives that
            // child's geometry, so the origin does not leak into the result.
            QRect content;
            // Direct children only: their geometry is in the step's own coordinates, while that of
            // deeper widgets is relative to their parent and could not be united with it. Hidden
            // children are left out because they would shift the centre without being seen.
            for (const QWidget* child : step->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (child->isVisible()) content |= child->geometry();
            // The tolerance of 1 covers integer rounding. Content that fills a 1280 wide window
            // runs from x 0 to 1279, so its centre is 639 while half the width is 640.
            EXPECT_NEAR(content.center().x(), shown.window.width() / 2, 1)
                << step->objectName().toStdString() << " at " << shown.window.width() << ": " << content.x() << "+"
                << content.width();
        }
    }
}

// Escape, wherever the focus is on any step, ends the run as the close button does.
TEST_F(VexelCfgInitFormTest, escape_ends_the_run_from_any_step)
{
    // Each entry starts a run of its own and returns the widget that gets the key: the form while
    // it is loading, the form at the mode step, and the address edit, where a child of the step
    // receives Escape first. They are functions so that a run starts only when its turn comes,
    // after the one before has ended.
    const std::vector<std::function<QWidget*()>> steps{
        [&]() -> QWidget* {
            command()->execute(nullptr);
            return wizard();
        },
        [&]() -> QWidget* { return &openAtModeStep(); },
        [&]() -> QWidget* { return &openAtHostStep().host().addressEdit(); }};
    for (size_t step = 0; step < steps.size(); ++step) {
        QWidget* pressed = steps[step]();
        ASSERT_NE(pressed, nullptr) << step;
        // Taken before the key press, because afterwards wizard() no longer leads to the form
        // whose deletion is awaited below.
        const QPointer<VexelCfgInitForm> form = wizard();
        QTest::keyClick(pressed, Qt::Key_Escape);
        settle();
        // A null controller means that the whole run is over, not just that the wizard has closed.
        EXPECT_EQ(plugin->controller(), nullptr) << step;
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, waitMs)) << step;
    }
}

TEST_F(VexelCfgInitFormTest, the_guide_slot_only_says_it_is_coming_soon)
{
    VexelCfgInitForm& form = openAtModeStep();
    VexelCfgModeSelectionWidget& mode = form.modeSelection();
    QSignalSpy finished(&mode, &VexelCfgModeSelectionWidget::finished);
    // The slot is called by name through the meta-object, and invokeMethod returns false if no
    // such slot exists, so renaming it fails here. Sender and receiver share a thread, so the call
    // is direct and the box is recorded by the next line.
    ASSERT_TRUE(QMetaObject::invokeMethod(&mode, "onBtnCfgWorkModeGuideClicked_"));
    ASSERT_EQ(prompts->boxes().size(), 1u);
    const MessageBoxPrompt& box = prompts->boxes()[0];
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.title.toStdString(), "Hint");
    EXPECT_EQ(box.text.toStdString(), "Coming soon ...");
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    // The slot must leave the step untouched: no finished signal and confirmed still false, or the
    // wizard would move on without a work mode.
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(mode.confirmed);
    EXPECT_EQ(form.currentStep(), &mode);
    // No button leads to it: the step offers the three work modes only.
    std::vector<std::string> buttons;
    // findChildren goes by type, so a button added to this step under whatever name shows up here.
    // ElementsAre checks the order as well as the texts.
    for (const QPushButton* button : mode.findChildren<QPushButton*>()) buttons.push_back(button->text().toStdString());
    EXPECT_THAT(buttons, ElementsAre("Custom Configuration", "Upload Configuration", "Compare Configuration"));
}

TEST_F(VexelCfgInitFormTest, a_loading_task_stopped_early_ends_in_state_3_within_one_step)
{
    // Made without a parent, so the test owns the widget and can delete it while its task is still
    // running.
    VexelCfgLoadingWidget* loading = new VexelCfgLoadingWidget(60000, 10, nullptr);
    // Atomic because the direct connection below runs the lambda in whichever thread emits
    // finished. The -1 is no state of the widget, so a signal that never came cannot pass for a
    // result.
    std::atomic<int> stateAtFinish{-1};
    QObject::connect(loading, &VexelCfgLoadingWidget::finished, loading, [&] { stateAtFinish = loading->state(); },
                     Qt::DirectConnection);
    loading->start();
    EXPECT_EQ(loading->state(), VexelCfgLoadingWidget::running);
    // Waits until the task has reported progress, so that the delete interrupts work under way and
    // not a task that has yet to begin.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loading->progress() >= 0; }, waitMs));
    // The destructor has to stop the task and let finished go out before it returns, since
    // stateAtFinish is read right after it.
    delete loading;
    EXPECT_EQ(stateAtFinish, VexelCfgLoadingWidget::stopped);
}

TEST_F(VexelCfgInitFormTest, upload_and_compare_end_the_wizard_at_once)
{
    for (const int32_t mode : {VexelCfgWorkMode::Upload, VexelCfgWorkMode::Compare}) {
        SCOPED_TRACE(mode);
        // A QPointer, because choosing either mode ends the wizard and the form is then deleted.
        QPointer<VexelCfgInitForm> form = &openAtModeStep();
        QSignalSpy finished(form.data(), &VexelCfgInitForm::finished);
        if (mode == VexelCfgWorkMode::Upload)
            form->modeSelection().onBtnCfgWorkModeUploadClicked_();
        else
            form->modeSelection().onBtnCfgWorkModeCompareClicked_();
        EXPECT_EQ(controller()->workMode, mode);
        // These two modes skip the reference step, so no base configuration has been loaded into
        // the helper.
        EXPECT_TRUE(controller()->uiHelper()->baseSystemCfg.isNull());
        expectSucceeded(finished, form);
        // Only the chosen work window opens.
        EXPECT_EQ(controller()->batchUploadForm() != nullptr, mode == VexelCfgWorkMode::Upload);
        EXPECT_EQ(controller()->compareForm() != nullptr, mode == VexelCfgWorkMode::Compare);
        // Ends the run, so that the next mode starts from a new controller. Without it the second
        // pass would meet the work window of the first.
        controller()->close();
        settle();
        EXPECT_EQ(plugin->controller(), nullptr);
    }
}

TEST_F(VexelCfgInitFormTest, reference_choices_lead_to_their_steps)
{
    VexelCfgInitForm& form = openAtReferenceStep();
    EXPECT_EQ(form.referenceLoad().choice, VexelCfgReferenceLoadWidget::none);
    // No choice: nothing.
    form.onReferenceLoadFinished_();
    EXPECT_EQ(form.currentStep(), &form.referenceLoad());
    // A model, cancelled: back to the reference, reset.
    form.referenceLoad().onBtnLoadByVexelTypeClicked_();
    // The choice itself switches the step; the reference step has no confirm of its own.
    EXPECT_EQ(form.currentStep(), &form.modelSelect());
    form.modelSelect().onBtnCancelClicked_();
    EXPECT_EQ(form.currentStep(), &form.referenceLoad());
    // Cancelling also clears the choice. If it stayed set, the next finish of the reference step
    // would act on the old choice.
    EXPECT_EQ(form.referenceLoad().choice, VexelCfgReferenceLoadWidget::none);
    // An address, cancelled: back to the reference.
    form.referenceLoad().onBtnLoadFromDeviceClicked_();
    EXPECT_EQ(form.currentStep(), &form.host());
    EXPECT_EQ(form.host().addressEdit().text(), "10.20.30.40");
    form.host().onBtnCancelClicked_();
    EXPECT_EQ(form.currentStep(), &form.referenceLoad());
    // A cancelled file chooser stays; a file without load returns reset.
    form.referenceLoad().onBtnLoadFromFileClicked_();
    // No file was given to prompts with chooseFile(), so the chooser opens, as the journal shows,
    // and counts as cancelled.
    EXPECT_EQ(form.currentStep(), &form.referenceLoad());
    EXPECT_THAT(prompts->journal(), ElementsAre("open Load from file"));
    form.onReferenceLoadFinished_();
    EXPECT_EQ(form.referenceLoad().choice, VexelCfgReferenceLoadWidget::none);
    EXPECT_FALSE(form.referenceLoad().loaded);
}

TEST_F(VexelCfgInitFormTest, a_model_becomes_the_working_data)
{
    QPointer<VexelCfgInitForm> form = &openAtReferenceStep();
    form->referenceLoad().onBtnLoadByVexelTypeClicked_();
    QComboBox& models = form->modelSelect().models();
    ASSERT_EQ(models.count(), 2);
    EXPECT_EQ(models.itemText(0), "Generic");
    EXPECT_EQ(models.itemText(1), "Quorbel S1");
    EXPECT_EQ(models.currentIndex(), 0);
    // Row and model type are different numbers: Quorbel S1 is row 1 in the list, while its type is
    // 3, which is what the helper must hold below.
    models.setCurrentIndex(1);
    QSignalSpy finished(form.data(), &VexelCfgInitForm::finished);
    // Taken from the controller and not from the wizard, since confirming ends the wizard and the
    // result is read afterwards.
    const auto helper = controller()->uiHelper();
    form->modelSelect().onBtnConfirmClicked_();
    ASSERT_TRUE(helper->selectedModel);
    EXPECT_EQ(helper->selectedModel->type, 3);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(VexelCfgInitFormTest, an_empty_model_list_returns_to_the_reference_step)
{
    VexelCfgInitForm& form = openAtReferenceStep();
    form.referenceLoad().onBtnLoadByVexelTypeClicked_();
    // An emptied combo box has current index -1, so confirm has no model to look up. It goes back
    // quietly, unlike the next test, where a row is selected but its model is unknown and a box
    // appears.
    form.modelSelect().models().clear();
    form.modelSelect().onBtnConfirmClicked_();
    EXPECT_EQ(form.currentStep(), &form.referenceLoad());
    EXPECT_TRUE(prompts->boxes().empty());
}

TEST_F(VexelCfgInitFormTest, a_listed_model_the_metadata_no_longer_holds_is_refused_with_a_box)
{
    VexelCfgInitForm& form = openAtReferenceStep();
    form.referenceLoad().onBtnLoadByVexelTypeClicked_();
    // As if the metadata were read again with fewer models while the list was open.
    QComboBox& models = form.modelSelect().models();
    // The item data is the row count before the insertion, which is one past the last model. With
    // the two models of the fixture, rows 0 and 1, the new row gets data 2, and no model answers
    // to it.
    models.addItem("Gone", models.count());
    models.setCurrentIndex(models.count() - 1);
    form.modelSelect().onBtnConfirmClicked_();
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].title + ": " + prompts->boxes()[0].text, "Error: no vexel model selected.\nModel: Gone");
    // The step stays open after the refusal, so the operator can pick another model, and nothing
    // has been stored in the helper.
    EXPECT_EQ(form.currentStep(), &form.modelSelect());
    EXPECT_FALSE(controller()->uiHelper()->selectedModel);
    // As a 中文 operator reads it.
    const test::ChineseTranslators chinese(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.vexel_cfg_tool");
    ASSERT_TRUE(chinese.loaded());
    // The same confirm again under the Chinese translators: the title and sentence change, while
    // the model's own name stays as listed. The first box remains recorded, so the new one is at
    // index 1.
    form.modelSelect().onBtnConfirmClicked_();
    ASSERT_EQ(prompts->boxes().size(), 2u);
    EXPECT_EQ(prompts->boxes()[1].title + ": " + prompts->boxes()[1].text, "错误: 未选择 Vexel 型号。\n型号：Gone");
    EXPECT_FALSE(test::saveBoxPicture(prompts->boxes()[1], "vexelcfg_zh_model_gone_box").empty());
}

TEST_F(VexelCfgInitFormTest, tool_files_load_or_show_their_error)
{
    pilotdeck::test::TempFolder folder;
    const QString bad = QString::fromStdString(folder.path() + "/bad.vexel_cfg_dat");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the wizard reads it.
    std::ofstream(bad.toStdString()) << "{ not json";
    VexelCfgToolFile file;
    file.baseSystemCfg["mode_type"] = 3;
    file.kaironCustomizedCfg["lidar"]["aperture"] = 180;
    file.selectedModelType = 3;
    const QString good = QString::fromStdString(folder.path() + "/good.vexel_cfg_dat");
    // saveVexelToolFile returns an error text, and an empty one means success. The test cannot go
    // on without the good file, hence ASSERT.
    ASSERT_EQ(saveVexelToolFile(file, good), "");

    QPointer<VexelCfgInitForm> form = &openAtReferenceStep();
    // The answer is set before the slot runs, because the chooser opens and is answered inside
    // that call.
    prompts->chooseFile({bad, {}});
    form->referenceLoad().onBtnLoadFromFileClicked_();
    // A file that cannot be read leaves the wizard at the reference step, and the same form then
    // takes the good file below.
    EXPECT_EQ(form->currentStep(), &form->referenceLoad());
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].title, "Error");
    EXPECT_EQ(prompts->boxes()[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(prompts->boxes()[0].text.isEmpty());

    prompts->chooseFile({good, {}});
    QSignalSpy finished(form.data(), &VexelCfgInitForm::finished);
    const auto helper = controller()->uiHelper();
    form->referenceLoad().onBtnLoadFromFileClicked_();
    // The aperture of 180 was written to the file above, so finding it in the helper shows that
    // the file's content became the working data.
    EXPECT_EQ(helper->kaironCustomizedCfg["lidar"]["aperture"].asInt(), 180);
    expectSucceeded(finished, form);
}

TEST_F(VexelCfgInitFormTest, blank_addresses_are_ignored_by_confirm_and_return)
{
    VexelCfgInitForm& form = openAtHostStep();
    // Spaces alone count as blank, and both ways of confirming, the button and Return, must treat
    // them so.
    form.host().addressEdit().setText("   ");
    form.host().onBtnConfirmClicked_();
    QTest::keyClick(&form.host().addressEdit(), Qt::Key_Return);
    EXPECT_EQ(form.currentStep(), &form.host());
    // No request went out at all; staying on the step alone would not rule out one that was sent
    // and dropped.
    EXPECT_EQ(robot.requestCount(), 0u);
}

TEST_F(VexelCfgInitFormTest, a_device_configuration_becomes_the_working_data)
{
    VexelCfgInitForm& form = openAtHostStep();
    QPointer<VexelCfgInitForm> guard = &form;
    QSignalSpy finished(&form, &VexelCfgInitForm::finished);
    const auto helper = controller()->uiHelper();
    // Return in the address confirms it too.
    QTest::keyClick(&form.host().addressEdit(), Qt::Key_Return);
    EXPECT_EQ(form.currentStep(), &form.connecting());
    // Waits on the spy and not on the current step, because the form may be gone by the time the
    // wizard has succeeded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, waitMs));
    // The 270 comes from the fake device's configuration, and the model is found through the type
    // in it, without the operator choosing one.
    EXPECT_EQ(helper->kaironCustomizedCfg["lidar"]["aperture"].asInt(), 270);
    ASSERT_TRUE(helper->selectedModel);
    EXPECT_EQ(helper->selectedModel->type, 3);
    expectSucceeded(finished, guard);
    EXPECT_TRUE(prompts->boxes().empty());
}

// The simulated device under the metadata the plug-in ships, as the program meets it.
class SimulatedDeviceTest : public VexelCfgInitFormTest {
protected:
    SimulatedDeviceTest()
    {
        // The metadata is one instance for the whole process, so loading another folder replaces
        // what the base fixture set up. EXPECT is used because ASSERT_ macros cannot return from a
        // constructor.
        EXPECT_TRUE(VexelCfgMetadata::instance().reloadFolder(
            QString::fromStdString(pilotdeck::test::fixtureRoot() + "/pilotdeck.plugin.vexel_cfg_tool/res/metadata/")));
        pilotdeck::test::serveSimulatedDevice(robot);
    }
    ~SimulatedDeviceTest() override
    {
        // Puts the base fixture's metadata back, or tests that run later in this process would see
        // the shipped models. The base part is still alive here, because a derived destructor runs
        // first.
        VexelCfgMetadata::instance().reloadFolder(QString::fromStdString(metadataFolder().metadata()) + "/");
    }
    std::vector<std::string> boxTexts() const
    {
        // Title and text are joined so that a failed IsEmpty prints what the unexpected box said.
        std::vector<std::string> texts;
        for (const auto& box : prompts->boxes())
            texts.push_back(box.title.toStdString() + ": " + box.text.toStdString());
        return texts;
    }
    // Id, type, board, model and status of each row.
    static std::vector<std::string> sensorRows(const VexelCfgSensorListWidget& list)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < list.rowCount(); ++row) {
            QStringList cells;
            // A cell without an item becomes an empty text, so the columns keep their places in
            // the joined row and the table is not read through a null pointer.
            for (int col = VexelCfgSensorListWidget::IdColumn; col <= VexelCfgSensorListWidget::StatusColumn; ++col)
                cells << (list.item(row, col) ? list.item(row, col)->text() : QString());
            rows.push_back(cells.join(" | ").toStdString());
        }
        return rows;
    }
};

TEST_F(SimulatedDeviceTest, is_read_with_parts_the_tool_knows_and_exported_without_a_box)
{
    VexelCfgInitForm& form = openAtHostStep();
    QSignalSpy finished(&form, &VexelCfgInitForm::finished);
    form.host().onBtnConfirmClicked_();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, waitMs));
    EXPECT_THAT(boxTexts(), IsEmpty());
    const auto helper = controller()->uiHelper();
    ASSERT_TRUE(helper->selectedModel);
    EXPECT_EQ(helper->selectedModel->name, "Generic");
    // Here the aperture is a list of two entries, where the plain fake device gives a single
    // number. The lidar page must show it as two table rows below.
    EXPECT_EQ(helper->kaironCustomizedCfg["lidar"]["aperture"].size(), 2u);
    // The advanced form need not exist yet when the wizard reports its end, so it is awaited
    // before it is used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller()->advForm() != nullptr; }, waitMs));
    VexelCfgToolAdvForm& advanced = *controller()->advForm();
    test::ProgramStyleSheet style;
    advanced.show();
    advanced.selectPage("LIDAR");
    const int lidar = advanced.findPageIndex(VexelCfgToolAdvForm::pageObjectName("LIDAR"));
    // A page that is not found gives a negative index, which must not reach widget().
    ASSERT_GE(lidar, 0);
    // The cast is to a reference, so a page of another type throws and fails the test instead of
    // giving a null pointer.
    EXPECT_EQ(dynamic_cast<VexelCfgLidarStkPageWidget&>(*advanced.pages().widget(lidar)).apertureTable().rowCount(), 2);
    EXPECT_FALSE(saveScreenshot(advanced, "vexelcfg_simulated_device_lidar").empty());

    advanced.selectPage("Sensors");
    const int sensors = advanced.findPageIndex(VexelCfgToolAdvForm::pageObjectName("Sensors"));
    ASSERT_GE(sensors, 0);
    const auto& list = dynamic_cast<VexelCfgSensorsStkPageWidget&>(*advanced.pages().widget(sensors)).sensorList();
    EXPECT_THAT(sensorRows(list), ElementsAre("1 | Bumper | Sensor Board 1 | Bumper A | Enabled",
                                              "2 | Bumper | Sensor Board 1 | Bumper A | Enabled",
                                              "3 | Sonar | Sensor Board 1 | Sonar A | Enabled"));
    EXPECT_FALSE(saveScreenshot(advanced, "vexelcfg_simulated_device_sensors").empty());

    pilotdeck::test::TempFolder folder;
    const std::string base = folder.path() + "/device";
    // One chosen path yields four files: the export keeps the base name "device" and gives each
    // part its own suffix, as the table below lists them.
    prompts->chooseFile({QString::fromStdString(base + ".vexel_cfg_dat"), {}});
    advanced.exportButton().click();
    EXPECT_THAT(boxTexts(), IsEmpty());
    VexelCfgToolFile saved;
    // The main file is read back through the tool's own loader, and its parts then serve as the
    // expected content of the separate files. The agent settings are compared with the helper
    // instead.
    ASSERT_EQ(loadVexelToolFile(saved, QString::fromStdString(base + ".vexel_cfg_dat")).toStdString(), "");
    // Every number is written as its shortest text, and each file reads back as the tool holds it.
    const std::pair<const char*, Json::Value> files[] = {{".vexel_cfg_dat", saved.toJson()},
                                                         {".vexel_base_user_cfg", saved.baseUserCfg},
                                                         {".vexel_kr_custom_cfg", saved.kaironCustomizedCfg},
                                                         {".vexel_agent_custom_cfg", helper->agentCfg}};
    for (const auto& [suffix, expected] : files) {
        SCOPED_TRACE(suffix);
        const std::string text = pilotdeck::test::readFileBytes(base + suffix);
        EXPECT_THAT(pilotdeck::test::longDecimals(text), IsEmpty()) << text;
        EXPECT_EQ(pilotdeck::test::parseJson(text), expected);
    }
    // The lidar and the sensors are the device's own.
    const Json::Value device = pilotdeck::test::parseJson(pilotdeck::test::simulatedDeviceConfiguration());
    // Compared with the device's JSON and not with the helper, so a value lost while reading the
    // device shows up too. The kairond section of the device corresponds to kaironCustomizedCfg,
    // and its base/user section to baseUserCfg.
    EXPECT_EQ(saved.kaironCustomizedCfg["lidar"], device["kairond"]["lidar"]);
    EXPECT_EQ(saved.kaironCustomizedCfg["base"]["sensors"], device["kairond"]["base"]["sensors"]);
    EXPECT_EQ(saved.baseUserCfg["sensor_hub"]["sensor1"]["ultra"], device["base"]["user"]["sensor_hub"]["sensor1"]["ultra"]);
}

TEST_F(VexelCfgInitFormTest, unreachable_or_refused_devices_say_why_and_return_to_the_address_step)
{
    using pilotdeck::test::FakeRestRobot;
    // root answers the first request, which checks that a device is there, and config answers the
    // download that follows. The %1 in text stands for the device address.
    struct Row {
        const char* label;
        FakeRestRobot::Responder root;
        FakeRestRobot::Responder config;
        const char* text;
        const char* reason;  // after the address in the details; null: no details
    };
    // The rows fail at ever later stages: the first request, the status of the download, its body,
    // the parsing and at last the model lookup. In the last row the JSON is valid, but no model in
    // the fixture's metadata has type 9.
    const Row rows[] = {
        {"no device", FakeRestRobot::reply(404), FakeRestRobot::reply(200, "{}"),
         "Failed.\nThe device at %1 answered with HTTP status 404.", ": HTTP status 404"},
        {"download fails", FakeRestRobot::reply(200), FakeRestRobot::reply(500),
         "Failed.\nThe device at %1 answered with HTTP status 500.", ": HTTP status 500"},
        {"gone while reading", FakeRestRobot::reply(200), FakeRestRobot::replyRaw({}),
         "Failed.\nThe device at %1 closed the connection.", ": Server returned nothing"},
        {"not a configuration", FakeRestRobot::reply(200), FakeRestRobot::reply(200, "{ not json"),
         "Failed.\nThe configuration the device at %1 sent is not JSON.", ": * Line 1, Column 3"},
        {"unknown model", FakeRestRobot::reply(200), FakeRestRobot::reply(200, R"({"base": {"system": {"mode_type": 9}}})"),
         "the model type id of the device is not found.\nDevice: %1", nullptr},
    };
    // One wizard serves all rows, which works because every failure must bring it back to the
    // address step with the address kept.
    VexelCfgInitForm& form = openAtHostStep();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        robot.on("GET", "/?", row.root);
        robot.on("GET", "/service/system/components/vexel.config?", row.config);
        // Boxes add up over the rows, so each row counts from here and expects exactly one more.
        const std::size_t boxes = prompts->boxes().size();
        connect(form);
        EXPECT_EQ(form.currentStep(), &form.host());
        // The confirmation is withdrawn on failure, so another attempt needs a new confirm.
        EXPECT_FALSE(form.host().confirmed);
        EXPECT_EQ(form.host().address(), QString::fromStdString(deviceAddress()));
        EXPECT_FALSE(form.connecting().timerRunning());
        ASSERT_EQ(prompts->boxes().size(), boxes + 1);
        EXPECT_EQ(prompts->boxes().back().title, "Error");
        EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Critical);
        EXPECT_EQ(prompts->boxes().back().text, QString(row.text).arg(QString::fromStdString(deviceAddress())));
        const std::string details = prompts->boxes().back().detailedText.toStdString();
        if (row.reason) {
            EXPECT_EQ(details.substr(0, deviceAddress().size() + std::strlen(row.reason)), deviceAddress() + row.reason);
        } else {
            EXPECT_EQ(details, "");
        }
    }

    // Nothing listening: the device's address, and libcurl's reason in the details.
    const std::string nobody = "http://127.0.0.1:" + std::to_string(pilotdeck::test::FakeRobot::unusedPort());
    // An unused local port refuses the connection at once, so this case does not have to wait for
    // a timeout.
    form.host().addressEdit().setText(QString::fromStdString(nobody));
    connect(form);
    ASSERT_FALSE(prompts->boxes().empty());
    EXPECT_EQ(prompts->boxes().back().text.toStdString(), "Failed.\nNothing is listening at " + nobody + ".");
    EXPECT_EQ(prompts->boxes().back().detailedText.toStdString(), nobody + ": Couldn't connect to server");
}

TEST_F(VexelCfgInitFormTest, cancel_while_connecting_keeps_the_address)
{
    // The request is never answered, which holds the wizard at the connecting step until Cancel.
    robot.on("GET", "/?", pilotdeck::test::FakeRestRobot::never());
    VexelCfgInitForm& form = openAtHostStep();
    // The fixture's clock, in milliseconds. It is set before confirming because the elapsed time
    // counts from the start of the connection.
    now = 1000;
    form.host().onBtnConfirmClicked_();
    VexelCfgConnectingWidget& connecting = form.connecting();
    EXPECT_EQ(connecting.statusText(), "Getting info of \n" + QString::fromStdString(deviceAddress()));
    EXPECT_TRUE(connecting.timerRunning());
    // Makes sure that the request has reached the device, so that Cancel below meets one that is
    // really running.
    ASSERT_TRUE(robot.waitForRequests(1));
    // Elapsed time is cut to whole seconds, not rounded: 59999 ms still reads 59 s, and one
    // millisecond more gives 1 m 0 s.
    now = 1000 + 59999;
    connecting.showElapsed();
    EXPECT_EQ(connecting.elapsedText(), "59 s");
    now = 1000 + 60000;
    connecting.showElapsed();
    EXPECT_EQ(connecting.elapsedText(), "1 m 0 s");
    form.show();
    EXPECT_FALSE(saveScreenshot(form, "vexelcfg_wizard_connecting").empty());

    connecting.onBtnCancelClicked_();
    // With a request under way the step ends only after the request has been given up, so the
    // return is awaited and not expected at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.currentStep() == &form.host(); }, waitMs));
    EXPECT_EQ(form.host().address(), QString::fromStdString(deviceAddress()));
    EXPECT_FALSE(connecting.timerRunning());
    // Without a running request Cancel ends the step at once.
    QSignalSpy ended(&connecting, &VexelCfgConnectingWidget::finished);
    connecting.onBtnCancelClicked_();
    // The spy was made after the first Cancel, so it counts the second one alone, and the signal
    // must have come within the call because nothing waits here.
    EXPECT_EQ(ended.count(), 1);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
