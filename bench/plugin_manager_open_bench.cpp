// Opening the plug-in manager while signed in, with 20 catalogue rows whose
// icons the loopback cloud serves 200 ms after each request: the dialog as
// built (icons fetched off the GUI thread after it is up) beside the same 20
// icons fetched one after the other before the dialog is built, same cloud,
// same run.
#include "cloud/cloud_account_manager_service.h"
#include "cloud/cloud_plugin_manager_service.h"
#include "cloud/cloud_settings.h"
#include "context/application_context.h"
#include "main/nrvn_plugin_manager_widget.h"
#include "support/app/fake_config_manager.h"
#include "support/fake_rest_robot.h"
#include "support/ratio_report.h"
#include "support/test_certificate.h"

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using pilotdeck::test::FakeRestRobot;
using namespace vemo::kairon::pilot_deck;

// Measures how long the plug-in manager dialog takes to construct, once by itself and once after
// its icons have been fetched one at a time. Both benchmarks share a single Cloud, which starts a
// local server with canned replies, points the settings at it, starts the services and signs in.
// The dialog receives only that object's context. The Cloud is created on first use, inside a
// running benchmark, so the QApplication made in main already exists by then.
constexpr int rows = 20;

// Row i gets the id store.plugin followed by i, with one revision r1 holding one icon.png.
// BM_SequentialIcons asks for exactly those revision and icon names, so they must change together.
// The comma goes before every row but the first, which keeps the array valid JSON.
std::string catalogueBody()
{
    std::string body = "[";
    for (int i = 0; i < rows; ++i) {
        const std::string id = "store.plugin" + std::to_string(i);
        body += std::string(i ? "," : "") + "{\"id\": \"" + id + "\", \"name\": \"Plugin " + std::to_string(i) +
                "\", \"category\": \"Tool\", \"latestRevision\": {\"id\": \"r1\", \"version\": \"1.0\", \"icons\": "
                "[{\"name\": \"icon.png\", \"width\": 64, \"height\": 64, \"scaleFactor\": 1.0}]}}";
    }
    return body + "]";
}

struct Cloud {
    Cloud()
    {
        cloud.setRecording(false);
        cloud.on("POST", "/oauth/token",
                 FakeRestRobot::reply(200, R"({"access_token": "a", "refresh_token": "r", "expires_in": 3600})"));
        cloud.on("GET", "/api/pilotdeck/plugins", FakeRestRobot::reply(200, catalogueBody()));
        cloud.onOther(FakeRestRobot::replyAfter(std::chrono::milliseconds(200), 200, "not a picture"));
        config->setValue(CloudSettingKeys::baseUrl, QString::fromStdString(cloud.baseAddress() + ":" +
                                                                           std::to_string(cloud.port())));
        config->setValue(CloudSettingKeys::caBundlePath, QString::fromStdString(certificate.caFile()));
        config->setValue(CloudSettingKeys::clientCredential, std::string("bench:client"));
        config->setValue("login_status", QString("true"));
        // The address, certificate bundle, credential and login flag are already in the
        // configuration when the services start and the login runs.
        context->addService(config);
        context->addService(account);
        context->addService(catalogue);
        // A failed start or login throws, so a signed-out dialog is never timed. The exception
        // leaves the static in cloud() uninitialised, and the next call would build it again.
        if (!context->startAllServices() || !account->login("user@example.com", "pass", false))
            throw std::runtime_error("the loopback cloud did not sign in");
    }
    // The destructor body runs before the members are destroyed, so the services leave the context
    // while they still exist.
    ~Cloud() { context->removeAllServices(); }

    // Declaration order matters from here on: the server's initialiser reads the certificate
    // files, and both services are created from the context. Moving a member above the one it uses
    // would hand over an unconstructed object.
    pilotdeck::test::TestCertificate certificate;
    FakeRestRobot cloud{certificate.certificateFile(), certificate.keyFile()};
    boost::shared_ptr<vemo::context::ApplicationContext> context =
        boost::make_shared<vemo::context::ApplicationContext>();
    boost::shared_ptr<test::FakeConfigManager> config = boost::make_shared<test::FakeConfigManager>();
    boost::shared_ptr<CloudAccountManagerService> account = CloudAccountManagerService::create({context, {}, {}, {}});
    boost::shared_ptr<CloudPluginManagerService> catalogue = CloudPluginManagerService::create(context);
};

Cloud& cloud()
{
    static Cloud instance;
    return instance;
}

void openDialog(benchmark::State& state)
{
    auto dialog = std::make_unique<NrvnPluginManagerWidget>(nullptr, cloud().context);
    // The list must already hold all 20 rows when the constructor returns; otherwise the run ends
    // with an exception and no time is reported for an incomplete dialog.
    if (dialog->catalogueList() == nullptr || dialog->catalogueList()->count() != rows)
        throw std::runtime_error("the catalogue did not arrive");
    state.PauseTiming();
    // Closing waits for the one icon in flight; not part of opening.
    dialog.reset();
    state.ResumeTiming();
}

void BM_PluginManagerOpen(benchmark::State& state)
{
    for (auto _ : state)
        openDialog(state);
}
// One iteration per repetition gives five separate samples. The name, iteration count and
// repetition count all become part of the reported name, which main spells out for the ratio, so a
// change here needs the same change there.
BENCHMARK(BM_PluginManagerOpen)->Name("plugin_manager_open")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_SequentialIcons(benchmark::State& state)
{
    for (auto _ : state) {
        // With 20 icons and 200 ms before each answer, fetching in turn adds about 4 seconds
        // before the dialog is built.
        for (const auto& entry : cloud().catalogue->getPlugins())
            benchmark::DoNotOptimize(cloud().catalogue->getPluginIcon(entry->id, "r1", "icon.png"));
        openDialog(state);
    }
}
BENCHMARK(BM_SequentialIcons)->Name("sequential_icons")->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

// Qt's offscreen platform plug-in never frees its screen objects.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks this function up by its C name and reads one suppression per line.
    // Without that sanitizer nothing calls it.
    return "leak:libqoffscreen.so\n";
}

int main(int argc, char** argv)
{
    // The final 0 keeps a platform already chosen in the environment. The variable has to be set
    // before the QApplication, whose constructor loads the platform plug-in.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return pilotdeck::bench::runWithRatios(
        argc, argv,
        {{"plugin_manager_open/iterations:1/repeats:5", "sequential_icons/iterations:1/repeats:3",
          "plugin_manager_open vs sequential_icons"}});
}
