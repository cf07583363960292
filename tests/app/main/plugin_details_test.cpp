// The plug-in manager's details pane: its lines for the picked plug-in, the
// links between installed plug-ins, escaped outside text and which links open.
#include "plugin_manager_fixture.h"

#include "support/app/captured_urls.h"

#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

#include <gmock/gmock.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The helpers work on the dialog as a user would: pick() selects a row of the installed list,
// pane() reads the details that follow, and link() takes an address out of them to hand to
// onPluginAnchorClicked(). The highlight is checked apart from the selected entry, because the two
// can differ after a link is followed.
class PluginDetailsTest : public PluginManagerFixture {
protected:
    void pick(NrvnPluginInfoWidget* row)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(row, nullptr);
        QListWidget* list = dialog->installedList();
        // The row is a widget set on a list item, so its index is found by comparing each item's
        // widget.
        for (int i = 0; i < list->count(); ++i)
            if (list->itemWidget(list->item(i)) == row) list->setCurrentRow(i);
    }
    std::string pane() const
    {
        // Line breaks within a paragraph and ends of paragraphs both come out as \n, so the
        // expected texts need only one kind of break.
        return dialog->detailsBrowser()->toPlainText().replace(QChar::LineSeparator, '\n').toStdString();
    }
    // The first href of the pane that starts with prefix.
    QUrl link(const QString& prefix) const
    {
        // The prefix is escaped to match literally, and the capture runs from it to the closing
        // quote.
        const auto match = QRegularExpression("href=\"(" + QRegularExpression::escape(prefix) + "[^\"]*)\"")
                               .match(dialog->detailsBrowser()->toHtml());
        return match.hasMatch() ? QUrl(match.captured(1), QUrl::StrictMode) : QUrl();
    }
    static bool highlighted(const NrvnPluginInfoWidget* row) { return row->styleSheet().contains("rgb(45, 45, 45)"); }

    CapturedUrls opened;
};

TEST_F(PluginDetailsTest, the_pane_lists_the_fields_with_their_fallbacks_and_line_breaks)
{
    // In a raw string \n stays a backslash and an n, so it is the JSON parser that makes the line
    // break.
    place("fixture.good", R"(, "description": "line one\nline two", "releaseNote": "fixed\nmore")");
    load();
    open();
    pick(installed("fixture.good"));
    EXPECT_EQ(pane(), "\nFixture fixture.good\n\nVersion: 1.0.0\nAuthor: unknown\nDescription: \nline one\nline two\n\n"
                      "Release Notes: \nfixed\nmore\n\nDepends on: \nNone\n\nProvides: \nNone\n");
    // The plain text would not reveal a mail link without an address, so the HTML is searched as
    // well.
    EXPECT_THAT(dialog->detailsBrowser()->toHtml().toStdString(), Not(HasSubstr("mailto")));
}

TEST_F(PluginDetailsTest, markup_in_outside_text_shows_as_text_and_the_address_arrives_encoded)
{
    place("fixture.good", R"(, "name": "<b>Bold</b> <a href='file:///etc'>x</a>",
                             "author": {"name": "Ann & Co", "email": "ann?subject=hi&body=x@example.com"})");
    load();
    open();
    pick(installed("fixture.good"));
    // Had the name been taken as markup, the plain text would have lost its tags.
    EXPECT_THAT(pane(), HasSubstr("<b>Bold</b> <a href='file:///etc'>x</a>"));
    EXPECT_THAT(pane(), HasSubstr("Author: Ann & Co\nEmail: ann?subject=hi&body=x@example.com"));
    EXPECT_FALSE(link("file:").isValid());

    const QUrl address = link("mailto:");
    ASSERT_TRUE(address.isValid());
    dialog->onPluginAnchorClicked(address);
    // Encoded, the ?, = and & become %3F, %3D and %26 and stay part of the address; as they are,
    // they would begin a subject and a body for the mail. The @ is left alone.
    EXPECT_THAT(opened.urls(), ElementsAre("mailto:ann%3Fsubject%3Dhi%26body%3Dx@example.com"));
    EXPECT_THAT(pane(), HasSubstr("Email: "));

    // Only the scheme decides: a web link naming mailto is not opened.
    dialog->onPluginAnchorClicked(QUrl("https://example.com/?mailto:ann@example.com"));
    dialog->onPluginAnchorClicked(QUrl("file:///tmp/x?mailto:"));
    // Still the one mail link from above, so neither of the last two addresses was opened.
    EXPECT_EQ(opened.urls().size(), 1);
}

