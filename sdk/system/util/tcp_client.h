// A small asynchronous TCP client: resolves, connects to the first endpoint that
// accepts, streams bytes out through a bounded write queue and hands every received
// block to its handler. connect/start/send/enqueue/flush/withdraw/close may be called from any
// thread. Every handler callback runs on the client's one IO thread; so does every
// socket operation, except that flush() writes at once from the calling thread when
// the connection is up and everything sent before has been acknowledged, or
// answered (saving a wake-up of the IO thread on each round trip). Queued bytes are handed to the
// socket only when it can take them, so bytes withdrawn before then never go out,
// however long the peer has stopped reading.
#pragma once

#include "system/this_thread/thread_name.h"
#include "system/util/guarded_call.h"
#include "system/util/logger.h"
#include "system/util/write_burst.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::system::util {

template <typename Handler, std::size_t BufferSize>
class TcpClient : public boost::enable_shared_from_this<TcpClient<Handler, BufferSize>>,
                  private boost::noncopyable {
public:
    using Pointer = boost::shared_ptr<TcpClient>;
    using Endpoints = boost::asio::ip::tcp::resolver::results_type;
    using Error = boost::system::error_code;

    // Callbacks run on the IO thread, one at a time, with no lock of the client held.
    class ITcpClientHandler {
    public:
        virtual ~ITcpClientHandler() = default;
        virtual void onResolved(Pointer client, const Endpoints& endpoints) = 0;
        virtual void onResolveError(Pointer client, const Error& error) = 0;
        virtual void onConnected(Pointer client, std::size_t position) = 0;
        virtual void onConnectError(Pointer client, const Error& error) = 0;
        virtual void onWriteError(Pointer client, const Error& error) = 0;
        // When the IO thread's writer has emptied the queue; bytes written at
        // once by send() raise nothing.
        virtual void onSendQueueEmpty(Pointer client) = 0;
        // The peer's orderly close arrives as the end-of-file error.
        virtual void onReadError(Pointer client, const Error& error) = 0;
        // The bytes point into the receive buffer and are valid only during the call.
        virtual void onDataReceived(Pointer client, const char* data, std::size_t size) = 0;
        // Never raised by the client itself.
        virtual void onConnectionLost(Pointer client) = 0;
    };

    class EmptyTcpClientHandler : public ITcpClientHandler {
    public:
        void onResolved(Pointer, const Endpoints&) override {}
        void onResolveError(Pointer, const Error&) override {}
        void onConnected(Pointer, std::size_t) override {}
        void onConnectError(Pointer, const Error&) override {}
        void onWriteError(Pointer, const Error&) override {}
        void onSendQueueEmpty(Pointer) override {}
        void onReadError(Pointer, const Error&) override {}
        void onDataReceived(Pointer, const char*, std::size_t) override {}
        void onConnectionLost(Pointer) override {}
    };

    // Bytes queued and not yet started on their way out may reach this; a single
    // larger send is still taken when nothing else waits.
    static constexpr std::size_t sendQueueLimit = std::size_t(4) << 20;

    // What enqueue() did with the bytes. A ticket names them for withdraw(), which
    // does nothing once they have started out; 0 for empty bytes.
    struct SendResult {
        bool accepted = true;  // false: the queue is full and nothing was queued
        uint64_t ticket = 0;
    };

    TcpClient() : resolver_(io_), socket_(io_), handler_(new Handler()) {}

    // The IO thread holds a reference while it runs, so this runs on the IO thread
    // only after its loop ended, or on an owner's thread once no thread runs.
    virtual ~TcpClient()
    {
        closeSocket();
        join();
    }

    // False when the client was already asked to connect; the outcome reaches the handler.
    bool connect(const std::string& host, int port)
    {
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            if (state_ != State::idle)
                return false;
            state_ = State::resolving;
        }
        Pointer self = this->shared_from_this();
        // No flags: address_configured would hide "localhost" on a loopback-only host.
        resolver_.async_resolve(host, std::to_string(port), boost::asio::ip::tcp::resolver::flags(),
                                [self](const Error& error, const Endpoints& endpoints) {
                                    self->onResolveDone(error, endpoints);
                                });
        return true;
    }

    void start()
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (thread_.joinable())
            return;
        Pointer self = this->shared_from_this();
        thread_ = boost::thread([self]() mutable { ioThreadProc(std::move(self)); });
    }

    // Bytes reach the wire in call order. Sent before the connection is made, they
    // fail the write (onWriteError) once the IO thread runs.
    SendResult send(std::vector<char> bytes)
    {
        const SendResult result = enqueue(std::move(bytes));
        flush();
        return result;
    }

    // Queues the bytes behind everything queued before; flush() starts them out.
    // A caller numbering its messages under its own lock queues them there and
    // flushes after letting go, so that its reply handling never waits for a
    // socket call.
    SendResult enqueue(std::vector<char> bytes)
    {
        SendResult result;
        if (bytes.empty())
            return result;
        std::lock_guard<std::mutex> lock(sendMutex_);
        if (waitingBytes_ + bytes.size() > std::max(sendQueueLimit, bytes.size())) {
            result.accepted = false;
            return result;
        }
        result.ticket = ++lastTicket_;
        waitingBytes_ += bytes.size();
        queue_.emplace(result.ticket, Outgoing{std::move(bytes)});
        return result;
    }

    // Writes the queue from this thread when it can (see writeNow), otherwise
    // leaves it to the IO thread's writer, which also takes what follows meanwhile.
    // Inside a WriteBurst of this thread, once when it ends.
    void flush()
    {
        if (WriteBurst::holding()) {
            const boost::weak_ptr<TcpClient> weak = this->weak_from_this();
            WriteBurst::hold(weak, [weak] {
                if (const Pointer self = weak.lock())
                    guardedCall(transportLogger(), "Held flush", [&] { self->flush(); });
            });
            return;
        }
        {
            std::lock_guard<std::mutex> lock(sendMutex_);
            if (writing_ || queue_.empty())
                return;
            writing_ = true;
        }
        if (writeNow()) {
            std::lock_guard<std::mutex> lock(sendMutex_);
            if (queue_.empty()) {
                writing_ = false;
                return;
            }
        }
        onIoThread([](TcpClient& client) { client.writeQueued(); });
    }

    // Drops queued bytes none of which the socket has taken yet; bytes that have
    // started to go out (or are gone) go out whole. Bytes offered to the socket at
    // this moment are dropped once the socket call is over, if it took none of them.
    void withdraw(uint64_t ticket)
    {
        std::lock_guard<std::mutex> lock(sendMutex_);
        auto it = queue_.find(ticket);
        if (it == queue_.end() || !it->second.waiting)
            return;
        if (it->second.offered) {
            it->second.withdrawn = true;
            return;
        }
        waitingBytes_ -= it->second.bytes.size();
        queue_.erase(it);
    }

    // Outstanding reads and writes then end with the operation-aborted error.
    void close()
    {
        onIoThread([](TcpClient& client) { client.closeSocket(); });
    }

    void join()
    {
        if (!thread_.joinable())
            return;
        if (thread_.get_id() == boost::this_thread::get_id())
            thread_.detach();  // the last reference went away on the IO thread itself
        else
            thread_.join();
    }

    int state() const
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        return static_cast<int>(state_);
    }

    // IO thread only (handler callbacks).
    boost::asio::ip::tcp::socket& socket() { return socket_; }
    Handler& handler() { return *handler_; }

