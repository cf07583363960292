/*
 * Tests the conversions between configuration values and what the user sees: JSON to QVariant and
 * back, numbers as text, the marker for a default value, and names chosen by language. The marker
 * and the name key both depend on the installed translation. The marker is kept in shared state,
 * so it has to be initialised again after each change of language. Name reading is also checked
 * for what it logs and for leaving the caller's text alone when it fails.
 */
#include "vexel_cfg_tool/helpers/display_text.h"
#include "vexel_cfg_tool/helpers/json_variant.h"
#include "vexel_cfg_tool/helpers/localized_name.h"

#include "support/app/map_translator.h"
#include "support/default_log_capture.h"
#include "support/json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck {
namespace {

using pilotdeck::test::compactJson;
using pilotdeck::test::parseJson;

TEST(JsonVariant, json_to_variant)
{
    struct Case {
        const char* json;
        QVariant expected;
    };
    // A whole number becomes an int even when written as 3.0. 4294967295 is above the largest int,
    // 2147483647, and becomes unsigned. Arrays, objects and null have no counterpart and give an
    // invalid variant.
    const Case cases[] = {
        {"3.0", QVariant(3)},
        {"4294967295", QVariant(4294967295u)},
        {"2.5", QVariant(2.5)},
        {"true", QVariant(true)},
        {R"("t\u00e9")", QVariant(QString::fromUtf8("t\xC3\xA9"))},
        {"[]", QVariant()},
        {"null", QVariant()},
        {"{}", QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const QVariant v = jsonToVariant(parseJson(c.json));
        // The type is compared on its own because QVariant's equality converts between number
        // types, so an int 3 would equal a double 3.0.
        EXPECT_EQ(v.type(), c.expected.type());
        EXPECT_EQ(v, c.expected);
    }
}

TEST(JsonVariant, variant_to_json)
{
    EXPECT_EQ(compactJson(variantToJson(QVariant(true))), "true");
    EXPECT_EQ(compactJson(variantToJson(QVariant(-3))), "-3");
    EXPECT_EQ(compactJson(variantToJson(QVariant(7u))), "7");
    EXPECT_EQ(compactJson(variantToJson(QVariant(0.5))), "0.5");
    EXPECT_EQ(variantToJson(QVariant(QString::fromUtf8("\xC3\xA9"))).asString(), "\xC3\xA9");
    // A string list is not converted and gives null, just as an invalid variant does.
    EXPECT_TRUE(variantToJson(QVariant(QStringList{"a"})).isNull());
    EXPECT_TRUE(variantToJson(QVariant()).isNull());
}

TEST(DisplayText, default_marker_in_every_language)
{
    initDefaultDisplayText();
    EXPECT_TRUE(isDefaultDisplayText("<default>"));
    {
        test::MapTranslator german(std::map<std::string, QString>{{"<default>", "<Standard>"}});
        // Installing a translator doesn't change the stored marker; this call fetches it anew.
        initDefaultDisplayText();
        EXPECT_EQ(defaultDisplayText(), "<Standard>");
        EXPECT_TRUE(isDefaultDisplayText("<Standard>"));
        // The untranslated marker is still recognised, so text made under another language keeps
        // its meaning.
        EXPECT_TRUE(isDefaultDisplayText("<default>"));
        EXPECT_FALSE(isDefaultDisplayText("3"));
    }
    // The translator is gone with its scope, and this puts the shared marker back for the tests
    // that follow.
    initDefaultDisplayText();
}

TEST(DisplayText, numbers)
{
    EXPECT_EQ(intToText(-12), "-12");
    // Six significant digits are kept, so 1234567 loses its last one and switches to exponent
    // form.
    EXPECT_EQ(doubleToText(1234567.0), "1.23457e+06");
    EXPECT_EQ(doubleToText(0.5), "0.5");
    EXPECT_EQ(textToDouble("2.25"), 2.25);
    // Text that is no number gives 0, which the result alone can't tell from a real zero.
    EXPECT_EQ(textToDouble("abc"), 0.0);
    EXPECT_EQ(radiansToDegreesText(3.141592653589793 / 2), QString("90") + QChar(0x00B0));
    EXPECT_EQ(optionalDoubleToText(boost::none), "");
    EXPECT_EQ(optionalDoubleToText(1.5), "1.5");
}

TEST(LocalizedName, takes_the_first_key_present)
{
    pilotdeck::test::DefaultLogCapture capture;
    std::string name;
    EXPECT_TRUE(readLocalizedName(parseJson(R"({"name_en": "Lidar", "name": "x"})"), name));
    EXPECT_EQ(name, "Lidar");
    EXPECT_TRUE(readLocalizedName(parseJson(R"({"name": "Only"})"), name));
    EXPECT_EQ(name, "Only");
    {
        // The key itself goes through translation: "name_en" becomes "name_de" and is tried first,
        // then "name_en", then "name".
        test::MapTranslator german(std::map<std::string, QString>{{"name_en", "name_de"}});
        EXPECT_TRUE(readLocalizedName(parseJson(R"({"name_de": "Abtaster", "name_en": "Lidar", "name": "x"})"), name));
        EXPECT_EQ(name, "Abtaster");
        EXPECT_TRUE(readLocalizedName(parseJson(R"({"name_en": "Lidar", "name": "x"})"), name));
        EXPECT_EQ(name, "Lidar");
    }
    name = "kept";
    EXPECT_FALSE(readLocalizedName(parseJson(R"({"title": "x"})"), name));
    EXPECT_EQ(name, "kept");
    // A node without a name is refused silently. Only the null node below leaves a warning.
    EXPECT_TRUE(capture.textsFrom("vemo.system.config").empty());
    EXPECT_FALSE(readLocalizedName(parseJson("null"), name));
    EXPECT_FALSE(capture.textsFrom("vemo.system.config").empty());
}

TEST(LocalizedName, a_name_holding_an_object_or_an_array_is_refused_without_throwing)
{
    pilotdeck::test::DefaultLogCapture capture;
    // The first node also has a usable "name", but the first key present decides, and there is no
    // falling back when its value is unusable.
    for (const char* node : {R"({"name_en": {"text": "Lidar"}, "name": "x"})", R"({"name": ["Lidar"]})"}) {
        SCOPED_TRACE(node);
        std::string name = "kept";
        // Starts as true, so the check below fails unless the call really returned false.
        bool read = true;
        EXPECT_NO_THROW(read = readLocalizedName(parseJson(node), name));
        EXPECT_FALSE(read);
        EXPECT_EQ(name, "kept");
    }
    EXPECT_FALSE(capture.textsFrom("vemo.system.config").empty());
    // A number or a bool is read as its text, as the JSON library gives it.
    std::string name;
    EXPECT_TRUE(readLocalizedName(parseJson(R"({"name": 7})"), name));
    EXPECT_EQ(name, "7");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
