// The batch upload form of work mode 2: one tool file, uploaded to one fake
// device address after another.
#include "plugins/vexel_cfg_tool/device_targets.h"
#include "plugins/vexel_cfg_tool/tool_run_fixture.h"

#include "support/app/screenshot.h"
#include "support/json_text.h"
#include "support/temp_folder.h"
#include "vexel_cfg_tool/agent/vexel_cfg_device_agent.h"
#include "vexel_cfg_tool/forms/vexel_cfg_batch_upload_form.h"
#include "vexel_cfg_tool/tool/vexel_cfg_tool_file.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gmock/gmock.h>

#include <atomic>
#include <fstream>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::FakeRestRobot;
using test::uploadTarget;

// Each test starts with the form already open: the constructor takes the wizard to the mode step
// and picks the upload mode there. The form pointer is only borrowed. The form goes away with the
// run, so a test that closes it must not use the pointer afterwards.
class VexelCfgBatchUploadFormTest : public test::ToolRunFixture {
protected:
    VexelCfgBatchUploadFormTest()
    {
        // By default the robot accepts an upload. A test that needs another outcome registers its
        // own answer for the same method and target later on.
        robot.on("PUT", uploadTarget, FakeRestRobot::reply(200, "ok"));
        VexelCfgInitForm& wizard = openAtModeStep();
        wizard.modeSelection().onBtnCfgWorkModeUploadClicked_();
        form = controller()->batchUploadForm();
    }

    // A tool file of model 3 with every document set.
    QString savedFile(const std::string& name = "s1.vexel_cfg_dat") const
    {
        // The model number 3 is written twice, into the base system document and as the selected
        // type. Of these, the upload body checked below holds neither: it carries only the user,
        // customized and agent documents.
        VexelCfgToolFile file;
        file.baseSystemCfg["mode_type"] = 3;
        file.baseUserCfg["pmu_enable"] = 1;
        file.kaironCustomizedCfg["lidar"]["aperture"] = 270;
        file.agentCfg["report"] = true;
        file.selectedModelType = 3;
        const QString path = QString::fromStdString(folder.path() + "/" + name);
        // EXPECT rather than ASSERT, because a fatal GoogleTest assertion can only stand in a
        // function that returns void.
        EXPECT_EQ(saveVexelToolFile(file, path), "");
        return path;
    }
    void load(const QString& path)
    {
        // The answer is queued before the slot runs, since the slot asks for the file and loads it
        // before it returns. With no answer queued, the chooser counts as cancelled.
        prompts->chooseFile({path, {}});
        form->onBtnSelCfgFileClicked();
    }
    // The enabled state of "Config File", address, "Upload Config", "Cancel", "Close".
    std::vector<bool> enabled() const
    {
        // The order here must match the three lists of expected states below, which are compared
        // as a whole.
        return {form->fileButton().isEnabled(), form->addressEdit().isEnabled(), form->uploadButton().isEnabled(),
                form->cancelButton().isEnabled(), form->formCloseButton().isEnabled()};
    }
    bool waitForIdle() const
    {
        // Cancel is enabled only while an upload runs, so its state tells when the form is idle. A
        // click on Upload switches it on before returning, so a wait begun right after the click
        // can't end on the state from before it.
        return QTest::qWaitFor([&] { return !form->cancelButton().isEnabled(); }, waitMs);
    }
    std::size_t puts() const
    {
        // The robot also records the host query that goes ahead of an upload, so the total number
        // of requests would count too much.
        std::size_t count = 0;
        for (const auto& request : robot.requests())
            count += request.method == "PUT" ? 1 : 0;
        return count;
    }

    // File button, address, Upload, Cancel, Close. Without a document only Upload and Cancel are
    // off; while busy only Cancel and Close are on, which is what lets a user leave during an
    // upload.
    const std::vector<bool> noDocument{true, true, false, false, true};
    const std::vector<bool> ready{true, true, true, false, true};
    const std::vector<bool> busy{false, false, false, true, true};
    pilotdeck::test::TempFolder folder;
    VexelCfgBatchUploadForm* form = nullptr;
};