protected:
    boost::asio::io_context& ioService() { return io_; }

    // Runs the function on the IO thread: at once when already there. A client that
    // is gone by then is skipped, and nothing keeps a client alive from the queue.
    template <typename Function>
    void onIoThread(Function function)
    {
        boost::weak_ptr<TcpClient> weak = this->weak_from_this();
        boost::asio::dispatch(io_, [weak, function]() {
            if (Pointer self = weak.lock())
                function(*self);
        });
    }

private:
    // The numbers state() reports.
    enum class State { failed = -1, idle = 0, resolving = 1, connecting = 2, connected = 3 };

    static void ioThreadProc(Pointer self)
    {
        vemo::system::this_thread::setThreadName("TcpClient");
        for (;;) {
            try {
                self->io_.run();
                return;
            } catch (const std::exception& e) {
                std::printf("TCP client IO error in tcp client\n");
                transportLogger().error("IO thread caught: %s", e.what());
            } catch (...) {
                std::printf("TCP client IO error in tcp client\n");
            }
        }
    }

    static const Logger& transportLogger()
    {
        static const Logger instance("vemo.system.util.TcpClient");
        return instance;
    }

    // Handler callbacks never throw onto the IO thread: the loops below must go on.
    template <typename Callback>
    void notify(Callback callback)
    {
        guardedCall(transportLogger(), "Handler callback", [&] { callback(*handler_, this->shared_from_this()); });
    }

    void onResolveDone(const Error& error, const Endpoints& endpoints)
    {
        if (error) {
            notify([&](Handler& h, Pointer self) { h.onResolveError(self, error); });
            setState(State::failed);
            return;
        }
        notify([&](Handler& h, Pointer self) { h.onResolved(self, endpoints); });
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            state_ = State::connecting;
            endpoints_ = endpoints;
            position_ = 0;
        }
        connectCurrent();
    }

    void connectCurrent()
    {
        if (closed_) {
            failConnect(boost::asio::error::operation_aborted);
            return;
        }
        if (position_ >= endpoints_.size()) {
            failConnect(lastConnectError_ ? lastConnectError_ : Error(boost::asio::error::host_not_found));
            return;
        }
        auto endpoint = std::next(endpoints_.begin(), static_cast<std::ptrdiff_t>(position_))->endpoint();
        Pointer self = this->shared_from_this();
        socket_.async_connect(endpoint, [self](const Error& error) { self->onConnectDone(error); });
    }

    void onConnectDone(const Error& error)
    {
        if (error) {
            lastConnectError_ = error;
            ++position_;
            if (!closed_ && position_ < endpoints_.size()) {
                Error ignored;
                socket_.close(ignored);
            }
            connectCurrent();
            return;
        }
        notify([&](Handler& h, Pointer self) { h.onConnected(self, position_); });
        setState(State::connected);
        startReading();
    }

    void failConnect(const Error& error)
    {
        notify([&](Handler& h, Pointer self) { h.onConnectError(self, error); });
        setState(State::failed);
    }

    void setState(State state)
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        state_ = state;
    }

    void startReading()
    {
        {
            std::lock_guard<std::mutex> lock(readMutex_);
            if (reading_)
                return;
            reading_ = true;
        }
        readNext();
    }

    void readNext()
    {
        if (closed_) {
            onReadDone(boost::asio::error::operation_aborted, 0);
            return;
        }
        Pointer self = this->shared_from_this();
        socket_.async_read_some(boost::asio::buffer(buffer_),
                                [self](const Error& error, std::size_t size) { self->onReadDone(error, size); });
    }

    void onReadDone(const Error& error, std::size_t size)
    {
        if (error) {
            notify([&](Handler& h, Pointer self) { h.onReadError(self, error); });
            closeSocket();
            return;
        }
        if (size > 0) {
            // Before the handler: a caller it wakes may write again at once.
            unansweredWrite_ = false;
            notify([&](Handler& h, Pointer self) { h.onDataReceived(self, buffer_.data(), size); });
        }
        readNext();
    }

    // Caller's thread, as the writer: hands the queue to the socket at once, but
    // only while everything sent before has been acknowledged, so that Nagle's
    // algorithm would not hold the bytes back; otherwise the IO thread writes them,
    // together with whatever follows meanwhile. The socket is asked only when bytes
    // went out since the peer last sent any: its answer acknowledged what it had
    // read, and a request and its reply one at a time then cost no query. Only on
    // a connected socket. False when nothing was tried or the socket failed: the IO
    // thread's write then meets the error and reports it.
    bool writeNow()
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (state_ != State::connected || closed_ || !socket_.is_open())
            return false;
        int unacknowledged = 0;
        if (unansweredWrite_ &&
            (::ioctl(socket_.native_handle(), SIOCOUTQ, &unacknowledged) != 0 || unacknowledged != 0))
            return false;
        return !writeQueue(socket_.native_handle());
    }

    // As the writer, under the state lock so that the descriptor cannot be closed
    // (and reused) meanwhile: hands the socket as much of the queue, front first, as
    // it takes without waiting. The send lock is let go for each socket call: a
    // reply arriving meanwhile is handled without waiting for the sender.
    Error writeQueue(int fd)
    {
        constexpr int maxParts = 64;
        for (;;) {
            iovec parts[maxParts];
            int count = 0;
            std::size_t offered = 0;
            {
                std::lock_guard<std::mutex> lock(sendMutex_);
                std::size_t skip = frontWritten_;
                for (auto it = queue_.begin(); it != queue_.end() && count < maxParts; ++it, skip = 0) {
                    it->second.offered = true;  // its bytes stay where they are until the call is over
                    parts[count].iov_base = it->second.bytes.data() + skip;
                    parts[count].iov_len = it->second.bytes.size() - skip;
                    offered += parts[count++].iov_len;
                }
            }
            if (count == 0)
                return Error();
            msghdr message{};
            message.msg_iov = parts;
            message.msg_iovlen = static_cast<std::size_t>(count);
            const ssize_t n = ::sendmsg(fd, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
            const int failure = n < 0 ? errno : 0;
            if (n > 0)
                unansweredWrite_ = true;
            {
                std::lock_guard<std::mutex> lock(sendMutex_);
                taken(n > 0 ? static_cast<std::size_t>(n) : 0);
                settleOffered();
            }
            if (failure == EINTR)
                continue;
            if (failure == EAGAIN || failure == EWOULDBLOCK)
                return Error();
            if (failure != 0)
                return Error(failure, boost::system::system_category());
            if (static_cast<std::size_t>(n) < offered)
                return Error();  // the socket is full
        }
    }

    // Under the send lock, after a socket call: the entries it was offered and did
    // not start may be withdrawn again, and those withdrawn meanwhile go now.
    void settleOffered()
    {
        for (auto it = queue_.begin(); it != queue_.end() && it->second.offered;) {
            it->second.offered = false;
            if (!it->second.withdrawn || !it->second.waiting) {
                ++it;
                continue;
            }
            waitingBytes_ -= it->second.bytes.size();
            it = queue_.erase(it);
        }
    }

    // Under the send lock: the socket took the next size bytes of the queue.
    void taken(std::size_t size)
    {
        while (size > 0) {
            auto front = queue_.begin();
            Outgoing& entry = front->second;
            if (entry.waiting) {
                entry.waiting = false;  // started: it goes out whole
                waitingBytes_ -= entry.bytes.size();
            }
            const std::size_t rest = entry.bytes.size() - frontWritten_;
            if (size < rest) {
                frontWritten_ += size;
                return;
            }
            size -= rest;
            frontWritten_ = 0;
            queue_.erase(front);
        }
    }

    // IO thread: writes what the socket takes, then waits until it can take more.
    void writeQueued()
    {
        Error error;
        {
            std::lock_guard<std::mutex> stateLock(stateMutex_);
            error = socket_.is_open() ? writeQueue(socket_.native_handle()) : Error(boost::asio::error::bad_descriptor);
        }
        bool drained = false;
        if (!error) {
            std::lock_guard<std::mutex> sendLock(sendMutex_);
            drained = queue_.empty();
            if (drained)
                writing_ = false;
        }
        // After an error writing stays set: this client writes nothing more.
        if (error) {
            failWrite(error);
            return;
        }
        if (drained) {
            notify([](Handler& h, Pointer self) { h.onSendQueueEmpty(self); });
            return;
        }
        Pointer self = this->shared_from_this();
        socket_.async_wait(boost::asio::ip::tcp::socket::wait_write, [self](const Error& waited) {
            if (waited)
                self->failWrite(waited);
            else
                self->writeQueued();
        });
    }

    void failWrite(const Error& error)
    {
        notify([&](Handler& h, Pointer self) { h.onWriteError(self, error); });
        closeSocket();
    }

    void closeSocket()
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        closed_ = true;
        resolver_.cancel();
        if (socket_.is_open()) {
            Error ignored;
            socket_.close(ignored);
        }
    }

    boost::asio::io_context io_;
    boost::thread thread_;
    boost::asio::ip::tcp::resolver resolver_;
    boost::asio::ip::tcp::socket socket_;
    Endpoints endpoints_;
    std::size_t position_ = 0;
    Error lastConnectError_;
    mutable std::mutex stateMutex_;
    State state_ = State::idle;
    bool closed_ = false;  // IO thread (or a destructor with no IO thread left)
    std::unique_ptr<Handler> handler_;
    std::atomic<bool> reading_{false};
    // Bytes went out since the peer last sent any: set by the writer, cleared by the IO thread's reads.
    std::atomic<bool> unansweredWrite_{false};
    // A send's bytes, queued until the socket takes them.
    struct Outgoing {
        std::vector<char> bytes;
        bool waiting = true;     // none of its bytes taken yet: counted in waitingBytes_, may be withdrawn
        bool offered = false;    // in the writer's socket call now: withdraw() only marks it
        bool withdrawn = false;  // withdrawn while offered
    };
    // Lock order: state lock, then send lock.
    std::mutex sendMutex_;
    bool writing_ = false;                  // a writer owns the queue: flush() leaves the rest to it
    std::map<uint64_t, Outgoing> queue_;    // by ticket, so in call order
    std::size_t frontWritten_ = 0;          // bytes of the first entry the socket has taken
    std::size_t waitingBytes_ = 0;
    uint64_t lastTicket_ = 0;
    std::array<char, BufferSize> buffer_{};
    std::mutex readMutex_;
};

} // namespace vemo::system::util
