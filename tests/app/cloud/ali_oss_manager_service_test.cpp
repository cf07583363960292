/*
 * Drives the object-storage service against a fake store and checks what reaches the store, what
 * the progress signal reports, what is logged and how long the service waits. The fixture hands
 * the service a clock and a sleep of its own: a sleep just moves the clock on, so waits of seconds
 * cost no real time. A test scripts the store's answers, calls uploadFile or downloadFile, then
 * reads back the recorded requests. Scripts can run on the store's thread, so the counters they
 * use are atomic. The part plan has a test of its own at the end, without a store.
 */
#include "app/cloud/cloud_fixture.h"

#include "cloud/ali_oss_manager_service.h"
#include "cloud/oss_part_plan.h"
#include "support/app/chinese_translators.h"
#include "support/app/fake_pilot_deck_main.h"
#include "support/fake_object_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <boost/thread/future.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace vemo::kairon::pilot_deck::test {
namespace {

using pilotdeck::test::FakeObjectStore;
using pilotdeck::test::FakeRestReply;
using pilotdeck::test::FakeRestRequest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The fake store is built with this secret and token and the upload tokens carry them too, so
// signatures match. They are distinctive texts because the log check searches each line for them.
constexpr const char* secret = "s3cret-key-secret";
constexpr const char* securityToken = "sec-token-1";
constexpr const char* key = "jobs/42/map.bin";
constexpr const char* ossSource = "srv.alioss";

using Progress = std::vector<std::pair<long, long>>;

// Requests, boxes, log lines and sleeps pile up over a whole test. A test with several uploads
// therefore compares with a count taken before, or clears the list first.
class AliOssTest : public CloudFixture {
protected:
    AliOssTest()
    {
        // The fake store's CA file must be in the settings before a transfer, or its certificate
        // could not be verified.
        service->setValue(CloudSettingKeys::caBundlePath, QString::fromStdString(store.caFile()));
        context.addService(main);
        context.addService(oss);
        // EXPECT, not ASSERT: gtest's fatal assertions return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(context.startAllServices());
        // Without a receiver object the lambda runs directly on the emitting thread, so progress
        // needs no event loop to fill up.
        QObject::connect(oss.get(), &AliOssManagerService::reportUploadStatus,
                         [this](long total, long remaining) { progress.emplace_back(total, remaining); });
    }

    boost::shared_ptr<AliOssManagerService> makeService(std::vector<std::string> resolve)
    {
        AliOssOptions options;
        // The deleter does nothing because the fixture owns the context; the service must not
        // outlive it.
        options.cloud = {boost::shared_ptr<context::IContext>(&context, [](context::IContext*) {}),
                         std::move(resolve)};
        options.nowMs = [this] { return clock.load(); };
        // Moving the clock by the requested time lets a loop that waits for a deadline end: 8000
        // ms in steps of 200 ms takes 40 calls.
        options.sleepMs = [this](int64_t ms) {
            std::lock_guard<std::mutex> lock(sleepMutex);
            sleeps.push_back(ms);
            clock += ms;
        };
        return AliOssManagerService::create(std::move(options));
    }

    OssToken token(const std::string& filename = key) const
    {
        OssToken t;
        t.endpoint = store.endpoint();
        t.bucket = "maps";
        t.accessKeyId = "STS.id";
        t.accessKeySecret = secret;
        t.expiration = "2023-03-07T09:05:09Z";
        t.filename = filename;
        t.securityToken = securityToken;
        return t;
    }

    // A file of this many patterned bytes in the fixture's folder.
    std::string writeFile(const std::string& name, std::size_t size)
    {
        std::string bytes(size, '\0');
        // The i / 997 term keeps the pattern from repeating every 256 bytes, so swapped or shifted
        // parts show up. Byte 0 is 0, while byte 1000000, the first of part 2, is (31000000 +
        // 1003) & 0xff = 171.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 31 + i / 997) & 0xff);
        const std::string path = folder.file(name);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before an upload opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        // Holds the bytes of the latest file only; a second writeFile replaces them.
        fileBytes = bytes;
        return path;
    }

