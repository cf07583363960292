/*
 * Checks what gets signed for an object-storage request, the signature made from it, the masked
 * copy and the headers, and then the date text. A table of request kinds goes through
 * ossStringToSign, and the result goes on to ossSignature. That signature must match both a fixed
 * value and what the openssl command computes, so an error shared by the table and the code would
 * still show. The date test changes the language settings of the whole process and puts them back
 * afterwards.
 */
#include "cloud/oss_request_signing.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vemo::kairon::pilot_deck {
namespace {

// Shared by both tests: the signing cases take it as input, and the date test expects it as the
// result for 09:05:09 at one hour east of UTC.
constexpr const char* date = "Tue, 07 Mar 2023 08:05:09 GMT";
constexpr const char* form = "application/x-www-form-urlencoded";

// Bucket and filename appear in the expected texts joined as /maps/jobs/42/map.bin, and the
// security token has its own line. The endpoint and the secret appear in none of them.
OssToken token()
{
    OssToken t;
    t.endpoint = "https://oss.test";
    t.bucket = "maps";
    t.accessKeyId = "STS.id";
    t.accessKeySecret = "s3cret";
    t.filename = "jobs/42/map.bin";
    t.securityToken = "tok";
    return t;
}

// What the openssl command makes of these bytes under the secret, so the
// expected value never comes from the code under test.
std::string opensslSignature(const std::string& secret, const std::string& bytes)
{
    pilotdeck::test::TempFolder folder;
    const std::string input = folder.file("canonical.txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before openssl reads it. Binary mode keeps the newlines as single bytes, as they are
    // signed.
    std::ofstream(input, std::ios::binary) << bytes;
    // With -binary openssl writes the raw 20 digest bytes, so base64 encodes those and not their
    // hex text.
    const std::string command = "openssl dgst -sha1 -hmac '" + secret + "' -binary " + input + " | base64";
    FILE* pipe = ::popen(command.c_str(), "r");
    // An empty result can't equal a 28-character signature, so a pipe that fails to open fails the
    // case.
    if (pipe == nullptr)
        return {};
    std::array<char, 128> buffer{};
    std::string out;
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        out += buffer.data();
    ::pclose(pipe);
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

TEST(OssRequestSigning, canonical_texts_and_signatures_of_every_request_kind)
{
    struct Case {
        const char* name;
        const char* verb;
        // An empty type still takes up its line, which is why GET is followed by three newlines
        // before the date.
        const char* contentType;
        // Appended to the resource path as given, question mark included.
        const char* subResource;
        const char* canonical;
        const char* signature;  // worked out with openssl by hand
    };
    const Case cases[] = {
        {"download", "GET", "", "",
         "GET\n\n\nTue, 07 Mar 2023 08:05:09 GMT\nx-oss-security-token:tok\n/maps/jobs/42/map.bin",
         "Y0kCDbhT3P6iIGNdLbQCxNiWdDM="},
        {"whole file", "PUT", "", "",
         "PUT\n\n\nTue, 07 Mar 2023 08:05:09 GMT\nx-oss-security-token:tok\n/maps/jobs/42/map.bin",
         "xS02b6w94Py2I+hMzdLv7NJ0458="},
        {"initiate", "POST", form, "?uploads",
         "POST\n\napplication/x-www-form-urlencoded\nTue, 07 Mar 2023 08:05:09 GMT\nx-oss-security-token:tok\n"
         "/maps/jobs/42/map.bin?uploads",
         "YiP5Am0vQNff7PhF7RYGC+S9K74="},
        {"part", "PUT", "", "?partNumber=3&uploadId=U1",
         "PUT\n\n\nTue, 07 Mar 2023 08:05:09 GMT\nx-oss-security-token:tok\n"
         "/maps/jobs/42/map.bin?partNumber=3&uploadId=U1",
         "/vul17bzqkNsnnmFE9dXNu+bmio="},
        {"complete", "POST", form, "?uploadId=U1",
         "POST\n\napplication/x-www-form-urlencoded\nTue, 07 Mar 2023 08:05:09 GMT\nx-oss-security-token:tok\n"
         "/maps/jobs/42/map.bin?uploadId=U1",
         "WG26MN3/lKzBK8+exIS/79iF4Dw="},
        {"abort", "DELETE", form, "?uploadId=U1",
         "DELETE\n\napplication/x-www-form-urlencoded\nTue, 07 Mar 2023 08:05:09 GMT\nx-oss-security-token:tok\n"
         "/maps/jobs/42/map.bin?uploadId=U1",
         "pwlgGFvYd7w0PLCX9HdKSylsVEE="},
        // The digest 0099af30…3b00d3ef… holds two zero bytes, the first leading.
        {"digest with zero bytes", "PUT", "", "?partNumber=7&uploadId=U1",
         "PUT\n\n\nTue, 07 Mar 2023 08:05:09 GMT\nx-oss-security-token:tok\n"
         "/maps/jobs/42/map.bin?partNumber=7&uploadId=U1",
         "AJmvMIZWZAbiggzRwnc7ANPv/d4="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string canonical = ossStringToSign(token(), c.verb, date, c.contentType, c.subResource);
        EXPECT_EQ(canonical, c.canonical);
        const std::string signature = ossSignature("s3cret", canonical);
        EXPECT_EQ(signature, c.signature);
        // SHA-1 gives 20 bytes: 18 of them make 24 base64 characters, and the last two make four
        // more with one '=' of padding. A digest cut at a zero byte would come out shorter.
        EXPECT_EQ(signature.size(), 28u);
        EXPECT_EQ(signature, opensslSignature("s3cret", canonical));
        const std::string masked = maskedOssStringToSign(token(), c.verb, date, c.contentType, c.subResource);
        EXPECT_EQ(masked.find(":tok"), std::string::npos);
        // The newline after the stars shows that only the value is replaced and the line structure
        // stays.
        EXPECT_NE(masked.find("x-oss-security-token:***\n"), std::string::npos);
    }
    EXPECT_EQ(ossAuthHeaders(token(), date, "SIG="),
              (std::vector<std::string>{"Date: Tue, 07 Mar 2023 08:05:09 GMT", "Authorization: OSS STS.id:SIG=",
                                        "x-oss-security-token: tok"}));
}

TEST(OssRequestSigning, the_date_is_english_under_any_locale)
{
    // A default-constructed QLocale copies the current default, so this must come before
    // setDefault.
    const QLocale before;
    const char* lang = std::getenv("LANG");
    // Copied into a string because the pointer from getenv may no longer hold after setenv.
    const std::string savedLang = lang ? lang : "";
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // Takes the locale from the environment just set. Where the system lacks it the call changes
    // nothing, and the QLocale default below still makes Qt German.
    std::setlocale(LC_ALL, "");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime time(QDate(2023, 3, 7), QTime(9, 5, 9), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(ossRequestDate(time), date);
    // The one-digit day must be padded to 01, and December must read Dec where German has Dez.
    EXPECT_EQ(ossRequestDate(QDateTime(QDate(2024, 12, 1), QTime(23, 0, 0), Qt::UTC)),
              "Sun, 01 Dec 2024 23:00:00 GMT");
    QLocale::setDefault(before);
    ::setenv("LANG", savedLang.c_str(), 1);
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace vemo::kairon::pilot_deck
