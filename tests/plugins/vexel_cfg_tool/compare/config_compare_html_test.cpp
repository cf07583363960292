// The compare form's rendering of one side of a comparison.
#include "vexel_cfg_tool/compare/config_compare.h"
#include "vexel_cfg_tool/compare/config_compare_html.h"

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::parseJson;

struct Sides {
    QString left;
    QString right;
};

// Both sides are drawn from one comparison, each with its own values; the flag tells the renderer
// which side it draws, true for the left.
Sides render(const char* left, const char* right)
{
    const Json::Value leftValue = parseJson(left);
    const Json::Value rightValue = parseJson(right);
    Json::Value comparison;
    compareConfigValues(leftValue, rightValue, comparison);
    return {renderComparedSide(comparison, leftValue, true), renderComparedSide(comparison, rightValue, false)};
}

TEST(ConfigCompareHtml, colours_and_layout)
{
    const Sides equal = render(R"({"a": 1, "b": {"c": "x"}})", R"({"a": 1, "b": {"c": "x"}})");
    EXPECT_FALSE(equal.left.contains("<font"));
    EXPECT_EQ(equal.left, equal.right);
    // Each level adds three non-breaking spaces, so a has three before it and c has six. A comma
    // follows a member unless it is the last.
    EXPECT_EQ(equal.left, "{<br>&nbsp;&nbsp;&nbsp;&quot;a&quot;&nbsp;:&nbsp;1,<br>&nbsp;&nbsp;&nbsp;&quot;b&quot;&nbsp;:"
                          "&nbsp;{<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&quot;c&quot;&nbsp;:&nbsp;&quot;x&quot;<br>"
                          "&nbsp;&nbsp;&nbsp;}<br>}");

    const Sides oneSided = render(R"({"a": 1, "only": 2})", R"({"a": 1})");
    // A member found on one side only is green there and leaves no trace on the other.
    EXPECT_TRUE(oneSided.left.contains("<font color=green>&quot;only&quot;&nbsp;:&nbsp;2</font>"));
    EXPECT_FALSE(oneSided.right.contains("only"));

    const Sides differing = render(R"({"a": 1, "b": 2})", R"({"a": 5, "b": 2})");
    // The colour covers the key, the value and the trailing comma, while b, being equal, stays
    // plain.
    EXPECT_TRUE(differing.left.contains("<font color=red>&quot;a&quot;&nbsp;:&nbsp;1,</font>"));
    EXPECT_TRUE(differing.right.contains("<font color=red>&quot;a&quot;&nbsp;:&nbsp;5,</font>"));
    EXPECT_FALSE(differing.left.contains("<font color=red>&quot;b"));
}

TEST(ConfigCompareHtml, arrays_escapes_and_plain_roots)
{
    const Sides arrays = render(R"({"list": [1, {"k": 2}], "empty": []})", R"({"list": [1, {"k": 2}], "empty": []})");
    EXPECT_TRUE(arrays.left.contains("&quot;empty&quot;&nbsp;:&nbsp;[]"));
    // A plain element starts its line; an object element is indented three blanks per level.
    EXPECT_TRUE(arrays.left.contains("[<br>1,<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;{<br>"));

    const Sides escaped = render(R"({"a<b": "<img src=x>", "q": "it's \"so\" & more"})",
                                 R"({"a<b": "<img src=x>", "q": "it's"})");
    EXPECT_TRUE(escaped.left.contains("&quot;a&lt;b&quot;"));
    EXPECT_TRUE(escaped.left.contains("&quot;&lt;img&nbsp;src=x&gt;&quot;"));
    // Two escapings stack up: JSON puts a backslash before the inner quote, then the quote itself
    // becomes an HTML entity.
    EXPECT_TRUE(escaped.left.contains("it&#39;s&nbsp;\\&quot;so\\&quot;&nbsp;&amp;&nbsp;more"));
    // Neither a value nor a key may reach the page as live markup.
    EXPECT_FALSE(escaped.left.contains("<img"));
    EXPECT_FALSE(escaped.left.contains("a<b"));

    // A cleared side: the comparison is a plain code, so both show plain JSON.
    const Sides cleared = render("null", R"({"a": 1})");
    EXPECT_EQ(cleared.left, "null");
    EXPECT_FALSE(cleared.right.contains("<font"));
    EXPECT_TRUE(cleared.right.contains("&quot;a&quot;&nbsp;:&nbsp;1"));
}

TEST(ConfigCompareHtml, escape_order)
{
    // An ampersand produced by an escape must not be escaped again. Line feed and carriage return
    // each give a break, so a CR LF pair gives two.
    EXPECT_EQ(escapeHtml("&<>\"' \n\r"), "&amp;&lt;&gt;&quot;&#39;&nbsp;<br><br>");
    // Text that already looks like an entity is shown literally, its ampersand escaped like any
    // other.
    EXPECT_EQ(escapeHtml("&lt;"), "&amp;lt;");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
