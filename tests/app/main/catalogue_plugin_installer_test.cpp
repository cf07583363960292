// The installer on its own: the interface check before the host is even looked
// up, no host means nothing shown, and a host that cannot install is reported.
#include "main/catalogue_plugin_installer.h"

#include "app/plugin_host/plugin_host_harness.h"
#include "support/app/scripted_prompt_runner.h"

#include <QWidget>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace vemo::kairon::pilot_deck::test {
namespace {

TEST(CataloguePluginInstaller, the_interface_check_comes_before_the_host_and_failures_are_told)
{
    // minApi and maxApi become the bounds of the entry's latest revision, lookups is how often the
    // host callback has to run, and an empty box means that no prompt may appear.
    struct Case {
        const char* label;
        int minApi;
        int maxApi;
        bool hostThere;
        int lookups;
        std::string box;
    };
    const std::string refused = "Plugin download failure: Store. API interface is incompatible.";
    // The installer is built for interface 6913. A least version of 6914 is above it and a
    // greatest of 6912 below it, so both rows stop with no lookup. A bound of 0 sets no limit, and
    // 6913 to 6913 passes because both bounds are inclusive.
    const Case cases[] = {
        {"too new", 6914, 0, true, 0, refused},
        {"too old", 0, 6912, true, 0, refused},
        {"no host", 0, 0, false, 1, ""},
        // The fake catalogue has no package for it.
        {"no package", 6913, 6913, true, 1, "Plugin download failure: Store. Please try again."},
    };
    ScriptedPromptRunner::Scope prompts;
    pilotdeck::test::PluginHostHarness harness;
    QWidget dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        int lookups = 0;
        CataloguePluginInstaller installer(
            dialog,
            [&] {
                ++lookups;
                return c.hostThere ? harness.host : nullptr;
            },
            6913);
        auto entry = boost::make_shared<PluginInfo>();
        entry->id = "store.a";
        entry->name = "Store";
        entry->latestRevision = boost::make_shared<VersionInfo>();
        entry->latestRevision->id = "r1";
        entry->latestRevision->minApiVersion = c.minApi;
        entry->latestRevision->maxApiVersion = c.maxApi;
        // The prompt runner keeps its boxes from row to row, so the rows compare against the count
        // before the call.
        const std::size_t boxes = prompts->boxes().size();

        EXPECT_EQ(installer.install(entry), nullptr);
        EXPECT_EQ(lookups, c.lookups);
        if (c.box.empty()) {
            EXPECT_EQ(prompts->boxes().size(), boxes);
        } else {
            // This has to stop the test on failure, because back() on an empty list is undefined.
            ASSERT_EQ(prompts->boxes().size(), boxes + 1);
            EXPECT_EQ(prompts->boxes().back().text.toStdString(), c.box);
            EXPECT_EQ(prompts->boxes().back().parent, &dialog);
        }
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
