/*
 * Builds a libcurl share handle for the DNS cache, guarded by mutexes of the owning object. The
 * constructor runs the global set-up first, then registers the callbacks with the object as their
 * user pointer. During transfers libcurl calls lock and unlock, which find the same mutex through
 * it.
 */
#include "system/util/detail/curl_share.h"

namespace vemo::system::util::detail {

void CurlShare::initialiseLibrary()
{
    // No global clean-up: other libraries of the process may still use libcurl at exit.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

CurlShare::CurlShare()
{
    initialiseLibrary();
    share_ = curl_share_init();
    if (share_ == nullptr)
        return;
    const bool ready = curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CurlShare::lock) == CURLSHE_OK &&
                       curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CurlShare::unlock) == CURLSHE_OK &&
                       curl_share_setopt(share_, CURLSHOPT_USERDATA, this) == CURLSHE_OK &&
                       curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS) == CURLSHE_OK;
    // The first option refused skips the rest, and the half-configured handle is dropped.
    if (!ready) {
        curl_share_cleanup(share_);
        share_ = nullptr;
    }
}

CurlShare::~CurlShare()
{
    // The clean-up may still call lock and unlock; the mutexes outlive this body.
    if (share_ != nullptr)
        curl_share_cleanup(share_);
}

void CurlShare::lock(CURL*, curl_lock_data data, curl_lock_access, void* user)
{
    auto* self = static_cast<CurlShare*>(user);
    self->mutexes_[static_cast<std::size_t>(data) % self->mutexes_.size()].lock();
}

void CurlShare::unlock(CURL*, curl_lock_data data, void* user)
{
    auto* self = static_cast<CurlShare*>(user);
    self->mutexes_[static_cast<std::size_t>(data) % self->mutexes_.size()].unlock();
}

} // namespace vemo::system::util::detail
