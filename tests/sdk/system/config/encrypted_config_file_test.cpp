#include "system/config/encrypted_config_file.h"

#include "support/file_bytes.h"
#include "support/default_log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <functional>

namespace vemo::system::config {
namespace {

using pilotdeck::test::readFileBytes;
using pilotdeck::test::writeFileBytes;

// A 2048-bit pair made with the openssl tool for each test; blocks are 256 bytes.
class EncryptedConfigFileTest : public ::testing::Test {
protected:
    static constexpr std::size_t kBlock = 256;

    EncryptedConfigFileTest()
    {
        run("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out " + key + " 2>/dev/null");
        run("openssl pkey -in " + key + " -pubout -out " + publicKey);
    }

    static void run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

    // Cuts the text into zero-filled blocks and encrypts each without padding.
    std::string encrypt(const std::string& text)
    {
        std::string out;
        for (std::size_t offset = 0; offset < text.size(); offset += kBlock) {
            std::string block = text.substr(offset, kBlock);
            block.resize(kBlock, '\0');
            writeFileBytes(folder.file("plain"), block);
            run("openssl pkeyutl -encrypt -pubin -inkey " + publicKey
                + " -pkeyopt rsa_padding_mode:none -in " + folder.file("plain") + " -out " + folder.file("cipher"));
            out += readFileBytes(folder.file("cipher"));
        }
        return out;
    }

    Json::Value load(const std::string& bytes)
    {
        writeFileBytes(config, bytes);
        return loadEncryptedConfigFile(config, key);
    }

    std::vector<std::string> warnings() { return capture.textsFrom("vemo.system.config"); }

    pilotdeck::test::DefaultLogCapture capture;
    pilotdeck::test::TempFolder folder;
    const std::string key = folder.file("key.pem");
    const std::string publicKey = folder.file("public.pem");
    const std::string config = folder.file("config.bin");
};

TEST_F(EncryptedConfigFileTest, encrypted_document_reads_back_across_blocks)
{
    // The first block is filled completely, without a zero byte.
    std::string text = "{\"name\": \"" + std::string(kBlock - 10, 'x') + "\", \"n\": [1, 2, 3]}";
    Json::Value root = load(encrypt(text));
    EXPECT_EQ(root["name"].asString().size(), kBlock - 10);
    EXPECT_EQ(root["n"][2], 3);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(EncryptedConfigFileTest, failures_are_reported_and_give_null)
{
    const std::string oneBlock = encrypt("{\"a\": 1}");
    struct Case {
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"", "Failed to parse decrypted config file: " + config},
        {oneBlock + "x", "Config file is not complete: " + config},
        {std::string(kBlock, '\xff'), "Failed to decrypt config file: " + config},
        {encrypt("not json"), "Failed to parse decrypted config file: " + config},
    };
    for (const auto& c : cases) {
        capture.clear();
        EXPECT_TRUE(load(c.bytes).isNull());
        EXPECT_EQ(warnings(), std::vector<std::string>{c.message});
    }
    capture.clear();
    EXPECT_TRUE(loadEncryptedConfigFile(folder.file("missing"), key).isNull());
    EXPECT_EQ(warnings(), std::vector<std::string>{"Failed to open config file: " + folder.file("missing")});
}

// Each refusal names the key file and why, never what it holds.
TEST_F(EncryptedConfigFileTest, unusable_key_file_gives_null_and_logs_why_without_its_content)
{
    writeFileBytes(config, encrypt("{}"));
    struct Case {
        std::string name;
        std::function<void(const std::string&)> make;
        std::string reason;  // after "Config key file <path>"
    };
    const std::string noKey = " holds no usable RSA private key";
    const std::string garbage = "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n";
    const Case cases[] = {
        {"missing", [](const std::string&) {}, ": No such file or directory"},
        {"folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }, " is not a regular file"},
        {"empty", [](const std::string& p) { writeFileBytes(p, ""); }, noKey},
        {"garbage", [&garbage](const std::string& p) { writeFileBytes(p, garbage); }, noKey},
        {"public key", [this](const std::string& p) { writeFileBytes(p, readFileBytes(publicKey)); }, noKey},
        {"pipe nobody writes to", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         " is not a regular file"},
        {"key past 64 KiB",
         [this](const std::string& p) { writeFileBytes(p, readFileBytes(key) + std::string(65536, '\n')); },
         " is longer than 65536 bytes"},
        // A node of /dev/zero's kind: a read that would never end.
        {"endless", [](const std::string& p) { ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 5)), 0); },
         " is not a regular file"},
    };
    for (const Case& c : cases) {
        const std::string keyFile = folder.file("key-" + std::to_string(&c - cases));
        c.make(keyFile);
        capture.clear();
        EXPECT_TRUE(loadEncryptedConfigFile(config, keyFile).isNull()) << c.name;
        const std::string expected = c.name == "missing" ? "Failed to open config key file " + keyFile + c.reason
                                                         : "Config key file " + keyFile + c.reason;
        EXPECT_EQ(warnings(), std::vector<std::string>{expected}) << c.name;
    }
}

TEST_F(EncryptedConfigFileTest, one_argument_form_uses_the_key_file_setting)
{
    const std::string before = encryptedConfigKeyFile();
    writeFileBytes(config, encrypt("{\"k\": true}"));
    setEncryptedConfigKeyFile(key);
    EXPECT_TRUE(loadEncryptedConfigFile(config)["k"].asBool());
    setEncryptedConfigKeyFile(before);
}

} // namespace
} // namespace vemo::system::config
