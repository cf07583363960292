// Installing from the catalogue: the interface check before any request, a
// package refused by the host, and one real installation with the catalogue
// served over loopback TLS and the package unpacked by the host.
#include "plugin_manager_fixture.h"

#include "app/cloud/cloud_fixture.h"
#include "cloud/cloud_plugin_manager_service.h"
#include "plugin_host/plugin_manager_service.h"
#include "support/zip_writer.h"

#include <QCryptographicHash>
#include <QSignalSpy>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::ZipEntry;
using testing::ElementsAre;
using testing::IsEmpty;

// A package of fixture id whose plugin.json adds `more`.
std::string packageOf(const std::string& id, const std::string& more, const std::string& scratch)
{
    // The library lies under bin/ and carries the plug-in's id as its file name, next to a
    // description of version 2.0.0.
    pilotdeck::test::writeZip(scratch, {ZipEntry::folder("bin/"),
                                        ZipEntry::file("bin/" + id + ".so", pilotdeck::test::fixtureLibrary(id)),
                                        ZipEntry::file("plugin.json", pilotdeck::test::descriptionText(id, "2.0.0", more))});
    // Returned as bytes, so a test can serve and hash exactly the same content.
    return pilotdeck::test::readFileBytes(scratch);
}

std::string sha256Of(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// No package is set for store.a, so an accepted revision fails as well. The request count and the
// end of the message tell a failed download from one that was never tried.
TEST_F(PluginManagerFixture, only_a_revision_that_accepts_this_interface_is_requested)
{
    struct Case {
        int minApi;
        int maxApi;
        bool requested;
    };
    // The bounds are inclusive and 0 leaves a side open. Against 6913, the range 6913..6913 fits,
    // a minimum of 6914 is one too high and a maximum of 6912 one too low.
    const Case cases[] = {{0, 0, true}, {6913, 6913, true}, {6914, 0, false}, {0, 6912, false}};
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minApi) + ".." + std::to_string(c.maxApi));
        harness.cloud->setPlugins({offer("store.a", "Tool", c.minApi, c.maxApi)});
        open();
        const std::size_t before = harness.cloud->requests().size();
        offered("store.a")->downloadButton()->click();
        EXPECT_EQ(harness.cloud->requests().size(), before + (c.requested ? 1 : 0));
        EXPECT_EQ(boxes().back(), std::string("Warning: Plugin download failure: Store store.a. ") +
                                      (c.requested ? "Please try again." : "API interface is incompatible."));
        // A failure must leave the button usable, so the user can try again.
        EXPECT_TRUE(offered("store.a")->downloadButton()->isEnabled());
    }
    // Without a revision nothing is asked and nothing shown.
    auto bare = offer("store.bare");
    bare->latestRevision.reset();
    const std::size_t shownBoxes = boxes().size();
    dialog->downloadPlugin(bare);
    EXPECT_EQ(boxes().size(), shownBoxes);
}

TEST_F(PluginManagerFixture, an_installed_plugin_joins_the_end_of_the_list_and_a_wrong_hash_is_refused)
{
    place("fixture.good", R"(, "category": "Tool")");
    load();
    const std::string package = packageOf("fixture.chain_c", R"(, "category": "Robots")", harness.folder("p.zip"));
    harness.cloud->setPackage("fixture.chain_c", std::vector<uint8_t>(package.begin(), package.end()));
    auto entry = offer("fixture.chain_c", "Robots");
    // As long as a SHA-256 in hex but not this package's, so the download itself works and the
    // check refuses the result.
    entry->latestRevision->packageHash = std::string(64, '0');
    harness.cloud->setPlugins({entry});
    signIn();
    open();
    // Watches both attempts; the single signal counted at the end shows that the refused one sent
    // none.
    QSignalSpy changed(dialog.get(), &NrvnPluginManagerWidget::pluginStatusChanged);
    // A filter that the new plug-in's Robots category does not match, to show that the new row
    // appears all the same.
    dialog->categoryTree()->setCurrentItem(categoryItem("Local", "Tool"));

    offered("fixture.chain_c")->downloadButton()->click();
    EXPECT_THAT(boxes(), ElementsAre("Warning: Plugin download failure: Store fixture.chain_c. Please try again."));
    EXPECT_EQ(installed("fixture.chain_c"), nullptr);

    // The dialog shares this entry, so the corrected hash takes effect without opening it again.
    entry->latestRevision->packageHash = sha256Of(package);
    offered("fixture.chain_c")->downloadButton()->click();
    EXPECT_EQ(boxes().back(), "Tips: Plugin download sucess: " + name("fixture.chain_c"));
    EXPECT_EQ(prompts->boxes().back().icon, QMessageBox::Information);
    // Last, though its id sorts first, and shown whatever the filter.
    EXPECT_THAT(shown(dialog->installedList()), ElementsAre("fixture.good", "fixture.chain_c"));
    // Installing does not load the plug-in: its row starts as not loaded and offers Run.
    EXPECT_EQ(look(*installed("fixture.chain_c")), "<font color=red>not loaded</font> | Run");
    EXPECT_EQ(look(*offered("fixture.chain_c")), "<font color=gray>unknown</font> |");
    // The new category joins the Local branch at once, after the one already there.
    EXPECT_THAT(tree(), ElementsAre("Local: [All] [Tool] [Robots]", "Store: [All] [Robots]"));
    EXPECT_EQ(changed.count(), 1);
    // Opened again: in id order from the host.
    open();
    EXPECT_THAT(shown(dialog->installedList()), ElementsAre("fixture.chain_c", "fixture.good"));
}