    // Finds requests in order of arrival whose query, question mark included, begins with
    // queryStart. An empty queryStart matches only targets without a query: requestsOf("PUT")
    // finds whole-file uploads and no parts.
    std::vector<FakeRestRequest> requestsOf(const std::string& method, const std::string& queryStart = {}) const
    {
        std::vector<FakeRestRequest> found;
        for (const FakeRestRequest& request : store.server().requests()) {
            const std::size_t query = request.target.find('?');
            const std::string tail = query == std::string::npos ? std::string() : request.target.substr(query);
            if (request.method == method && tail.rfind(queryStart, 0) == 0 && (!queryStart.empty() || tail.empty()))
                found.push_back(request);
        }
        return found;
    }

    // Answers the requests of this method and query start with a status, as often as given (-1: always).
    void failRequests(const std::string& method, const std::string& queryStart, int status, int times)
    {
        // Shared, because copies of the script must count down together, and atomic, because it is
        // used on the store's thread.
        auto left = std::make_shared<std::atomic<int>>(times);
        store.setScript([=](const FakeRestRequest& request) -> std::optional<FakeRestReply> {
            // Searched anywhere in the target, unlike in requestsOf. The '&' that callers put
            // after a part number keeps "partNumber=1&" from matching part 10.
            if (request.method != method || request.target.find(queryStart) == std::string::npos)
                return std::nullopt;
            // fetch_sub gives the value before the subtraction: with times = 2 the calls see 2, 1
            // and 0, so two fail and the third goes on to the store. A negative times never
            // reaches the counter.
            if (times >= 0 && left->fetch_sub(1) <= 0)
                return std::nullopt;
            FakeRestReply reply;
            reply.status = status;
            reply.body = "<Error><Code>InternalError</Code></Error>";
            return reply;
        });
    }

    int64_t slept() const
    {
        int64_t total = 0;
        for (const int64_t ms : sleeps)
            total += ms;
        return total;
    }

    FakeObjectStore store{"maps", "STS.id", secret, securityToken};
    boost::shared_ptr<FakePilotDeckMain> main = boost::make_shared<FakePilotDeckMain>();
    std::atomic<int64_t> clock{5000};
    std::mutex sleepMutex;
    std::vector<int64_t> sleeps;
    // Declared after store, clock and the sleep members: makeService reads store at this point,
    // and the service's callbacks use the others, which are destroyed after it.
    boost::shared_ptr<AliOssManagerService> oss = makeService({store.resolveEntry()});
    Progress progress;
    std::string fileBytes;
};

TEST_F(AliOssTest, a_file_of_two_and_a_half_parts_goes_up_in_order_streamed_from_the_file)
{
    const std::string path = writeFile("map.bin", 2500000);
    EXPECT_TRUE(oss->uploadFile(token(), path, true));

    EXPECT_EQ(store.signatureFailures(), 0u);
    ASSERT_EQ(requestsOf("POST", "?uploads").size(), 1u);
    EXPECT_EQ(requestsOf("POST", "?uploads")[0].header("Content-Type"),
              std::optional<std::string>("application/x-www-form-urlencoded"));
    const auto parts = requestsOf("PUT", "?partNumber=");
    ASSERT_EQ(parts.size(), 3u);
    // 2500000 bytes make two full parts of 1000000 and a rest of 500000.
    const std::size_t sizes[] = {1000000, 1000000, 500000};
    // Built up with each part's number and ETag, then compared byte for byte, so layout and line
    // ends of the completion document count as well.
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CompleteMultipartUpload>\n";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parts[i].target, "/jobs/42/map.bin?partNumber=" + std::to_string(i + 1) + "&uploadId=upload-1");
        EXPECT_EQ(parts[i].header("Host"), "maps.oss.test:" + std::to_string(store.server().port()));
        EXPECT_EQ(parts[i].header("Content-Length"), std::to_string(sizes[i]));
        EXPECT_FALSE(parts[i].header("Content-Type"));
        EXPECT_EQ(parts[i].body, fileBytes.substr(i * 1000000, sizes[i]));
        document += "    <Part>\n        <PartNumber>" + std::to_string(i + 1) + "</PartNumber>\n        <ETag>" +
                    FakeObjectStore::etagOf(parts[i].body) + "</ETag>\n    </Part>\n";
    }
    document += "</CompleteMultipartUpload>\n";
    // Each pair is the total and what remains after a part: 2500000 - 1000000 = 1500000, then
    // 500000, then 0.
    EXPECT_THAT(progress, ElementsAre(std::make_pair(2500000L, 1500000L), std::make_pair(2500000L, 500000L),
                                      std::make_pair(2500000L, 0L)));
    const auto completion = requestsOf("POST", "?uploadId=upload-1");
    ASSERT_EQ(completion.size(), 1u);
    EXPECT_EQ(completion[0].body, document);
    EXPECT_EQ(store.object(key), fileBytes);
    // Nothing was written beside the user's file.
    EXPECT_EQ(QDir(QString::fromStdString(folder.file(""))).entryList({"map.bin*"}, QDir::Files),
              QStringList{"map.bin"});
    // It returned after the 8-second wait, in steps of 200 ms.
    EXPECT_EQ(slept(), 8000);
    EXPECT_EQ(sleeps.size(), 40u);

