// Robot connection against a fast peer in its own process on loopback, each
// beside a raw blocking socket doing the same exchange with the same frames.
#include "robot_platforms/detail/kairon_reply_json_reader.h"
#include "robot_platforms/detail/kairon_tcp_connection.h"
#include "robot_platforms/detail/kairon_wire_format.h"
#include "support/loopback_peer.h"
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
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using vemo::robot_platforms::detail::KaironTcpConnection;
using vemo::robot_platforms::detail::KaironTcpRequest;
using vemo::robot_platforms::detail::KaironTcpResponse;

pilotdeck::bench::LoopbackPeer* peer = nullptr;

// Counts completions; the benchmark thread waits for a number of them.
class Countdown {
public:
    void reset(int count)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        left_ = count;
    }
    // Wakes the waiter after unlocking, as the blocking calls do: woken under the
    // lock, it would only block again on the mutex.
    void done()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--left_ != 0)
                return;
        }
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
        connection_->connect("127.0.0.1", peer->port(), [&](const boost::system::error_code&) { connected.done(); });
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
        address.sin_port = htons(peer->port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("connect failed");
        buffer_.resize(1024000);
    }
    ~RawClient() { ::close(fd_); }

    // Sends the frames of count requests at once, then reads until count replies have passed.
    void exchange(const KaironTcpRequest& request, int count)
    {
        sendFrames(request, count);
        while (count > 0)
            count -= receiveReplies();
    }

    void sendFrames(const KaironTcpRequest& request, int count)
    {
        std::vector<char> frames;
        for (int i = 0; i < count; ++i) {
            auto frame = vemo::robot_platforms::detail::encodeRequestFrame(request, nextId_++);
            frames.insert(frames.end(), frame.begin(), frame.end());
        }
        sendAll(frames);
    }

    // One receive: the number of replies it completed. Throws once the socket is shut.
    int receiveReplies()
    {
        have_ += receive(buffer_.data() + have_, buffer_.size() - have_);
        const int found = terminatorsIn(buffer_.data(), have_, scan_);
        if (scan_ > buffer_.size() / 2) {  // only the count matters: keep what is not yet searched
            std::memmove(buffer_.data(), buffer_.data() + scan_, have_ - scan_);
            have_ -= scan_;
            scan_ = 0;
        }
        return found;
    }

    void shutdown() { ::shutdown(fd_, SHUT_RDWR); }

    // One reply of known size, received into storage of its own as a client
    // handing out the reply would: one allocation, each byte scanned once.
    std::unique_ptr<char[]> fetch(const KaironTcpRequest& request, std::size_t replySize)
    {
        sendAll(vemo::robot_platforms::detail::encodeRequestFrame(request, nextId_++));
        std::unique_ptr<char[]> reply(new char[replySize]);
        std::size_t have = 0, scan = 0;
        while (terminatorsIn(reply.get(), have, scan) == 0) {
            if (have == replySize)
                throw std::runtime_error("reply larger than announced");
            have += receive(reply.get() + have, replySize - have);
        }
        return reply;
    }

private:
    void sendAll(const std::vector<char>& bytes)
    {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, 0);
            if (n <= 0)
                throw std::runtime_error("send failed");
            at += static_cast<std::size_t>(n);
        }
    }

    std::size_t receive(char* into, std::size_t room)
    {
        const ssize_t n = ::recv(fd_, into, room, 0);
        if (n <= 0)
            throw std::runtime_error("recv failed");
        return static_cast<std::size_t>(n);
    }

    // Terminators in [scan, size); scan moves past what was searched.
    static int terminatorsIn(const char* bytes, std::size_t size, std::size_t& scan)
    {
        int found = 0;
        while (size - scan >= 4) {
            const void* hit = memmem(bytes + scan, size - scan, "\r\n\r\n", 4);
            if (!hit) {
                scan = size - 3;
                break;
            }
            ++found;
            scan = static_cast<const char*>(hit) - bytes + 4;
        }
        return found;
    }

    int fd_ = -1;
    uint32_t nextId_ = 1;
    std::vector<char> buffer_;
    std::size_t have_ = 0;
    std::size_t scan_ = 0;
};

