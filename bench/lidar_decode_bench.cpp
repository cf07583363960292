// Lidar receive path: the protocol decoder over a repeated-answer stream of
// 84-byte payloads fed in 1 KiB chunks (the channel's read size), against a
// plain framing loop that walks the same stream and against memcpy; and
// bytes through a TCPChannel to event 0 against a raw recv loop on the same
// loopback connection.
#include "lidar/applet/kx_lidar_protocol.h"
#include "lidar/net/tcp_channel.h"

#include "support/lidar/pass_through_protocol.h"
#include "support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using kx::applet::kxlidar::net::KXLidarProtocol;
using kx::net::MessageEvents;
using kx::net::MessagePtr;
using Bytes = std::vector<uint8_t>;

// 84 is 0x54 and fits the first byte of the little-endian length word, which is why stream() can
// place it there directly and leave the next two bytes zero.
constexpr uint32_t payloadSize = 84;
constexpr size_t answers = 20000;
constexpr size_t chunk = 1024;

const Bytes& stream()
{
    // Built on the first call and shared by the benchmarks that walk it. They fetch it ahead of
    // their timing loops, so building it is not measured. One 7-byte header is followed by 20000 *
    // 84 payload bytes, 1,680,007 in all.
    static const Bytes bytes = [] {
        Bytes all = {0xA5, 0x5A, payloadSize, 0x00, 0x00, 0x40, 0x82};
        // Neighbouring bytes differ by 31 modulo 256, so 0xA5 is followed by 0xC4 and the sync
        // pair 0xA5 0x5A does not turn up inside the payloads.
        for (size_t i = 0; i < answers * payloadSize; ++i) all.push_back(static_cast<uint8_t>(i * 31));
        return all;
    }();
    return bytes;
}

struct Counter {
    size_t count = 0;
    int onAnswer(uint32_t, MessageEvents&, MessagePtr&)
    {
        ++count;
        return 0;
    }
};

void lidar_protocol_decode(benchmark::State& state)
{
    KXLidarProtocol protocol;
    Counter counter;
    protocol.subscribe(new kx::ev::EventHandler<Counter, MessagePtr&>(0, &counter, &Counter::onAnswer));
    const Bytes& bytes = stream();
    for (auto _ : state) {
        // The stream opens with its header again on each pass, so the decoder has to be back at
        // the state where it looks for one.
        protocol.resetLocked();
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            // The call takes the base pointer, an offset and a length. The last chunk is shorter:
            // 1640 full chunks cover 1,679,360 bytes and leave 647.
            protocol.decode(bytes.data(), static_cast<uint32_t>(at),
                            static_cast<uint32_t>(std::min(chunk, bytes.size() - at)));
        }
    }
    // The counter is not cleared between passes, so the expected total grows with the iterations:
    // three passes must give 60000 answers.
    if (counter.count != answers * state.iterations()) state.SkipWithError("answers went missing");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(lidar_protocol_decode)->Unit(benchmark::kMicrosecond);

// Kept out of line, with both arguments marked as used, so that each payload costs the reference a
// real call.
__attribute__((noinline)) void emptyHandler(const uint8_t* payload, size_t length)
{
    benchmark::DoNotOptimize(payload);
    benchmark::DoNotOptimize(length);
}