    // No line holds a secret, the token, a signature or an Authorization value.
    const auto lines = log.texts();
    EXPECT_THAT(lines, ::testing::Contains("upload header: Authorization: ***"));
    EXPECT_THAT(lines, ::testing::Contains("upload header: x-oss-security-token: ***"));
    // The two empty lines after PUT are the Content-MD5 and Content-Type fields of the signed
    // text. The parts send no Content-Type, and a signature over a different value would not
    // match.
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("string to sign: PUT\n\n\n")));
    for (const std::string& line : lines) {
        EXPECT_THAT(line, Not(HasSubstr(secret)));
        EXPECT_THAT(line, Not(HasSubstr(securityToken)));
        EXPECT_THAT(line, Not(HasSubstr("OSS STS.id")));
        // Skips the 11 characters of "OSS STS.id:", which leaves the signature itself to search
        // for.
        for (const FakeRestRequest& request : store.server().requests())
            EXPECT_THAT(line, Not(HasSubstr(request.header("Authorization")->substr(11))));
    }
}

TEST_F(AliOssTest, a_file_of_exactly_one_part_and_an_empty_file)
{
    // A size that is an exact multiple of the part size must not add an empty last part.
    EXPECT_TRUE(oss->uploadFile(token(), writeFile("one.bin", 1000000), true));
    EXPECT_EQ(requestsOf("PUT", "?partNumber=").size(), 1u);
    EXPECT_THAT(progress, ElementsAre(std::make_pair(1000000L, 0L)));
    EXPECT_EQ(store.object(key), fileBytes);

    // An empty file goes whole: a completion without parts could never succeed.
    progress.clear();
    EXPECT_TRUE(oss->uploadFile(token("empty.bin"), writeFile("empty.bin", 0), true));
    const auto whole = requestsOf("PUT");
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].target, "/empty.bin");
    EXPECT_EQ(whole[0].header("Content-Length"), std::optional<std::string>("0"));
    // Still the one from the first upload: the empty file started no multipart upload.
    EXPECT_EQ(requestsOf("POST", "?uploads").size(), 1u);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(store.object("empty.bin"), std::string());
}

