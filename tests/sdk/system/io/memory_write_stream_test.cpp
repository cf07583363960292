#include "system/io/memory_write_stream.h"

#include "support/capturing_log_appender.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "system/util/log_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

namespace vemo::system::io {
namespace {

using pilotdeck::test::readFileBytes;

TEST(MemoryWriteStream, starts_with_512_bytes_of_room_and_nothing_written)
{
    MemoryWriteStream stream;
    EXPECT_EQ(stream.buffer().size(), 512u);
    EXPECT_EQ(stream.length(), 0u);
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_TRUE(stream.isOpen());
    EXPECT_FALSE(stream.canRead());
    EXPECT_TRUE(stream.canWrite());
    EXPECT_FALSE(stream.canSeek());
    EXPECT_TRUE(stream.endOfStream());
}

TEST(MemoryWriteStream, grows_by_half_its_size)
{
    std::vector<uint8_t> bytes(600);
    std::iota(bytes.begin(), bytes.end(), 0);
    MemoryWriteStream stream;
    EXPECT_EQ(stream.write(bytes.data(), 600), 600);
    EXPECT_EQ(stream.buffer().size(), 768u);
    EXPECT_EQ(stream.tell(), 600);

    // 1500 needed: 768 -> 1152 -> 1728.
    EXPECT_EQ(stream.write(bytes.data(), 600), 600);
    EXPECT_EQ(stream.write(bytes.data(), 300), 300);
    EXPECT_EQ(stream.buffer().size(), 1728u);
    EXPECT_EQ(stream.length(), 1500u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), stream.buffer().begin() + 600));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 300, stream.buffer().begin() + 1200));
}

TEST(MemoryWriteStream, many_small_writes_keep_every_byte_in_order)
{
    MemoryWriteStream stream;
    for (uint32_t i = 0; i < 100000; ++i) {
        const auto byte = static_cast<uint8_t>(i * 31);
        ASSERT_EQ(stream.write(&byte, 1), 1);
    }
    ASSERT_EQ(stream.length(), 100000u);
    for (uint32_t i = 0; i < 100000; ++i) ASSERT_EQ(stream.buffer()[i], static_cast<uint8_t>(i * 31));
}

TEST(MemoryWriteStream, empty_writes_and_reads_move_nothing)
{
    MemoryWriteStream stream;
    const uint8_t byte = 1;
    uint8_t out = 0;
    EXPECT_EQ(stream.write(&byte, 0), 0);
    EXPECT_EQ(stream.write(&byte, -4), 0);
    EXPECT_EQ(stream.write(nullptr, 4), 0);
    EXPECT_EQ(stream.read(&out, 1), -1);
    EXPECT_EQ(stream.length(), 0u);
}

TEST(MemoryWriteStream, saves_exactly_the_written_bytes_and_truncates)
{
    pilotdeck::test::TempFolder folder;
    const std::string path = folder.file("out.bin");
    std::ofstream(path) << std::string(2000, 'x');
    MemoryWriteStream stream;
    stream.write("abc\0d", 5);
    stream.saveToFile(path);
    EXPECT_EQ(readFileBytes(path), std::string("abc\0d", 5));
}

TEST(MemoryWriteStream, unopenable_path_is_left_silently)
{
    pilotdeck::test::TempFolder folder;
    MemoryWriteStream stream;
    stream.write("a", 1);
    stream.saveToFile(folder.file("missing/out.bin"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

TEST(MemoryWriteStream, failed_file_write_logs_a_warning_and_stops)
{
    auto appender = std::make_shared<pilotdeck::test::CapturingLogAppender>(util::LOG_LEVEL_WARN);
    const auto manager = util::LogManager::getDefault();
    manager->addAppender(appender);
    MemoryWriteStream stream;
    const std::vector<uint8_t> bytes(10000, 7);
    stream.write(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.saveToFile("/dev/full");
    const bool arrived = appender->waitFor(1);
    manager->removeAppender(appender);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(appender->textsFrom("vemo.system.io.MemoryWriteStream"),
              std::vector<std::string>{"failed to write to file /dev/full with error: 00000000"});
}

} // namespace
} // namespace vemo::system::io
