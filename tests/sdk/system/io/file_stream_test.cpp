#include "system/io/file_stream.h"

#include "features/location_provider/bitmap_map.h"
#include "support/default_log_capture.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace vemo::system::io {
namespace {

using pilotdeck::test::readFileBytes;

const char* const source = "vemo.system.io.FileStream";

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

TEST(FileStream, opening_a_missing_file_for_reading_fails_and_stays_closed)
{
    pilotdeck::test::TempFolder folder;
    FileStream stream;
    EXPECT_FALSE(stream.open(folder.file("missing.bin"), FileStream::OpenRead));
    EXPECT_FALSE(stream.isOpen());
    EXPECT_FALSE(stream.canSeek());
    EXPECT_EQ(stream.read(nullptr, 1), -1);
    EXPECT_EQ(stream.write("x", 1), -1);
    EXPECT_TRUE(stream.endOfStream());
    const std::string path = folder.file("missing.bin");
    EXPECT_EQ(stream.path(), std::wstring(path.begin(), path.end()));
}

TEST(FileStream, other_modes_open_nothing)
{
    pilotdeck::test::TempFolder folder;
    writeFile(folder.file("a.bin"), "abc");
    FileStream stream;
    EXPECT_FALSE(stream.open(folder.file("a.bin"), 3));
    EXPECT_FALSE(stream.open(folder.file("a.bin"), 0));
    EXPECT_FALSE(stream.isOpen());
}

TEST(FileStream, a_seven_byte_file_reads_to_its_end)
{
    pilotdeck::test::TempFolder folder;
    writeFile(folder.file("seven.bin"), "1234567");
    FileStream stream;
    ASSERT_TRUE(stream.open(folder.file("seven.bin"), FileStream::OpenRead));
    EXPECT_EQ(stream.size(), 7);
    EXPECT_TRUE(stream.canRead());
    EXPECT_FALSE(stream.canWrite());
    EXPECT_FALSE(stream.endOfStream());
    char out[7] = {};
    EXPECT_EQ(stream.read(out, 7), 7);
    EXPECT_EQ(std::string(out, 7), "1234567");
    EXPECT_TRUE(stream.endOfStream());
}

TEST(FileStream, a_read_past_the_end_warns_and_returns_zero)
{
    pilotdeck::test::TempFolder folder;
    writeFile(folder.file("f.bin"), std::string(100, 'x'));
    pilotdeck::test::DefaultLogCapture capture;
    FileStream stream;
    ASSERT_TRUE(stream.open(folder.file("f.bin"), FileStream::OpenRead));
    stream.seek(SeekEnd, -40);
    char out[100];
    EXPECT_EQ(stream.read(out, 100), 0);
    const auto texts = capture.textsFrom(source);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "read file " + folder.file("f.bin") + " reach end of file");
}

TEST(FileStream, writing_truncates_and_counts_the_size)
{
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("w.bin");
    writeFile(path, "old content");
    FileStream stream;
    ASSERT_TRUE(stream.open(std::wstring(path.begin(), path.end()), FileStream::OpenWrite));
    EXPECT_TRUE(stream.endOfStream());
    EXPECT_EQ(stream.size(), 0);
    EXPECT_EQ(stream.write("abc", 3), 3);
    EXPECT_EQ(stream.size(), 3);
    EXPECT_EQ(stream.read(nullptr, 1), -1);
    stream.flush();
    EXPECT_EQ(readFileBytes(path), "abc");
    stream.close();
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.size(), 0);
    EXPECT_EQ(readFileBytes(path), "abc");
}

TEST(FileStream, misuse_throws_the_stated_errors)
{
    pilotdeck::test::TempFolder folder;
    writeFile(folder.file("r.bin"), "abc");
    FileStream stream;
    auto expectRuntime = [](auto call, const char* text) {
        try {
            call();
            ADD_FAILURE() << "no throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), text);
        }
    };
    expectRuntime([&] { stream.tell(); }, "Stream can not seek");
    expectRuntime([&] { stream.seek(0, 0); }, "Stream can not seek");
    expectRuntime([&] { stream.flush(); }, "Stream can not write");
    ASSERT_TRUE(stream.open(folder.file("r.bin"), FileStream::OpenRead));
    expectRuntime([&] { stream.flush(); }, "Stream can not write");
    try {
        stream.seek(3, 0);
        ADD_FAILURE() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "type");
    }
}

TEST(FileStream, carries_a_map_body_through_a_file)
{
    using namespace vemo::features::location_provider;
    pilotdeck::test::TempFolder folder;
    BitmapMap map;
    map.setMapData(core::Vector2f(1, 2), Eigen::Vector2i(3, 1), 0.1f, {9, 8, 7}, 5);
    {
        FileStream out;
        ASSERT_TRUE(out.open(folder.file("map.bin"), FileStream::OpenWrite));
        ASSERT_TRUE(map.serialize(out));
    }
    FileStream in;
    ASSERT_TRUE(in.open(folder.file("map.bin"), FileStream::OpenRead));
    EXPECT_EQ(in.size(), 27);
    Map read;
    ASSERT_TRUE(read.deserialize(in));
    EXPECT_EQ(read.getMapData(), (std::vector<uint8_t>{9, 8, 7}));
    EXPECT_EQ(read.getMapPosition(), core::Vector2f(1, 2));
    EXPECT_TRUE(in.endOfStream());
}

} // namespace
} // namespace vemo::system::io