TEST_F(AliOssTest, a_part_without_an_etag_is_a_failed_attempt_and_any_case_of_the_name_counts)
{
    auto seen = std::make_shared<std::atomic<int>>(0);
    store.setScript([seen](const FakeRestRequest& request) -> std::optional<FakeRestReply> {
        // The method is tested first, so just PUT requests are counted; the first gets the bare
        // 200 and later ones reach the store.
        if (request.method != "PUT" || ++*seen != 1)
            return std::nullopt;
        return FakeRestReply{};  // 200 without an ETag
    });
    // The store now sends the header name in lower case, so the second attempt succeeds only if
    // the name is matched without regard to case.
    store.setETagName("etag");
    EXPECT_TRUE(oss->uploadFile(token(), writeFile("map.bin", 10), true));
    EXPECT_EQ(seen->load(), 2);
    EXPECT_THAT(log.textsFrom(ossSource), ::testing::Contains("upload part 1 failure"));
    const auto completion = requestsOf("POST", "?uploadId=");
    ASSERT_EQ(completion.size(), 1u);
    EXPECT_THAT(completion[0].body, HasSubstr("<ETag>" + FakeObjectStore::etagOf(fileBytes) + "</ETag>"));
    EXPECT_EQ(store.object(key), fileBytes);
    EXPECT_TRUE(main->boxes().empty());
}

TEST_F(AliOssTest, five_failures_ask_the_operator_retry_sends_again_and_cancel_aborts)
{
    // Attempts 1 to 5 fail and raise the first box. The retry, attempt 6, fails as well and raises
    // the second box at once; attempt 7 gets through. That makes seven requests and two boxes: a
    // Retry grants one more attempt, not five.
    failRequests("PUT", "?partNumber=1&", 500, 6);
    main->queueMessageBoxAnswers({QMessageBox::Yes, QMessageBox::Yes});
    const std::string uploaded = writeFile("map.bin", 10);
    EXPECT_TRUE(oss->uploadFile(token(), uploaded, true));
    EXPECT_EQ(requestsOf("PUT", "?partNumber=1&").size(), 7u);
    const auto boxes = main->boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Upload file failure");
    EXPECT_EQ(boxes[0].text, "failed to upload file, please check the network.\nFile: " + uploaded);
    EXPECT_TRUE(boxes[0].showYes && boxes[0].showNo);
    EXPECT_EQ(boxes[0].yesText, "Retry");
    EXPECT_EQ(boxes[0].noText, "Cancel");
    EXPECT_THAT(log.textsFrom(ossSource),
                ::testing::Contains("upload error. (response code: 500, response: "
                                    "<Error><Code>InternalError</Code></Error>)"));

    struct Case {
        const char* name;
        boost::optional<int> answer;
        const char* line;
    };
    // A box already open gives no answer: that counts as Cancel.
    for (const Case& c : {Case{"cancel", QMessageBox::No, nullptr},
                          Case{"another box open", boost::none, "another question is open; the upload is cancelled"}}) {
        SCOPED_TRACE(c.name);
        // Earlier uploads in this test have left requests and boxes behind, so each case checks
        // the increase.
        const std::size_t deletesBefore = requestsOf("DELETE", "?uploadId=").size();
        const std::size_t boxesBefore = main->boxes().size();
        failRequests("PUT", "?partNumber=", 500, -1);
        main->setMessageBoxAnswer(c.answer);
        EXPECT_FALSE(oss->uploadFile(token(), writeFile("map.bin", 10), true));
        EXPECT_EQ(main->boxes().size(), boxesBefore + 1);
        EXPECT_EQ(requestsOf("DELETE", "?uploadId=").size(), deletesBefore + 1);
        if (c.line) {
            EXPECT_THAT(log.textsFrom(ossSource), ::testing::Contains(c.line));
        }
    }
    EXPECT_THAT(log.textsFrom(ossSource), ::testing::Contains("success to abort a multipart upload"));
}

TEST_F(AliOssTest, the_retry_question_names_the_file_in_chinese)
{
    const ChineseTranslators chinese;
    // Without the translations the question would stay in English, and the comparison below would
    // fail for a less obvious reason.
    ASSERT_TRUE(chinese.loaded());
    failRequests("PUT", "?partNumber=1&", 500, -1);
    main->setMessageBoxAnswer(QMessageBox::No);
    const std::string uploaded = writeFile("map.bin", 10);
    EXPECT_FALSE(oss->uploadFile(token(), uploaded, true));
    const auto boxes = main->boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "文件上传失败，请检查网络。\n文件：" + uploaded);
}