// The same socket with its replies read on a thread of their own and awaited on
// the submitting one: the least a client completing on an IO thread must pay.
class HandOffClient {
public:
    HandOffClient()
        : reader_([this] {
              try {
                  for (;;)
                      for (int n = raw_.receiveReplies(); n > 0; --n)
                          countdown_.done();
              } catch (const std::exception&) {
              }
          })
    {
    }
    ~HandOffClient()
    {
        raw_.shutdown();
        reader_.join();
    }

    void exchange(const KaironTcpRequest& request, int count)
    {
        countdown_.reset(count);
        raw_.sendFrames(request, count);
        countdown_.wait();
    }

private:
    RawClient raw_;
    Countdown countdown_;
    std::thread reader_;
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

void BM_RawHandOffRoundTrip(benchmark::State& state)
{
    HandOffClient client;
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
    const std::size_t replySize = static_cast<std::size_t>(state.range(0)) + 64;
    for (auto _ : state)
        benchmark::DoNotOptimize(client.fetch(*getmap, replySize));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

std::string largeReplyText(std::size_t size)
{
    std::string text = "{\"request_id\":1,\"result\":\"";
    text.append(size, 'A');
    return text + "\"}";
}

// The reply reader against JsonCpp's on the same text. It reads in place, as on
// the connection; the text it changed is put back between iterations, untimed.
void BM_ReplyParseLargeReply(benchmark::State& state)
{
    const std::string text = largeReplyText(static_cast<std::size_t>(state.range(0)));
    std::vector<char> frame(text.size() + 1 + vemo::robot_platforms::detail::replyJsonPadding);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(frame.data(), text.data(), text.size());
        state.ResumeTiming();
        Json::Value reply;
        benchmark::DoNotOptimize(vemo::robot_platforms::detail::parseReplyFrame(frame.data(), text.size(), reply));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_JsonCppParseLargeReply(benchmark::State& state)
{
    const std::string text = largeReplyText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Json::Value reply;
        benchmark::DoNotOptimize(Json::Reader().parse(text.data(), text.data() + text.size(), reply, false));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int64_t MB = 1 << 20;

// Repeated: the ratios take each side's fastest repetition, which on a shared
// machine is the one least disturbed by the neighbours.
BENCHMARK(BM_ConnectionRoundTrip)->Arg(1)->Arg(10)->Arg(100)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_RawSocketRoundTrip)->Arg(1)->Arg(10)->Arg(100)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_RawHandOffRoundTrip)->Arg(1)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_ConnectionLargeReply)->Arg(1 * MB)->Arg(10 * MB)->Arg(50 * MB)->UseRealTime()->MinTime(2)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRecvLargeReply)->Arg(1 * MB)->Arg(10 * MB)->Arg(50 * MB)->UseRealTime()->MinTime(2)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyParseLargeReply)->Arg(1 * MB)->Arg(50 * MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonCppParseLargeReply)->Arg(1 * MB)->Arg(50 * MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    pilotdeck::bench::LoopbackPeer loopbackPeer;  // forks: before any thread
    peer = &loopbackPeer;
    std::vector<pilotdeck::bench::Ratio> ratios;
    // Sequential round trips, one in flight, are the path with a goal.
    const std::pair<const char*, const char*> inFlight[] = {{"1", " (goal >= 0.67)"}, {"10", ""}, {"100", ""}};
    for (const auto& [n, goal] : inFlight) {
        const std::string subject = std::string("BM_ConnectionRoundTrip/") + n + "/repeats:5/real_time";
        const std::string reference = std::string("BM_RawSocketRoundTrip/") + n + "/repeats:5/real_time";
        ratios.push_back({subject, reference, subject + " vs " + reference + goal});
    }
    ratios.push_back({"BM_ConnectionRoundTrip/1/repeats:5/real_time", "BM_RawHandOffRoundTrip/1/repeats:5/real_time"});
    ratios.push_back({"BM_RawHandOffRoundTrip/1/repeats:5/real_time", "BM_RawSocketRoundTrip/1/repeats:5/real_time"});
    for (const std::string size : {"1048576", "10485760", "52428800"})
        ratios.push_back({"BM_ConnectionLargeReply/" + size + "/min_time:2.000/repeats:3/real_time",
                          "BM_RawRecvLargeReply/" + size + "/min_time:2.000/repeats:3/real_time"});
    for (const std::string size : {"1048576", "52428800"})
        ratios.push_back({"BM_ReplyParseLargeReply/" + size, "BM_JsonCppParseLargeReply/" + size});
    return pilotdeck::bench::runWithRatios(argc, argv, ratios);
}
