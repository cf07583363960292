// The details pane on its own, over hand-made records: its plug-in links lead
// back to the installed entry they name, whatever the id's characters, and only
// mail and plug-in links do anything.
#include "main/plugin_details_pane.h"

#include "support/app/captured_urls.h"

#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

// Gives the entry an empty latest revision, so a test can fill in dependencies without a null
// check.
boost::shared_ptr<PluginInfo> record(const std::string& id, const std::string& name)
{
    auto entry = boost::make_shared<PluginInfo>();
    entry->id = id;
    entry->name = name;
    entry->latestRevision = boost::make_shared<VersionInfo>();
    return entry;
}

class PluginDetailsPaneTest : public ::testing::Test {
protected:
    // The href of the pane's first plug-in link.
    QUrl firstPluginLink() const
    {
        // Read from the HTML the browser holds, so the link is tested as a click would deliver it.
        // StrictMode turns a badly encoded id into an invalid QUrl instead of repairing it, and no
        // match gives an empty one, which is invalid too.
        const auto match = QRegularExpression("href=\"(plugin:[^\"]*)\"").match(browser.toHtml());
        return match.hasMatch() ? QUrl(match.captured(1), QUrl::StrictMode) : QUrl();
    }

    QTextBrowser browser;
    PluginRegistry installed;
    // Declared after the browser and the registry it is built from, so both exist first and
    // outlive it.
    PluginDetailsPane pane{browser, installed};
    CapturedUrls opened;
};

TEST_F(PluginDetailsPaneTest, a_plugin_link_leads_back_to_the_installed_entry_it_names)
{
    // Unencoded, the ? and # of this id would start a query and a fragment and cut the id short.
    const auto odd = record("odd id?#&%:/x", "Odd");
    installed.emplace(odd->id, odd);
    const auto picked = record("store.a", "Picked");
    // Only the first dependency is in the registry, so the first link found has to be the odd
    // entry's.
    picked->latestRevision->dependencies = {{odd->id, "1.0"}, {"absent", "1.0"}};
    pane.show(*picked);

    const QUrl link = firstPluginLink();
    ASSERT_TRUE(link.isValid());
    // Starts as the picked entry, so the comparison below holds only if follow() replaces it.
    boost::shared_ptr<PluginInfo> selected = picked;
    EXPECT_TRUE(pane.follow(link, selected));
    EXPECT_EQ(selected, odd);
}

TEST_F(PluginDetailsPaneTest, only_mail_and_plugin_links_ask_for_the_details_again)
{
    struct Case {
        const char* link;
        bool shownAgain;
        bool mailed;
    };
    // A link to an absent plug-in still asks for the details again, but leaves the selection as it
    // was.
    const Case cases[] = {
        {"plugin:absent", true, false},
        {"mailto:ann@example.com", true, true},
        {"https://example.com/", false, false},
        {"file:///tmp/x", false, false},
        {"", false, false},
    };
    const auto picked = record("store.a", "Picked");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // The captured addresses pile up over the cases, so each case compares with the count
        // before it.
        const int mailsBefore = opened.urls().size();
        boost::shared_ptr<PluginInfo> selected = picked;
        EXPECT_EQ(pane.follow(QUrl(c.link), selected), c.shownAgain);
        EXPECT_EQ(selected, picked);
        EXPECT_EQ(opened.urls().size(), mailsBefore + (c.mailed ? 1 : 0));
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
