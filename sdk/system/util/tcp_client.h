// A small asynchronous TCP client: resolves, connects to the first endpoint that
// accepts, streams bytes out through a write queue and hands every received block
// to its handler. connect/start/send/close may be called from any thread; every
// socket operation and every handler callback runs on the client's one IO thread.
#pragma once

#include "system/this_thread/thread_name.h"
#include "system/util/guarded_call.h"
#include "system/util/logger.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <exception>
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
            if (state_ != 0)
                return false;
            state_ = 1;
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

    void send(const std::vector<char>& bytes)
    {
        if (bytes.empty())
            return;
        bool kick = false;
        {
            std::lock_guard<std::mutex> lock(sendMutex_);
            if (pending_.empty())
                pending_ = bytes;
            else
                pending_.insert(pending_.end(), bytes.begin(), bytes.end());
            // A batch in flight takes these bytes when it finishes.
            kick = !writing_;
        }
        if (kick)
            onIoThread([](TcpClient& client) { client.kickWriter(); });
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
        return state_;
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
            setState(-1);
            return;
        }
        notify([&](Handler& h, Pointer self) { h.onResolved(self, endpoints); });
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            state_ = 2;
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
        setState(3);
        startReading();
    }

    void failConnect(const Error& error)
    {
        notify([&](Handler& h, Pointer self) { h.onConnectError(self, error); });
        setState(-1);
    }

    void setState(int state)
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
        if (size > 0)
            notify([&](Handler& h, Pointer self) { h.onDataReceived(self, buffer_.data(), size); });
        readNext();
    }

    void kickWriter()
    {
        {
            std::lock_guard<std::mutex> lock(sendMutex_);
            if (writing_ || pending_.empty())
                return;
            writing_ = true;
            batch_.clear();
            batch_.swap(pending_);  // both buffers keep their storage
            batchWritten_ = 0;
        }
        writeRest();
    }

    void writeRest()
    {
        Pointer self = this->shared_from_this();
        socket_.async_write_some(boost::asio::buffer(batch_.data() + batchWritten_, batch_.size() - batchWritten_),
                                 [self](const Error& error, std::size_t size) { self->onWriteDone(error, size); });
    }

    void onWriteDone(const Error& error, std::size_t size)
    {
        if (error) {
            // writing_ stays set: this client writes nothing more.
            notify([&](Handler& h, Pointer self) { h.onWriteError(self, error); });
            closeSocket();
            return;
        }
        batchWritten_ += size;
        if (batchWritten_ < batch_.size()) {
            writeRest();
            return;
        }
        bool drained = false;
        {
            std::lock_guard<std::mutex> lock(sendMutex_);
            writing_ = false;
            drained = pending_.empty();
        }
        if (drained)
            notify([](Handler& h, Pointer self) { h.onSendQueueEmpty(self); });
        kickWriter();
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
    int state_ = 0;
    bool closed_ = false;  // IO thread (or a destructor with no IO thread left)
    std::unique_ptr<Handler> handler_;
    std::atomic<bool> writing_{false};
    std::atomic<bool> reading_{false};
    std::mutex sendMutex_;
    std::vector<char> pending_;
    std::vector<char> batch_;
    std::size_t batchWritten_ = 0;
    std::array<char, BufferSize> buffer_{};
    std::mutex readMutex_;
};

} // namespace vemo::system::util