// Answers each box from the GUI thread's event loop, as the real main service
// does; a watchdog answers No after 10 s so a blocked loop fails instead of hanging.
class LaterAnsweringMain : public FakePilotDeckMain {
public:
    // Destroying a thread that is still joinable ends the program. The join is short once a box is
    // answered, as the watchdog looks at the flag every 10 ms.
    ~LaterAnsweringMain() override
    {
        for (std::thread& watchdog : watchdogs_)
            watchdog.join();
    }

    boost::shared_future<int> popUpMessageBox(const MessageBoxRequest& request) override
    {
        // Called for its record of the box, which boxes() returns; its own answer is dropped.
        FakePilotDeckMain::popUpMessageBox(request);
        auto promise = std::make_shared<boost::promise<int>>();
        auto answered = std::make_shared<std::atomic<bool>>(false);
        // The timer and the watchdog both call this. The exchange lets the first one win, since
        // setting a promise twice throws. Both hold the promise and flag by shared pointer, as
        // they run after popUpMessageBox has returned.
        const auto answer = [promise, answered](int button) {
            if (!answered->exchange(true))
                promise->set_value(button);
        };
        // Runs on the application object's thread, and only if an event loop is turning there
        // while the upload waits.
        QTimer::singleShot(20, QCoreApplication::instance(), [this, answer] {
            ++fromEventLoop;
            answer(QMessageBox::Yes);
        });
        watchdogs_.emplace_back([answered, answer] {
            for (int i = 0; i < 1000 && !*answered; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            answer(QMessageBox::No);
        });
        return promise->get_future().share();
    }

    std::atomic<int> fromEventLoop{0};

private:
    std::vector<std::thread> watchdogs_;
};

TEST_F(AliOssTest, on_the_gui_thread_the_question_is_answered_through_the_event_loop)
{
    auto later = boost::make_shared<LaterAnsweringMain>();
    // The fixture's main service has to go first, so that the upload finds the replacement.
    context.stopService(main);
    context.removeService(main);
    context.addService(later);
    ASSERT_TRUE(context.startService(later));
    // Exactly five failures: one question, and the attempt after it succeeds.
    failRequests("PUT", "?partNumber=1&", 500, 5);
    EXPECT_TRUE(oss->uploadFile(token(), writeFile("map.bin", 10), true));
    EXPECT_EQ(later->boxes().size(), 1u);
    // Shows that the Yes came through the event loop and not from the watchdog, whose No would
    // have cancelled the upload.
    EXPECT_EQ(later->fromEventLoop.load(), 1);
}

TEST_F(AliOssTest, cancel_from_another_thread_takes_effect_after_the_current_part_and_the_abort_is_repeated)
{
    // The script runs on the store's thread, while part 2 is on its way.
    store.setScript([this](const FakeRestRequest& request) -> std::optional<FakeRestReply> {
        // A direct call runs the slot here on the store's thread, while uploadFile is still
        // waiting for the answer to part 2. That part is finished and reported; part 3 is not
        // sent.
        if (request.method == "PUT" && request.target.find("partNumber=2&") != std::string::npos)
            QMetaObject::invokeMethod(oss.get(), "onCancel_", Qt::DirectConnection);
        if (request.method == "DELETE") {
            FakeRestReply refused;
            refused.status = 500;
            return refused;
        }
        return std::nullopt;
    });
    EXPECT_FALSE(oss->uploadFile(token(), writeFile("map.bin", 2500000), true));
    EXPECT_EQ(requestsOf("PUT", "?partNumber=").size(), 2u);
    EXPECT_THAT(progress, ElementsAre(std::make_pair(2500000L, 1500000L), std::make_pair(2500000L, 500000L)));
    // Calls at 0, 500, … 2500 ms after the first began, then it gives up.
    EXPECT_EQ(requestsOf("DELETE", "?uploadId=upload-1").size(), 6u);
    // Six abort calls with a pause of 500 ms after each, the last one included.
    EXPECT_EQ(slept(), 3000);
    EXPECT_TRUE(requestsOf("POST", "?uploadId=").empty());
}

TEST_F(AliOssTest, five_failed_completions_abort_the_upload_once)
{
    // Starting the upload is not affected, as "?uploads" does not contain "?uploadId=".
    failRequests("POST", "?uploadId=", 500, -1);
    EXPECT_FALSE(oss->uploadFile(token(), writeFile("map.bin", 10), true));
    EXPECT_EQ(requestsOf("POST", "?uploadId=").size(), 5u);
    EXPECT_EQ(requestsOf("DELETE", "?uploadId=upload-1").size(), 1u);
    EXPECT_THAT(log.textsFrom(ossSource),
                ::testing::Contains("failed to complete a multipart upload, response code: 500"));
    // No pause between the five attempts, no 8-second wait after a failure, and the first abort
    // was accepted.
    EXPECT_EQ(slept(), 0);
}

TEST_F(AliOssTest, a_whole_file_to_a_closed_port_makes_three_transfers_and_no_signal)
{
    // The entry maps host and port to the local machine, so the name needs no DNS and the
    // connection is refused at port 1.
    auto closed = makeService({"maps.oss.test:1:127.0.0.1"});
    QObject::connect(closed.get(), &AliOssManagerService::reportUploadStatus,
                     [this](long total, long remaining) { progress.emplace_back(total, remaining); });
    OssToken t = token();
    t.endpoint = "https://oss.test:1";
    // Drops earlier client lines, so the six counted below are two for each of three transfers.
    log.clear();
    EXPECT_FALSE(closed->uploadFile(t, writeFile("map.bin", 10), false));
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(log.textsFrom("NrvnHttpClient").size(), 6u);  // per transfer a failure and a result line
    EXPECT_THAT(log.textsFrom(ossSource), ::testing::Contains("upload error. (response code: -1, response: )"));
    EXPECT_FALSE(oss->uploadFile(token(), folder.file("missing.bin"), false));
}

TEST_F(AliOssTest, a_download_returns_the_object_and_a_refused_signature_gives_nothing)
{
    // The key travels percent-encoded and is signed as stored.
    const std::string oddKey = "jobs/a b?#.bin";
    store.putObject(oddKey, "object bytes");
    const std::vector<uint8_t> bytes = oss->downloadFile(token(oddKey));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "object bytes");
    // Space, '?' and '#' are escaped, so they cannot end the path early; the slashes stay as
    // separators.
    EXPECT_EQ(store.server().requests().back().target, "/jobs/a%20b%3F%23.bin");
    EXPECT_THAT(log.textsFrom(ossSource), ::testing::Contains("download success. (response code: 200)"));