TEST_F(VexelCfgBatchUploadFormTest, uploads_one_file_to_three_devices_in_a_row)
{
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(controller()->compareForm(), nullptr);
    EXPECT_EQ(form->windowTitle(), "Upload to Vexel Device");
    EXPECT_EQ(form->addressEdit().text(), "10.20.30.40");
    EXPECT_EQ(form->statusText(), "Select a config file and upload to vexel device.");
    EXPECT_EQ(enabled(), noDocument);

    load(savedFile());
    EXPECT_EQ(enabled(), ready);
    EXPECT_EQ(form->statusText(), "Config file loaded.");
    EXPECT_TRUE(form->pathEdit().text().endsWith("s1.vexel_cfg_dat"));

    const QString address = QString::fromStdString(deviceAddress());
    const QString withoutScheme = QString("127.0.0.1:%1").arg(robot.port());
    // One robot under three spellings. The status repeats the address as it was typed, apart from
    // the outer blanks, which are trimmed.
    for (const QString& host : {address, withoutScheme, " " + address + " "}) {
        SCOPED_TRACE(host.toStdString());
        form->addressEdit().setText(host);
        form->uploadButton().click();
        // Read before the event loop runs again, so the busy state has to be set by the click
        // itself and not by a later answer.
        EXPECT_EQ(enabled(), busy);
        EXPECT_EQ(form->elapsedText(), "0 s");
        ASSERT_TRUE(waitForIdle());
        EXPECT_EQ(form->statusText(), "upload to " + host.trimmed() + ", OK.");
        EXPECT_EQ(enabled(), ready);
        EXPECT_TRUE(form->elapsedText().isEmpty());
    }
    // One upload per address from a single load: the document stays in the form after each
    // success, so the file needn't be chosen again.
    ASSERT_EQ(puts(), 3u);
    const auto last = robot.requests().back();
    EXPECT_EQ(last.method, "PUT");
    EXPECT_EQ(last.target, uploadTarget);
    // The customized document travels under "kairond" and the user document under "base". The
    // system document's mode_type is left out, although the file has it. The writer ends the text
    // with a line feed, which is part of the body.
    EXPECT_EQ(last.body, R"({"agent":{"report":true},"base":{"user":{"pmu_enable":1}},"kairond":{"lidar":{"aperture":270}}})" "\n");
    EXPECT_TRUE(prompts->boxes().empty());
}

TEST_F(VexelCfgBatchUploadFormTest, refusals_before_an_upload)
{
    // The slot without a document, and a blank address.
    form->onBtnUploadClicked();
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].text, "Please select a config file first.");
    load(savedFile());
    form->addressEdit().setText("   ");
    form->uploadButton().click();
    ASSERT_EQ(prompts->boxes().size(), 2u);
    EXPECT_EQ(prompts->boxes()[1].title, "Error");
    EXPECT_EQ(prompts->boxes()[1].text, "The IP of the vexel device is not specified.");
    // Both refusals happen before any traffic: not even the host query was sent.
    EXPECT_EQ(robot.requestCount(), 0u);

    // A second file that fails leaves no document.
    const QString bad = QString::fromStdString(folder.path() + "/broken.vexel_cfg_dat");
    // The model type is a string where a number belongs. The stream is a temporary, so the file is
    // flushed and closed at the end of this statement, before it is loaded.
    std::ofstream(bad.toStdString()) << R"({"selected_vexel_model_type": "three"})";
    load(bad);
    ASSERT_EQ(prompts->boxes().size(), 3u);
    EXPECT_EQ(prompts->boxes()[2].title, "Error");
    EXPECT_FALSE(prompts->boxes()[2].text.isEmpty());
    // The document and path of the first, good file are dropped too, so a later upload can't send
    // the old document while the user believes the new one is loaded.
    EXPECT_TRUE(form->uploadDocument().isNull());
    EXPECT_TRUE(form->loadedPath().isEmpty());
    EXPECT_EQ(enabled(), noDocument);
    // A cancelled chooser changes nothing.
    form->onBtnSelCfgFileClicked();
    EXPECT_EQ(prompts->boxes().size(), 3u);
}

TEST_F(VexelCfgBatchUploadFormTest, cancel_during_the_host_query_and_during_the_upload)
{
    load(savedFile());
    const QString host = QString::fromStdString(deviceAddress());
    form->addressEdit().setText(host);
    // The host query is the first stage of an upload. Leaving it unanswered holds the form at
    // "connecting".
    robot.on("GET", "/?", FakeRestRobot::never());
    now = 5000;
    form->uploadButton().click();
    // The test's clock counts milliseconds: 61000 after the start is 61 s, shown as 1 m 1 s.
    // Calling showElapsed directly saves waiting for the display to refresh.
    now = 5000 + 61000;
    form->showElapsed();
    EXPECT_EQ(form->elapsedText(), "1 m 1 s");
    EXPECT_EQ(form->statusText(), "upload to " + host + ", connecting ...");
    EXPECT_FALSE(test::saveScreenshot(*form, "vexelcfg_batch_upload").empty());
    // Cancel only once the query has reached the robot, so that a request in flight is what gets
    // cancelled.
    ASSERT_TRUE(robot.waitForRequests(1));
    form->cancelButton().click();
    ASSERT_TRUE(waitForIdle());
    EXPECT_EQ(form->statusText(), "connect to " + host + ", canceled.");
    ASSERT_EQ(prompts->boxes().size(), 1u);
    EXPECT_EQ(prompts->boxes()[0].title, "Warning");
    EXPECT_EQ(prompts->boxes()[0].icon, QMessageBox::Warning);

    // Now the query succeeds and the upload hangs, which moves the cancel to the second stage. The
    // wording follows the stage: "connect to" for the query, "upload to" for the upload.
    robot.on("GET", "/?", FakeRestRobot::reply(200));
    robot.on("PUT", uploadTarget, FakeRestRobot::never());
    form->uploadButton().click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->statusText().startsWith("uploading"); }, waitMs));
    EXPECT_EQ(enabled(), busy);
    // The status can change before the request arrives, so the robot's own count decides when to
    // cancel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return puts() == 1; }, waitMs));
    form->cancelButton().click();
    ASSERT_TRUE(waitForIdle());
    EXPECT_EQ(form->statusText(), "upload to " + host + ", canceled.");
    ASSERT_EQ(prompts->boxes().size(), 2u);
    EXPECT_EQ(prompts->boxes()[1].text, "upload to " + host + ", canceled.");
    EXPECT_EQ(enabled(), ready);
}

