// Endpoint requests through a channel over the in-memory transport: the test
// answers each request once it has seen it written.
#include "lidar/net/abs_device.h"
#include "lidar/net/control_endpoint.h"

#include "lidar/applet/kx_lidar_protocol.h"
#include "support/future_within.h"
#include "support/lidar/memory_channel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

namespace {

using kx::applet::kxlidar::net::KXLidarProtocol;
using kx::net::ControlEndpoint;
using kx::net::MessagePtr;
using pilotdeck::test::getWithin;
using pilotdeck::test::MemoryChannel;
using Bytes = std::vector<uint8_t>;

// Builds an answer as the transport delivers it: two start bytes, the payload length with its low
// byte first, two zero bytes, the type, then the payload. A payload of 60 bytes gives the length
// bytes 0x3C and 0x00.
Bytes answerFrame(uint8_t type, const Bytes& payload)
{
    Bytes frame = {0xA5, 0x5A, static_cast<uint8_t>(payload.size()), static_cast<uint8_t>(payload.size() >> 8), 0, 0,
                   type};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

class EndpointTest : public testing::Test {
protected:
    EndpointTest()
    {
        // The channel runs before the endpoint is bound to it, and the destructor goes the other
        // way: the endpoint lets go first, then the channel stops.
        channel.open();
        endpoint.bind(&channel);
    }
    ~EndpointTest() override
    {
        endpoint.unbind();
        channel.stop();
    }

    // Runs request in the background, answers once the request was written.
    template <class T>
    T answered(std::function<T()> request, const Bytes& answer)
    {
        // The request blocks until its answer arrives, so it needs a thread of its own while this
        // one plays the lidar.
        auto result = std::async(std::launch::async, request);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // writesBefore carries over from earlier calls, so several requests can run in one test
        // and each waits for its own write. If none comes within 5 seconds the answer is pushed
        // anyway and the result shows the failure.
        while (channel.writes().size() < writesBefore + 1 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        ++writesBefore;
        channel.pushRead(answer);
        return getWithin(std::move(result), "request");
    }

    KXLidarProtocol protocol;
    MemoryChannel channel{protocol};
    ControlEndpoint endpoint;
    size_t writesBefore = 0;
};

TEST_F(EndpointTest, request_info_fills_44_bytes_of_a_longer_answer)
{
    // Four spare bytes of 0xEE follow the 44 that the call may fill. The payload is 60 bytes long,
    // so copying all of it would overwrite them.
    Bytes info(ControlEndpoint::infoSize + 4, 0xEE);
    Bytes payload(60);
    // The values run from 1 to 60, so every byte differs and a shifted copy would be noticed.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i + 1);
    const kx::Result result = answered<kx::Result>([&] { return endpoint.requestInfo(info.data()); },
                                                   answerFrame(2, payload));
    EXPECT_EQ(result, kx::ResultOk);
    EXPECT_EQ(Bytes(info.begin(), info.begin() + 44), Bytes(payload.begin(), payload.begin() + 44));
    EXPECT_EQ(Bytes(info.begin() + 44, info.end()), Bytes(4, 0xEE));
    EXPECT_EQ(channel.writes()[0], (Bytes{0xA5, 0x00}));
}

TEST_F(EndpointTest, failure_answers_map_to_not_supported_or_failed)
{
    // The answers have type 3 and carry an error word with the low byte first, so 0x00, 0x80 is
    // 0x8000. A single byte is too short to hold the word and counts as a plain failure.
    struct Row {
        const char* label;
        Bytes answer;
        kx::Result result;
    };
    const Row rows[] = {
        {"0x8000 word", answerFrame(3, {0x00, 0x80}), kx::ResultNotSupported},
        {"other word", answerFrame(3, {0x01, 0x00}), kx::ResultFailed},
        {"one byte", answerFrame(3, {0x00}), kx::ResultFailed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        uint8_t out = 0;
        EXPECT_EQ(answered<kx::Result>([&] { return endpoint.queryByte(out); }, row.answer), row.result);
    }
}

TEST_F(EndpointTest, byte_queries_answer_with_the_answer_type)
{
    uint8_t out = 0;
    // The payload 0x55 and the type 2 differ on purpose: the expected output is 2, so the byte
    // handed back comes from the answer's type and not from its payload.
    const uint8_t word[2] = {0x12, 0x34};
    EXPECT_EQ(answered<kx::Result>([&] { return endpoint.queryByteWithWord(word, out); }, answerFrame(2, {0x55})),
              kx::ResultOk);
    EXPECT_EQ(out, 2);
    EXPECT_EQ(channel.writes()[0], (Bytes{0xA5, 0x05}));
}

// Without a channel each operation has to return ResultFailed at once or after its short timeout,
// and must not follow a null channel. The output arguments are only there to make the calls valid.
TEST(UnboundEndpointTest, every_operation_fails)
{
    ControlEndpoint endpoint;
    MessagePtr answer;
    uint8_t info[ControlEndpoint::infoSize];
    uint8_t out = 0;
    const uint8_t word[2] = {};
    const auto message = std::make_shared<kx::net::Message>(1, nullptr, 0);
    EXPECT_EQ(endpoint.send(message), kx::ResultFailed);
    EXPECT_EQ(endpoint.post(message), kx::ResultFailed);
    EXPECT_EQ(endpoint.send(1, nullptr, 0), kx::ResultFailed);
    EXPECT_EQ(endpoint.post(1, nullptr, 0), kx::ResultFailed);
    EXPECT_EQ(endpoint.waitAnswer(answer, 10), kx::ResultFailed);
    EXPECT_EQ(endpoint.request(answer, 1, nullptr, 0, 10), kx::ResultFailed);
    EXPECT_EQ(endpoint.requestInfo(info), kx::ResultFailed);
    EXPECT_EQ(endpoint.requestInfo(nullptr), kx::ResultFailed);
    EXPECT_EQ(endpoint.reset(), kx::ResultFailed);
    EXPECT_EQ(endpoint.requestWithByte(1), kx::ResultFailed);
    EXPECT_EQ(endpoint.queryByte(out), kx::ResultFailed);
    EXPECT_EQ(endpoint.queryByteWithByte(1, out), kx::ResultFailed);
    EXPECT_EQ(endpoint.queryByteWithWord(word, out), kx::ResultFailed);
}

TEST(AbsDeviceTest, a_device_without_control_endpoint_fails_its_requests_and_keeps_endpoint_ids)
{
    kx::net::AbsDevice device;
    uint8_t out = 0;
    EXPECT_EQ(device.requestInfo(nullptr), kx::ResultFailed);
    EXPECT_EQ(device.reset(), kx::ResultFailed);
    EXPECT_EQ(device.requestWithByte(1), kx::ResultFailed);
    EXPECT_EQ(device.queryByte(out), kx::ResultFailed);
    device.addEndpointId(3);
    device.addEndpointId(5);
    // The vector starts with an id of its own to show that endpointIds appends in the order added
    // and does not clear what the caller passed in.
    std::vector<uint32_t> ids = {1};
    device.endpointIds(ids);
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 3, 5}));
    device.clearEndpointIds();
    ids.clear();
    device.endpointIds(ids);
    EXPECT_TRUE(ids.empty());
}

} // namespace