    OssToken wrong = token(oddKey);
    wrong.accessKeySecret = "not-the-secret";
    // The 403 answer must come back as no bytes, so that a caller does not take an error for the
    // object.
    EXPECT_TRUE(oss->downloadFile(wrong).empty());
    EXPECT_EQ(store.signatureFailures(), 1u);
    EXPECT_THAT(log.textsFrom(ossSource), ::testing::Contains("download error. (response code: 403)"));
}

TEST(OssPartPlan, a_3_gib_file_is_planned_with_64_bit_sizes)
{
    // Widened before the shift, because 3 << 30 = 3221225472 does not fit a 32-bit int. It gives
    // 3221 full parts and a last one of 225472 bytes, 3222 in all.
    const uint64_t size = uint64_t(3) << 30;
    const auto parts = planOssParts(size);
    ASSERT_EQ(parts.size(), 3222u);
    EXPECT_EQ(parts.front().remainingAfter, size - 1000000);
    EXPECT_EQ(parts.back().number, 3222);
    EXPECT_EQ(parts.back().offset, 3221000000u);
    EXPECT_EQ(parts.back().length, 225472u);
    EXPECT_EQ(parts.back().remainingAfter, 0u);
    // The signal's long carries it whole on this platform.
    EXPECT_EQ(static_cast<uint64_t>(static_cast<long>(size)), size);
    // No parts for size 0, which is why an empty file is sent whole.
    EXPECT_TRUE(planOssParts(0).empty());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