// A refusal is an error; an upload that went out and lost its answer may have
// been taken: a warning, after the form's failed text.
TEST_F(VexelCfgBatchUploadFormTest, failures_are_reported_as_errors_and_lost_answers_as_warnings)
{
    load(savedFile());
    const QString host = QString::fromStdString(deviceAddress());
    form->addressEdit().setText(host);
    // A refused host query ends the attempt as "connect to", and the robot's answer for uploads
    // plays no part.
    robot.on("GET", "/?", FakeRestRobot::reply(404));
    form->uploadButton().click();
    ASSERT_TRUE(waitForIdle());
    EXPECT_EQ(form->statusText(), "connect to " + host + ", failed.\nThe device at " + host +
                                      " answered with HTTP status 404.");
    robot.on("GET", "/?", FakeRestRobot::reply(200));
    // An empty raw reply ends the connection without a single byte of HTTP, after the request was
    // received. The device may thus have acted on it, which is why the text tells the user to read
    // the device again.
    robot.on("PUT", uploadTarget, FakeRestRobot::replyRaw({}));
    form->uploadButton().click();
    ASSERT_TRUE(waitForIdle());
    const QString closed = "upload to " + host + ", failed.\nThe device at " + host +
                           " closed the connection before it answered. The change may still take effect: read the "
                           "device again to check.";
    EXPECT_EQ(form->statusText(), closed);
    ASSERT_EQ(prompts->boxes().size(), 2u);
    EXPECT_EQ(prompts->boxes()[1].title, "Warning");
    EXPECT_EQ(prompts->boxes()[1].icon, QMessageBox::Warning);
    EXPECT_EQ(prompts->boxes()[1].text, closed);
    EXPECT_TRUE(prompts->boxes()[1].detailedText.startsWith("Server returned nothing"))
        << prompts->boxes()[1].detailedText.toStdString();
}

TEST_F(VexelCfgBatchUploadFormTest, closing_during_an_upload_cancels_it_before_the_agent_goes)
{
    load(savedFile());
    form->addressEdit().setText(QString::fromStdString(deviceAddress()));
    robot.on("PUT", uploadTarget, FakeRestRobot::never());
    form->uploadButton().click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return puts() == 1; }, waitMs));
    // Seen on the worker thread, before the agent's destructor has waited for it.
    std::atomic<int> result{-1};
    // Set when the agent is destroyed, and true only if the result 2 had arrived by then. The
    // result starts at -1, so 2 can come from the signal alone.
    std::atomic<bool> resultBeforeDeletion{false};
    VexelCfgDeviceAgent* agent = controller()->deviceAgent();
    // A direct connection runs the lambda on the emitting thread. A queued one would wait for the
    // receiver's event loop and could be lost with the agent, so the order could not be seen.
    QObject::connect(agent, &VexelCfgDeviceAgent::signalResultUploadConfig, agent, [&](int value) { result = value; },
                     Qt::DirectConnection);
    // QObject emits destroyed from its base destructor, after the agent's own destructor body has
    // finished.
    QObject::connect(agent, &QObject::destroyed, [&] { resultBeforeDeletion = result == 2; });
    form->close();
    settle();
    EXPECT_EQ(plugin->controller(), nullptr);
    EXPECT_TRUE(resultBeforeDeletion);
}

TEST_F(VexelCfgBatchUploadFormTest, close_ends_the_run)
{
    // A QPointer turns null when the form is deleted, whereas the fixture's raw pointer would keep
    // the old address.
    QPointer<VexelCfgBatchUploadForm> guard = form;
    form->formCloseButton().click();
    settle();
    EXPECT_EQ(plugin->controller(), nullptr);
    EXPECT_TRUE(guard.isNull());
}

} // namespace
} // namespace vemo::kairon::pilot_deck