// The real catalogue over loopback TLS with the real account and plug-in host.
class CatalogueInstallTest : public CloudFixture {
protected:
    // The services are added and started first; then the host gets its context, interface version
    // and program folder, all before a test builds the dialog.
    CatalogueInstallTest()
    {
        context.addService(catalogue);
        context.addService(host);
        context.addService(commands);
        EXPECT_TRUE(context.startAllServices());
        host->setContext(shared);
        host->setApiVersion(6913, 6913);
        host->setProgramFolder(QString::fromStdString(folder.path()));
    }
    // The dialog goes first because it uses the services. The host then stops its plug-ins while
    // it still has a context, and gives the context up before the base class destroys it.
    ~CatalogueInstallTest() override
    {
        dialog.reset();
        host->stopAllPlugins();
        host->setContext(nullptr);
    }

    // The deleter does nothing because the base fixture owns the context. Copies of this pointer
    // do not keep it alive, so none may be used after the fixture is gone.
    boost::shared_ptr<context::IContext> shared{&context, [](context::IContext*) {}};
    // Needs the pointer above, so it has to stay declared after it.
    boost::shared_ptr<CloudPluginManagerService> catalogue = CloudPluginManagerService::create(shared);
    boost::shared_ptr<PluginManagerService> host = boost::make_shared<PluginManagerService>(
        "com.norvane.kairon.pilot_deck.plugin_manager", "Pilot Deck Plugin Manager");
    boost::shared_ptr<RecordingCommandManager> commands = boost::make_shared<RecordingCommandManager>();
    ScriptedPromptRunner::Scope prompts;
    std::unique_ptr<NrvnPluginManagerWidget> dialog;
};

TEST_F(CatalogueInstallTest, a_catalogue_plugin_is_downloaded_checked_unpacked_and_listed)
{
    signIn();
    service->setValue("login_status", QString("true"));
    // The same bytes are hashed into the catalogue reply and served as the package; if the two
    // differed, the installation would be refused.
    const std::string package = packageOf("fixture.good", R"(, "category": "Tool")", folder.file("p.zip"));
    cloud.on("GET", "/api/pilotdeck/plugins",
             FakeRestRobot::reply(200, R"([{"id": "fixture.good", "name": "Good", "category": "Tool",
                                           "latestRevision": {"id": "r7", "version": "2.0.0", "packageHash": ")" +
                                           sha256Of(package) + R"("}}])"));
    // The path is made of the plug-in's id and the revision's id, r7, not its version.
    cloud.on("GET", "/api/pilotdeck/plugins/fixture.good/revisions/r7/package", FakeRestRobot::reply(200, package));
    // The catalogue is read while the dialog is being built, so the sign-in and both replies have
    // to be in place by now.
    dialog = std::make_unique<NrvnPluginManagerWidget>(nullptr, shared);
    ASSERT_NE(dialog->catalogueList(), nullptr);
    ASSERT_EQ(dialog->catalogueList()->count(), 1);
    auto* row = qobject_cast<NrvnPluginInfoWidget*>(dialog->catalogueList()->itemWidget(dialog->catalogueList()->item(0)));
    row->downloadButton()->click();
    // back() on an empty list is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(prompts->boxes().empty());
    // The name comes from the unpacked package, as the catalogue calls this plug-in Good.
    EXPECT_EQ(prompts->boxes().back().text.toStdString(), "Plugin download sucess: Fixture fixture.good");
    ASSERT_EQ(dialog->installedList()->count(), 1);
    // Asks the host itself, so the plug-in is known to be registered and not merely listed; at()
    // throws if it is absent.
    EXPECT_EQ(host->getPluginRecords().at("fixture.good")->version->version, "2.0.0");
    // The same catalogue row as before the click, so the installation must update it in place.
    EXPECT_TRUE(row->downloadButton()->isHidden());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
