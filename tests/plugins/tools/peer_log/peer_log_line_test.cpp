// The peer-log line both ways, the auto-save path and root, and the filter test.
#include "tools/peer_log/auto_save_clock.h"
#include "tools/peer_log/peer_log_filter.h"
#include "tools/peer_log/peer_log_line.h"

#include "peer_log_fixture.h"

#include <gtest/gtest.h>

namespace vemo::kairon::pilot_deck::test {
namespace {

using log_view::formatPeerLogLine;
using log_view::parsePeerLogLine;

// Pins the text form of a log record and the rules around it, with tables of literal inputs and
// results. A record goes through formatPeerLogLine to one CRLF-ended line and back through
// parsePeerLogLine, which gives an empty result for text it rejects. The remaining tests cover
// where auto-save puts its file and which records a filter shows. The tests share no state, so
// each can run alone and in any order.
TEST(PeerLogLine, is_written_byte_exact_with_breaks_blanked_and_a_bracket_of_the_source_mended)
{
    struct Row {
        const char* source;
        int level;
        const char* message;
        const char* line;
    };
    // Level 7 has no name and is written as NULL. A ] in the source becomes ), since the first ]
    // ends the source when the line is read back; brackets in the message stay. Each control
    // character becomes one space, so \r\n gives two, while a tab is kept.
    const Row rows[] = {
        {"a.b", 1, "started", "[a.b] [INFO] started\r\n"},
        {"a", 7, "odd", "[a] [NULL] odd\r\n"},
        {"a]b", 4, "x] [DEBUG] y", "[a)b] [FATAL] x] [DEBUG] y\r\n"},
        {"a\r\nb", 2, "one\ntwo\rthree\tfour\x7f", "[a  b] [WARN] one two three\tfour \r\n"},
        {"", 0, "", "[] [DEBUG] \r\n"},
    };
    for (const Row& row : rows) EXPECT_EQ(formatPeerLogLine(row.source, row.level, row.message), row.line) << row.line;
}

TEST(PeerLogLine, every_written_record_loads_back_as_itself_but_control_characters)
{
    // Spaces at either end, tabs, UTF-8 text, an empty source and brackets in the message must all
    // survive, so neither direction may trim or escape.
    const LogRow records[] = {
        {"a.b", 1, "started"},       {"", 3, "empty source"},  {"a", 2, ""},
        {" s ", 0, "  [x] ]y[  "},   {"vemo.ä", 4, "grüße ✓"}, {"tab\tbed", 1, "a\tb"},
    };
    for (const LogRow& record : records) {
        const std::string line = formatPeerLogLine(record.source, record.level, record.message);
        // Only the LF is cut. The CR is still there, and the parser has to drop it or every
        // message would end in one.
        const auto loaded = parsePeerLogLine(line.substr(0, line.size() - 1));  // as read up to the LF
        ASSERT_TRUE(loaded) << line;
        EXPECT_EQ(loaded->source, record.source);
        EXPECT_EQ(loaded->level, record.level);
        EXPECT_EQ(loaded->message, record.message);
    }
    // A line break is lost for good: it is written as a space and reads back as "x y", still one
    // record.
    const std::string written = formatPeerLogLine("a", 1, "x\ny");
    const auto broken = parsePeerLogLine(written.substr(0, written.size() - 1));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->message, "x y");
}

TEST(PeerLogLine, loading_takes_only_whole_lines_of_the_written_form)
{
    struct Row {
        const char* line;
        bool loads;
        const char* message;
    };
    // The space after the level's bracket is part of the form, even before an empty message. NULL
    // is written but not read, and level names match by exact case without padding. In "[a [INFO]
    // text" the first ] comes after INFO, so no level bracket follows it. A second [ERROR] in the
    // message is plain text.
    const Row rows[] = {
        {"[a.b] [WARN] ", true, ""},
        {"[a.b] [WARN]", false, ""},
        {"[] [WARN] text", true, "text"},
        {"[a] [NULL] text", false, ""},
        {"[a] [info] text", false, ""},
        {"[a] [ INFO ] text", false, ""},
        {"[a][INFO] text", false, ""},
        {"[a] [INFO]text", false, ""},
        {" [a] [INFO] text", false, ""},
        {"[a [INFO] text", false, ""},
        {"", false, ""},
        {"[", false, ""},
        {"[a] [INFO] x [ERROR] y\r", true, "x [ERROR] y"},
    };
    for (const Row& row : rows) {
        const auto loaded = parsePeerLogLine(row.line);
        EXPECT_EQ(static_cast<bool>(loaded), row.loads) << row.line;
        // The second check keeps an empty result from being dereferenced after a mismatch that the
        // line above has already reported.
        if (loaded && row.loads) {
            EXPECT_EQ(loaded->message, row.message) << row.line;
        }
    }
}

TEST(PeerLogAutoSavePath, comes_from_one_reading_of_the_clock)
{
    // The day in the folder and in the file name must agree, which two readings around midnight
    // could break. The last six digits are microseconds, padded with zeros: 42 is written as
    // 000042.
    const auto path = log_view::autoSavePath("/x/log", FixedClock());
    EXPECT_EQ(path.folder, "/x/log/PL.20260305");
    EXPECT_EQ(path.file, "/x/log/PL.20260305/20260305_070809.000042.log");
}

TEST(PeerLogAutoSavePath, the_root_falls_back_to_the_user_folder_when_the_program_folder_is_not_writable)
{
    pilotdeck::test::TempFolder folder;
    EXPECT_EQ(log_view::chooseAutoSaveRoot(folder.path(), "/home/u/data"), folder.path() + "/log");
    // A folder that does not exist counts as not writable, and so does an empty path; "/log" is
    // added to whichever root is chosen.
    EXPECT_EQ(log_view::chooseAutoSaveRoot(folder.file("missing"), "/home/u/data"), "/home/u/data/log");
    EXPECT_EQ(log_view::chooseAutoSaveRoot("", "/home/u/data"), "/home/u/data/log");
}

TEST(PeerLogFilter, shows_by_level_include_and_exclude_with_dotted_prefixes)
{
    struct Row {
        const char* level;
        const char* include;
        const char* exclude;
        int recordLevel;
        const char* source;
        bool shown;
    };
    // A record needs its level in the list, a source matched by the include list if that has any
    // entry, and no match in the exclude list, which wins over include. An entry matches the
    // source itself or a longer one that continues with a dot: a.b takes a.b.c but not a.bc. Case
    // counts, the word null is an ordinary source name, and the empty parts of ";" match nothing.
    const Row rows[] = {
        {"DEBUG;INFO;WARN;ERROR;FATAL", "", "", 1, "a", true},
        {"DEBUG;INFO;WARN;ERROR;FATAL", "", "", 7, "a", false},  // NULL is in no list
        {"NULL", "", "", 7, "a", true},                          // any unnamed level is NULL
        {"NULL", "", "", -3, "a", true},
        {"NULL", "", "", 0, "a", false},
        {"FATAL", "", "", 5, "a", false},
        {"", "", "", 1, "a", false},
        {"INFO", "", "", 2, "a", false},
        {"info", "", "", 1, "a", false},
        {"INFO", "null", "", 1, "a", false},
        {"INFO", "null", "", 1, "null.x", true},
        {"INFO", "a.b", "", 1, "a.b.c", true},
        {"INFO", "a.b", "", 1, "a.b", true},
        {"INFO", "a.b", "", 1, "a.bc", false},
        {"INFO", "a.b.c", "", 1, "a.b", false},
        {"INFO", "x;a.b", "", 1, "a.b.c", true},
        {"INFO", "a.b", "a.b", 1, "a.b", false},
        {"INFO", "", "a", 1, "a.b", false},
        {"INFO", "", "a", 1, "ab", true},
        {"INFO", "", "A", 1, "a", true},
        {"INFO", "", ";", 1, "a", true},
    };
    for (const Row& row : rows) {
        const log_view::PeerLogFilter filter({{log_view::levelKey, row.level},
                                              {log_view::includeKey, row.include},
                                              {log_view::excludeKey, row.exclude}});
        EXPECT_EQ(filter.shows(row.recordLevel, row.source), row.shown)
            << row.level << " / " << row.include << " / " << row.exclude << " : " << row.source;
    }
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
