// An asynchronous HTTP(S) client over libcurl's multi interface: one worker
// thread drives all transfers of the client and hands every finished one to
// Handler::onCompleted(HttpsTransferResult&&, const boost::shared_ptr<HttpsClient>&),
// on the worker thread, one at a time, with no lock of the client held.
// Transfers may be started from any thread, before or after start(); they are
// restricted to http and https, follow redirects only to their own origin,
// verify TLS peers and end as failed when a reply passes its size limits. At
// most 8 transfers run at once; further ones queue within the options' queue
// wait and length, and a transfer's own time limit starts when it leaves the
// queue. A blocking transfer runs on its caller's thread instead.
//
// Life cycle: start once, stop once (final). The worker and every transfer keep
// the client alive, so its owner calls stop() before letting go of it. Every
// started transfer is delivered exactly once: finished, failed, or abandoned by stop.
#pragma once

#include "system/util/detail/https_engine.h"
#include "system/util/https_transfer.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <utility>

namespace vemo::system::util {

template <typename Handler>
class HttpsClient : public boost::enable_shared_from_this<HttpsClient<Handler>>, private boost::noncopyable {
public:
    explicit HttpsClient(const HttpsClientOptions& options = {}) : engine_(options, &HttpsClient::deliver) {}
    virtual ~HttpsClient() = default;

    void start() { engine_.start(this->shared_from_this()); }
    // Returns once the worker ended and every transfer was delivered; from a
    // completion handler it returns at once and the rest follow that handler,
    // and a further stop from another thread waits for the worker.
    void stop() { engine_.stop(); }

    // False when libcurl could not make a handle or the client was stopped;
    // then nothing is delivered for this transfer.
    bool startTransfer(HttpsTransfer transfer)
    {
        return engine_.startTransfer(std::move(transfer), this->shared_from_this());
    }

    // Blocking, on the calling thread; works before start and after stop.
    HttpsTransferResult perform(HttpsTransfer transfer) { return engine_.perform(std::move(transfer)); }

private:
    static void deliver(HttpsTransferResult&& result, const boost::shared_ptr<void>& owner)
    {
        Handler::onCompleted(std::move(result), boost::static_pointer_cast<HttpsClient>(owner));
    }

    detail::HttpsEngine engine_;
};

// The handler of a client that only runs blocking transfers (perform).
struct BlockingTransfersOnly {
    static void onCompleted(HttpsTransferResult&&, const boost::shared_ptr<HttpsClient<BlockingTransfersOnly>>&) {}
};

} // namespace vemo::system::util
