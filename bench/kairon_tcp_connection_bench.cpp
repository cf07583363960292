// Robot connection against the fake robot on loopback, each beside a raw
// blocking socket doing the same exchange with the same frames.
#include "robot_platforms/detail/kairon_tcp_connection.h"
#include "robot_platforms/detail/kairon_wire_format.h"
#include "support/fake_robot.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vemo::robot_platforms::detail::KaironTcpConnection;
using vemo::robot_platforms::detail::KaironTcpRequest;
using vemo::robot_platforms::detail::KaironTcpResponse;
using pilotdeck::test::FakeRobot;
using pilotdeck::test::FakeRobotPeer;

constexpr std::size_t chunkSize = 64 * 1024;

// The robot of every run: "ping" answers at once, "getmap" answers with a reply
// of the requested size written in 64 KB pieces.
FakeRobot& robot()
{
    static FakeRobot* instance = [] {
        auto* r = new FakeRobot();
        r->setRecording(false);
        r->on("ping", FakeRobot::reply("pong"));
        r->on("getmap", [](const Json::Value& request, FakeRobotPeer& peer) {
            const std::size_t size = request["args"].asUInt();
            std::string frame = "{\"request_id\":" + request["request_id"].asString() + ",\"result\":\"";
            frame.append(size, 'A');
            frame += "\"}\r\n\r\n";
            for (std::size_t at = 0; at < frame.size(); at += chunkSize)
                peer.send(frame.substr(at, chunkSize));
        });
        return r;
    }();
    return *instance;
}

// Counts completions; the benchmark thread waits for a number of them.
class Countdown {
public:
    void reset(int count)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        left_ = count;
    }
    void done()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (--left_ == 0)
            zero_.notify_one();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        zero_.wait(lock, [&] { return left_ <= 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable zero_;
    int left_ = 0;
};

class ConnectedClient {
public:
    ConnectedClient() : connection_(boost::make_shared<KaironTcpConnection>())
    {
        Countdown connected;
        connected.reset(1);
        connection_->connect("127.0.0.1", robot().port(), [&](const boost::system::error_code&) { connected.done(); });
        connection_->start();
        connected.wait();
    }
    ~ConnectedClient()
    {
        connection_->close();
        connection_->join();
    }

    // Submits the requests, then waits for every completion.
    void exchange(const boost::shared_ptr<KaironTcpRequest>& request, int count)
    {
        countdown_.reset(count);
        for (int i = 0; i < count; ++i)
            connection_->sendRequest(request, [this](auto&&...) { countdown_.done(); });
        countdown_.wait();
    }

private:
    boost::shared_ptr<KaironTcpConnection> connection_;
    Countdown countdown_;
};

// A plain blocking socket speaking the same frames.
class RawClient {
public:
    RawClient()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(robot().port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("connect failed");
        buffer_.resize(1024000);
    }
    ~RawClient() { ::close(fd_); }

    void exchange(const KaironTcpRequest& request, int count)
    {
        std::vector<char> frames;
        for (int i = 0; i < count; ++i) {
            auto frame = vemo::robot_platforms::detail::encodeRequestFrame(request, nextId_++);
            frames.insert(frames.end(), frame.begin(), frame.end());
        }
        for (std::size_t at = 0; at < frames.size();)
            at += static_cast<std::size_t>(::send(fd_, frames.data() + at, frames.size() - at, 0));
        receive(count);
    }

private:
    // Reads until count terminators have passed, scanning each byte once.
    void receive(int count)
    {
        std::string pending;
        std::size_t scan = 0;
        while (count > 0) {
            const ssize_t n = ::recv(fd_, buffer_.data(), buffer_.size(), 0);
            if (n <= 0)
                throw std::runtime_error("recv failed");
            pending.append(buffer_.data(), static_cast<std::size_t>(n));
            for (;;) {
                const void* hit = memmem(pending.data() + scan, pending.size() - scan, "\r\n\r\n", 4);
                if (!hit) {
                    scan = pending.size() < 3 ? 0 : pending.size() - 3;
                    break;
                }
                --count;
                scan = static_cast<const char*>(hit) - pending.data() + 4;
            }
        }
    }

    int fd_ = -1;
    uint32_t nextId_ = 1;
    std::vector<char> buffer_;
};

boost::shared_ptr<KaironTcpRequest> request(const std::string& command, Json::Value args = Json::Value())
{
    auto r = boost::make_shared<KaironTcpRequest>();
    r->command = command;
    r->args = std::move(args);
    return r;
}

void BM_ConnectionRoundTrip(benchmark::State& state)
{
    ConnectedClient client;
    const auto ping = request("ping");
    const int inFlight = static_cast<int>(state.range(0));
    for (auto _ : state)
        client.exchange(ping, inFlight);
    state.SetItemsProcessed(state.iterations() * inFlight);
}

void BM_RawSocketRoundTrip(benchmark::State& state)
{
    RawClient client;
    const auto ping = request("ping");
    const int inFlight = static_cast<int>(state.range(0));
    for (auto _ : state)
        client.exchange(*ping, inFlight);
    state.SetItemsProcessed(state.iterations() * inFlight);
}

void BM_ConnectionLargeReply(benchmark::State& state)
{
    ConnectedClient client;
    const auto getmap = request("getmap", Json::UInt(state.range(0)));
    for (auto _ : state)
        client.exchange(getmap, 1);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_RawRecvLargeReply(benchmark::State& state)
{
    RawClient client;
    const auto getmap = request("getmap", Json::UInt(state.range(0)));
    for (auto _ : state)
        client.exchange(*getmap, 1);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The JSON reader alone on the same reply text: the floor under the connection's cost.
void BM_JsonParseLargeReply(benchmark::State& state)
{
    std::string text = "{\"request_id\":1,\"result\":\"";
    text.append(static_cast<std::size_t>(state.range(0)), 'A');
    text += "\"}";
    for (auto _ : state) {
        Json::Value reply;
        benchmark::DoNotOptimize(vemo::robot_platforms::detail::parseReplyText(text.data(), text.size(), reply));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int64_t MB = 1 << 20;

BENCHMARK(BM_ConnectionRoundTrip)->Arg(1)->Arg(10)->Arg(100)->UseRealTime();
BENCHMARK(BM_RawSocketRoundTrip)->Arg(1)->Arg(10)->Arg(100)->UseRealTime();
BENCHMARK(BM_ConnectionLargeReply)->Arg(1 * MB)->Arg(10 * MB)->Arg(50 * MB)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRecvLargeReply)->Arg(1 * MB)->Arg(10 * MB)->Arg(50 * MB)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParseLargeReply)->Arg(1 * MB)->Arg(10 * MB)->Arg(50 * MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<pilotdeck::bench::Ratio> ratios;
    for (const char* n : {"1", "10", "100"})
        ratios.push_back({std::string("BM_ConnectionRoundTrip/") + n + "/real_time",
                          std::string("BM_RawSocketRoundTrip/") + n + "/real_time"});
    for (const std::string size : {"1048576", "10485760", "52428800"}) {
        ratios.push_back({"BM_ConnectionLargeReply/" + size + "/real_time", "BM_RawRecvLargeReply/" + size + "/real_time"});
        ratios.push_back({"BM_ConnectionLargeReply/" + size + "/real_time", "BM_JsonParseLargeReply/" + size});
    }
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