// Sync bytes, the 4-byte length word, the type, then payloads copied into one
// reused buffer, each handed to an empty handler.
void reference_framing(benchmark::State& state)
{
    const Bytes& bytes = stream();
    // 0x3FFF is the largest length the 14-bit mask below can yield, so a payload cannot outgrow
    // this buffer.
    Bytes payload(0x3FFF);
    for (auto _ : state) {
        // Phases: 0 waits for 0xA5, 1 for 0x5A, 2 gathers the length word, 3 skips the type byte
        // and 4 copies payloads. This state lives outside the chunk loop so that a header or
        // payload may straddle two chunks.
        int phase = 0;
        size_t header = 0;
        uint32_t word = 0;
        size_t length = 0;
        size_t collected = 0;
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            const size_t end = std::min(at + chunk, bytes.size());
            for (size_t i = at; i < end;) {
                const uint8_t byte = bytes[i];
                if (phase == 0) {
                    phase = byte == 0xA5 ? 1 : 0;
                    ++i;
                } else if (phase == 1) {
                    phase = byte == 0x5A ? 2 : 0;
                    header = 0;
                    word = 0;
                    ++i;
                } else if (phase == 2) {
                    // The low byte comes first: 54 00 00 40 builds up to 0x40000054.
                    word |= uint32_t(byte) << (8 * header);
                    phase = ++header == 4 ? 3 : 2;
                    ++i;
                } else if (phase == 3) {
                    // Only the low 14 bits are the length, so 0x40000054 gives 84; the bits above
                    // must not reach the copy below.
                    length = word & 0x3FFF;
                    collected = 0;
                    phase = 4;
                    ++i;
                } else {
                    // Takes what the chunk still holds or what the payload still lacks, whichever
                    // is less. The first chunk has 1017 bytes after the header: twelve payloads
                    // use 1008, the other 9 start the thirteenth, and the next chunk supplies its
                    // remaining 75.
                    const size_t take = std::min(end - i, length - collected);
                    std::memcpy(payload.data() + collected, bytes.data() + i, take);
                    collected += take;
                    i += take;
                    if (collected == length) {
                        emptyHandler(payload.data(), length);
                        // The phase stays at 4, because one header covers all the payloads that
                        // follow it.
                        collected = 0;
                    }
                }
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(reference_framing)->Unit(benchmark::kMicrosecond);

// The function's name is also the benchmark's name in the ratio list. It hides the library
// function inside this namespace, so the copy below has to be written std::memcpy.
void memcpy(benchmark::State& state)
{
    const Bytes& bytes = stream();
    Bytes copy(chunk);
    for (auto _ : state) {
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            std::memcpy(copy.data(), bytes.data() + at, std::min(chunk, bytes.size() - at));
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(memcpy)->Unit(benchmark::kMicrosecond);

constexpr size_t transfer = 4 * 1024 * 1024;

// One loopback connection per benchmark; the far end sends transfer bytes
// per iteration from a thread of its own.
struct Loopback {
    Loopback()
    {
        // Port 0 lets the system pick a free port, which localAddress can report only after bind.
        // The connection waits in the listen backlog, so one thread can connect first and accept
        // afterwards.
        listener = kx::net::StreamSocket::create();
        listener->bind(kx::net::SocketAddress(0, "127.0.0.1"));
        listener->listen(1);
        kx::net::SocketAddress address;
        listener->localAddress(address);
        near = kx::net::StreamSocket::create();
        near->connect(address);
        far = listener->accept(nullptr);
    }
    std::thread sendTransfer()
    {
        // Sending needs its own thread, since a send of 4 MiB can block until the other end reads.
        // The thread uses this object's buffer and socket, so the caller must join it before the
        // Loopback goes away.
        return std::thread([this] { far->send(data.data(), static_cast<uint32_t>(data.size())); });
    }

    Bytes data = Bytes(transfer, 0x33);
    std::unique_ptr<kx::net::StreamSocket> listener;
    std::unique_ptr<kx::net::StreamSocket> near;
    std::unique_ptr<kx::net::StreamSocket> far;
};

// Wakes the benchmark thread once a whole transfer has arrived.
struct ByteCounter {
    std::mutex mutex;
    std::condition_variable arrived;
    size_t bytes = 0;
    int onMessage(uint32_t, MessageEvents&, MessagePtr& message)
    {
        bool whole;
        {
            // The sum and the test against transfer share one lock with the waiting thread's
            // check. The notification follows after the lock is released, so the woken thread need
            // not wait for it.
            std::lock_guard<std::mutex> guard(mutex);
            bytes += message->length();
            whole = bytes >= transfer;
        }
        if (whole) arrived.notify_all();
        return 0;
    }
};

void tcp_channel_receive(benchmark::State& state)
{
    Loopback loopback;
    pilotdeck::test::PassThroughProtocol protocol;
    kx::net::TCPChannel channel(protocol);
    ByteCounter counter;
    auto* handler = new kx::ev::EventHandler<ByteCounter, MessagePtr&>(0, &counter, &ByteCounter::onMessage);
    channel.subscribe(handler);
    channel.attach(loopback.near.get());
    for (auto _ : state) {
        std::thread sender = loopback.sendTransfer();
        {
            std::unique_lock<std::mutex> guard(counter.mutex);
            // The predicate covers a transfer that was complete before the wait began, as well as
            // spurious wake-ups.
            counter.arrived.wait(guard, [&] { return counter.bytes >= transfer; });
            // Subtracting under the lock leaves the count ready for the next transfer, which
            // starts only after this sender has been joined.
            counter.bytes -= transfer;
        }
        sender.join();
    }
    // Locals are destroyed in reverse order, so the counter goes before the channel. The channel
    // must therefore drop the socket and the handler pointing at the counter here, while both
    // still exist.
    channel.detach();
    channel.unsubscribe(handler);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * transfer));
}
// Wall time is measured because the sending happens on another thread, which this thread's CPU
// time would miss. It also adds "/real_time" to the benchmark's name, as the ratio list in main
// expects.
BENCHMARK(tcp_channel_receive)->Unit(benchmark::kMillisecond)->UseRealTime();

void raw_recv(benchmark::State& state)
{
    Loopback loopback;
    // Same read size as the channel, so the two benchmarks ask the socket for equal pieces.
    Bytes buffer(kx::net::TCPChannel::readSize);
    for (auto _ : state) {
        std::thread sender = loopback.sendTransfer();
        size_t got = 0;
        // One recv may return less than the buffer holds, so the loop adds up the counts. An error
        // or a zero count, which means the peer closed, ends it early.
        while (got < transfer) {
            uint32_t count = 0;
            if (loopback.near->recv(buffer.data(), static_cast<uint32_t>(buffer.size()), count) != kx::ResultOk ||
                count == 0) {
                break;
            }
            got += count;
        }
        sender.join();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * transfer));
}
BENCHMARK(raw_recv)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return pilotdeck::bench::runWithRatios(argc, argv, {{"lidar_protocol_decode", "reference_framing"},
                                                        {"lidar_protocol_decode", "memcpy"},
                                                        {"tcp_channel_receive/real_time", "raw_recv/real_time"}});
}