TEST_F(PluginDetailsTest, dependencies_link_installed_plugins_both_ways)
{
    // Beta needs Alpha and an absent plug-in, while fixture.good needs only plug-ins that are not
    // installed.
    place("fixture.chain_c", R"(, "name": "Alpha")");
    place("fixture.chain_b", R"(, "name": "Beta", "dependencies": {"fixture.chain_c": "1.0", "fixture.absent": "1.0"})");
    place("fixture.good", R"(, "dependencies": {"fixture.absent": "1.0", "fixture.other": "2.0"})");
    load();
    open();
    pick(installed("fixture.chain_c"));
    // Provides is the reverse direction: the installed plug-ins that depend on the picked one.
    EXPECT_THAT(pane(), HasSubstr("Depends on: \nNone\n\nProvides: \nBeta"));
    pick(installed("fixture.good"));
    // Dependencies that are not installed are left out, so a list holding only those reads the
    // same as an empty one.
    EXPECT_THAT(pane(), HasSubstr("Depends on: \nNone\n"));

    pick(installed("fixture.chain_b"));
    EXPECT_THAT(pane(), HasSubstr("Depends on: \nAlpha\n\nProvides: \nNone"));
    EXPECT_FALSE(highlighted(installed("fixture.chain_c")));
    // The only plug-in link here is Alpha's. Following it changes the selected entry and the
    // details, but the highlight stays on Beta's row, which is still the one picked in the list.
    dialog->onPluginAnchorClicked(link("plugin:"));
    EXPECT_EQ(dialog->selectedEntry()->id, "fixture.chain_c");
    EXPECT_THAT(pane(), HasSubstr("Alpha\n\nVersion: 1.0.0"));
    EXPECT_TRUE(highlighted(installed("fixture.chain_b")));
    EXPECT_FALSE(highlighted(installed("fixture.chain_c")));
    EXPECT_TRUE(opened.urls().isEmpty());
}

TEST_F(PluginDetailsTest, switching_lists_removes_the_highlight_and_keeps_the_details)
{
    place("fixture.good");
    load();
    harness.cloud->setPlugins({offer("store.a")});
    signIn();
    open();
    pick(installed("fixture.good"));
    EXPECT_TRUE(highlighted(installed("fixture.good")));
    const std::string before = pane();
    // Moving to a store category takes the highlight off the installed row, while the details stay
    // until another entry is picked.
    dialog->categoryTree()->setCurrentItem(categoryItem("Store", "All"));
    EXPECT_FALSE(highlighted(installed("fixture.good")));
    EXPECT_EQ(pane(), before);
    // A catalogue entry shows its latest revision.
    dialog->catalogueList()->setCurrentRow(0);
    EXPECT_THAT(pane(), HasSubstr("Store store.a\n\nVersion: 2.0.0"));
    // One without a revision.
    auto bare = offer("store.bare");
    // Without a revision the version and release notes fall back to unknown, but the dependencies
    // read None.
    bare->latestRevision.reset();
    ASSERT_TRUE(dialog->addPluginEntry(bare, false));
    dialog->catalogueList()->setCurrentRow(1);
    EXPECT_THAT(pane(), HasSubstr("Version: unknown"));
    EXPECT_THAT(pane(), HasSubstr("Release Notes: \nunknown\n\nDepends on: \nNone"));
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
