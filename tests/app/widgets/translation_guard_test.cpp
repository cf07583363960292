/*
 * Checks a guard that judges whether a shown text went through translation and, if not, says why.
 * The first tests hand texts straight to untranslatedText and compare the reason it returns, in
 * English and then with the program's Chinese catalog installed. The later ones go through boxes,
 * failure labels, the progress panel and painted labels, where the guard speaks up as a test
 * failure; reported catches those failures so that they can be compared. What the guard remembers
 * outlives a test, so texts translated in one place count as translated later, and an installed
 * translator has to be taken out again.
 */
#include "support/app/translation_guard.h"

#include "host_api/widgets/failure_label.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/app/scripted_prompt_runner.h"
#include "widgets/progress_widget.h"
#include "support/test_executable.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace vemo::kairon::pilot_deck {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Looks the source up at run time under a context the caller picks, so a case can name one with no
// entry. Place markers such as %1 come back unfilled; callers fill them afterwards, so only the
// template passes through translation, not the finished sentence.
QString translated(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

struct ShownCase {
    const char* name;
    // A function and not a ready string: the table is built before main runs, while the
    // translation has to happen inside the test, just before the text is judged.
    std::function<QString()> shown;
    // Empty: the text passes.
    const char* why;
};

// Each case a text of its own: the guard remembers every text that passed
// through translation for the program's length.
const char* const mainWindow = "vemo::kairon::pilot_deck::NrvnPilotDeckMainWindow";

// The reasons are fragments of the guard's message, not the whole of it. Rows that expect a reason
// pin one ground each: no translation at all, no finished entry in the context used, raw text, or
// a raw argument or part inside an otherwise translated text.
const ShownCase shownCases[] = {
    {"a translated text", [] { return translated("QObject", "The robot did not answer in time"); }, ""},
    {"a catalog's text shown without translation",
     [] { return QString::fromLatin1("Measure Tool"); },
     "never passed through translation, though the catalogs hold it (context «"},
    {"a translated text with no Chinese entry",
     [] { return translated("QObject", "No catalog holds this sentence"); },
     "passed through translation in context «QObject», which has no finished Chinese entry"},
    {"a catalog's text translated in another context",
     [] { return translated("NoSuchForm", "Plugin loaded failure: %1.").arg("fixture.a"); },
     "its template «Plugin loaded failure: %1.» passed through translation in context «NoSuchForm», which has no "
     "finished Chinese entry"},
    {"an exception's what()",
     [] { return QString::fromStdString(std::runtime_error("End of file").what()); },
     "is raw text"},
    {"a single English word never translated",
     [] { return QString::fromLatin1("Achtung"); },
     "never passed through translation and no catalog holds it"},
    {"a template with an id",
     [] { return translated(mainWindow, "Plugin version incompatible: %1.").arg("Fixture fixture.newer_a"); }, ""},
    {"a template with a file name of several words",
     [] { return translated(mainWindow, "Plugin loaded failure: %1.").arg("cut in its header.nvcm"); }, ""},
    {"a template with the reader's message",
     [] { return translated(mainWindow, "Plugin stopped failure: %1.").arg("Syntax error: value expected"); },
     "its argument «Syntax error: value expected» of the translated «Plugin stopped failure: %1.» is raw text"},
    {"a template with a translated reason",
     [] {
         // The argument is judged apart from its template: this one was translated itself and
         // passes, while the raw syntax error in the row above is reported although its template
         // is translated.
         return translated(mainWindow, "Plugin loaded failure: %1.")
             .arg(translated("QObject", "The robot did not answer in time"));
     },
     ""},
    {"translated lines",
     [] {
         // The joined string as a whole never came out of translation; it passes because each of
         // its two lines did.
         return translated(mainWindow, "Plugin loaded failure: %1.").arg("a") + "\n" +
                translated("QObject", "The robot did not answer in time");
     },
     ""},
    {"translated sentences one after the other",
     [] {
         // The whole string also fits the template alone, with «a. The robot found no path» as its
         // argument, which was never translated. It passes only if the text is split after «a.»
         // and both sentences are recognised.
         return translated(mainWindow, "Plugin loaded failure: %1.").arg("a") + " " +
                translated("QObject", "The robot found no path.");
     },
     ""},
    {"a translated line and a raw one",
     [] { return translated(mainWindow, "Plugin loaded failure: %1.").arg("a") + "\nEnd of file"; },
     "its part «End of file» is raw text"},
    {"numbers and punctuation", [] { return QString("42 / 7.5%"); }, ""},
};

TEST(TranslationGuard, reads_each_text_as_translated_data_or_what_is_untranslated_and_why)
{
    for (const ShownCase& shownCase : shownCases) {
        SCOPED_TRACE(shownCase.name);
        const QString shown = shownCase.shown();
        const std::string problem = test::untranslatedText("box text", shown).toStdString();
        // An empty reason means the text must pass without any message; otherwise both the head of
        // the message, with the kind and the full text, and the reason must be there.
        if (*shownCase.why == '\0') {
            EXPECT_THAT(problem, IsEmpty());
        } else {
            EXPECT_THAT(problem, HasSubstr("untranslated box text «" + shown.toStdString() + "»"));
            EXPECT_THAT(problem, HasSubstr(shownCase.why));
        }
    }
}

TEST(TranslationGuard, under_a_chinese_translator_only_chinese_passes)
{
    // Translated in English before the program's Chinese is loaded.
    const QString english = translated("QObject", "The robot did not answer the request in time.");
    QTranslator chinese;
    const std::string catalog = pilotdeck::test::besideTestExecutable("media/info/lang/pilot_deck_zh.qm");
    // Loaded before it is installed: when the catalog is missing, the test ends here with the
    // application's translators untouched.
    ASSERT_TRUE(chinese.load(QString::fromStdString(catalog)));
    QCoreApplication::installTranslator(&chinese);
    const QString timeout = translated("QObject", "The robot did not answer in time");
    const QString plugin = translated("vemo::kairon::pilot_deck::MeasureToolWidget", "Pick Start\nand End");
    const std::string passing = test::untranslatedText("text", timeout).toStdString();
    const std::string englishProblem = test::untranslatedText("text", english).toStdString();
    const std::string pluginProblem = test::untranslatedText("text", plugin).toStdString();
    // The verdicts above depend on the installed translator, so they are taken first and kept as
    // strings. It is removed before the checks, which leaves later tests in English.
    QCoreApplication::removeTranslator(&chinese);

    // Shows that the catalog was really in use; without it the sentence would stay English and the
    // empty verdict below would prove nothing about Chinese.
    EXPECT_EQ(timeout, QString::fromUtf8("机器人未及时响应"));
    EXPECT_THAT(passing, IsEmpty());
    EXPECT_THAT(englishProblem, HasSubstr("untranslated text «The robot did not answer the request in time.»: passed "
                                          "through translation in context «QObject» but reads English under the "
                                          "Chinese translator"));
    // The measure plug-in's catalog is not loaded: its text reads English under Chinese.
    EXPECT_THAT(pluginProblem, HasSubstr("reads English under the Chinese translator"));
}

// The robot's "medium" is listed as 中: a sentence that names it so passes,
// one with the robot's own word does not; a word no catalog holds is data.
TEST(TranslationGuard, under_a_chinese_translator_a_robots_word_the_catalogs_translate_must_read_translated)
{
    QTranslator chinese;
    const std::string catalog = pilotdeck::test::besideTestExecutable("media/info/lang/pilot_deck_zh.qm");
    ASSERT_TRUE(chinese.load(QString::fromStdString(catalog)));
    QCoreApplication::installTranslator(&chinese);
    const char* const panel = "vemo::kairon::pilot_deck::NrvnRobotSpeedWidget";
    const QString refused = translated(panel, "Failed to set %1 to %2: the robot refused it.");
    const QString name = translated(panel, "Max Moving Speed");
    // The word is looked up under the bare class name, the sentence and the setting's name under
    // the one with namespaces. A lookup in the wrong context would return «medium» unchanged.
    const QString speed = translated("NrvnRobotSpeedWidget", "medium");
    // Both markers are filled in one call, so a percent sign and digit inside the name could not
    // be taken for a marker of the sentence.
    const auto problem = [&](const QString& word) {
        return test::untranslatedText("failure label", refused.arg(name, word)).toStdString();
    };
    // The same sentence three times, differing only in its last word, so a difference in verdict
    // comes from that word. All three are judged while Chinese is still installed.
    const std::string listed = problem(speed), raw = problem("medium"), data = problem("careful");
    QCoreApplication::removeTranslator(&chinese);

    EXPECT_EQ(speed, QString::fromUtf8("中"));
    EXPECT_THAT(listed, IsEmpty());
    EXPECT_THAT(raw, HasSubstr("holds «medium», a word the catalogs translate (as «中»), as the robot sent it"));
    EXPECT_THAT(data, IsEmpty());
}

// The failures the guard reports through the running test.
std::vector<std::string> reported(const std::function<void()>& show)
{
    testing::TestPartResultArray results;
    {
        // While this object lives, failures raised on this thread go into results instead of
        // failing the running test. The inner block ends it before the messages are read, so the
        // caller's own checks count again.
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        show();
    }
    std::vector<std::string> messages;
    for (int index = 0; index < results.size(); ++index) messages.push_back(results.GetTestPartResult(index).message());
    return messages;
}

TEST(TranslationGuard, watches_every_box_of_the_scripted_runner_and_every_failure_label)
{
    test::ScriptedPromptRunner::Scope prompts;
    QLabel label;
    const QString sentence = translated("QObject", "The robot did not answer in time");

    const QString error = translated("QObject", "Error");
    // «End of file» passes here as the separate detail, yet is reported below when it is the box's
    // main text.
    EXPECT_THAT(reported([&] { showCriticalMessage(nullptr, error, sentence, "End of file"); }), IsEmpty());
    EXPECT_THAT(reported([&] { showWarningMessage(nullptr, "Warn", sentence); }),
                ElementsAre(HasSubstr("untranslated box title «Warn»")));
    // The title is translated, so the single expected failure can only come from the text.
    EXPECT_THAT(reported([&] { showCriticalMessage(nullptr, error, "End of file"); }),
                ElementsAre(HasSubstr("untranslated box text «End of file»: is raw text")));
    EXPECT_THAT(reported([&] { showFailureLabel(label, sentence, "End of file"); }), IsEmpty());
    EXPECT_THAT(reported([&] { showFailureLabel(label, "Connection reset by peer"); }),
                ElementsAre(HasSubstr("untranslated failure label «Connection reset by peer»: is raw text")));
}

// Both ends of the one progress panel: the fake main service plug-ins and
// services call, and the real panel whose failure the main service shows.
TEST(TranslationGuard, watches_the_failure_of_the_fake_main_services_progress_and_of_the_real_panel)
{
    const QString sentence = translated("QObject", "The robot did not answer in time");
    test::FakePilotDeckMain main;
    EXPECT_THAT(reported([&] { main.setProgressError(sentence.toStdString()); }), IsEmpty());
    EXPECT_THAT(reported([&] { main.setProgressError("Sync map timeout."); }),
                ElementsAre(HasSubstr("untranslated progress failure «Sync map timeout.»")));

    ProgressWidget panel("Sync Map", nullptr, true, true, 0.9);
    EXPECT_THAT(reported([&] { panel.onProgressWidgetError_(sentence); }), IsEmpty());
    ProgressWidget raw("Sync Map", nullptr, true, true, 0.9);
    // The message names a failure label and not a progress failure, as the fake's does: the real
    // panel is caught through the label it fills.
    EXPECT_THAT(reported([&] { raw.onProgressWidgetError_(QString::fromLatin1("Connection reset by peer")); }),
                ElementsAre(HasSubstr("untranslated failure label «Connection reset by peer»: is raw text")));
}

// One label's style and the way it got its text, with whether its first painting must be reported.
struct PaintedCase {
    const char* name;
    const char* styleSheet;
    // Set with setText after showFailureLabel gave it its sentence; null: none.
    const char* setAfter;
    bool throughShowFailureLabel;
    bool reported;
};

// The colour decides along with the route: #FF6B6B (255, 107, 107) counts as a failure's red,
// while the amber #E8B04A (232, 176, 74) does not, though its red part is high too.
const PaintedCase paintedCases[] = {
    {"a red failure set with setText", "QLabel { color: red; }", nullptr, false, true},
    {"a light red failure set with setText", "QLabel { color: #FF6B6B; }", nullptr, false, true},
    {"a red failure through showFailureLabel", "QLabel { color: red; }", nullptr, true, false},
    {"a failure label given another text with setText", "QLabel { color: red; }", "Done", true, true},
    {"a white status set with setText", "QLabel { color: white; }", nullptr, false, false},
    {"an amber warning set with setText", "QLabel { color: #E8B04A; }", nullptr, false, false},
};

TEST(TranslationGuard, a_label_painted_red_with_a_text_showFailureLabel_did_not_give_it_is_reported)
{
    // A translated sentence, so that a report is about how the label was filled and not about its
    // wording.
    const QString sentence = translated("QObject", "The robot did not answer in time");
    for (const PaintedCase& paintedCase : paintedCases) {
        SCOPED_TRACE(paintedCase.name);
        QLabel label;
        // The report gives this name in brackets after the text, which is how the label is found
        // among others.
        label.setObjectName("statusLabel");
        label.setStyleSheet(paintedCase.styleSheet);
        if (paintedCase.throughShowFailureLabel)
            showFailureLabel(label, sentence);
        else
            label.setText(sentence);
        if (paintedCase.setAfter != nullptr) label.setText(paintedCase.setAfter);
        // Grabbing renders the label without showing it, and that painting is what triggers the
        // check. Each row has a fresh label, since a text already reported is not reported again.
        const auto messages = reported([&] { label.grab(); });
        if (paintedCase.reported)
            EXPECT_THAT(messages, ElementsAre(HasSubstr("failure label «" + label.text().toStdString() +
                                                        "» (statusLabel) is painted in a failure's colour but was "
                                                        "not set through showFailureLabel")));
        else
            EXPECT_THAT(messages, IsEmpty());
        // Said once while its text stays.
        EXPECT_THAT(reported([&] { label.grab(); }), IsEmpty());
    }
}

// Only the box shown before any setting can be read is English by right, and
// only with its own folder; the usage box reads in the chosen language like any other.
TEST(TranslationGuard, exempts_only_the_working_folder_box_by_its_exact_title_and_text)
{
    test::ScriptedPromptRunner::Scope prompts;
    const QString folder = QCoreApplication::applicationDirPath();
    EXPECT_THAT(reported([&] {
                    showCriticalMessage(nullptr, "Error", "failed to set working directory to:\n" + folder);
                }),
                IsEmpty());
    // One more path segment after the real folder is enough to lose the exemption. Contains is
    // used because the raw title may bring a report of its own beside the one on the text.
    EXPECT_THAT(reported([&] {
                    showCriticalMessage(nullptr, "Error", "failed to set working directory to:\n" + folder + "/other");
                }),
                Contains(HasSubstr("untranslated box text")));
    EXPECT_THAT(reported([&] {
                    showWarningMessage(nullptr, "Help", "Norvane Pilot Deck\n\nCommand Line Option Usage:\n");
                }),
                Contains(HasSubstr("untranslated box text")));
}

} // namespace
} // namespace vemo::kairon::pilot_deck
