// libcurl's process-wide set-up, done once on first use, and the one DNS cache
// that all transfers of one HTTP client share. Built by the client's
// constructor; libcurl takes its locks from whichever thread runs a transfer.
#pragma once

#include <curl/curl.h>

#include <array>
#include <mutex>

namespace vemo::system::util::detail {

class CurlShare {
public:
    CurlShare();
    ~CurlShare();
    CurlShare(const CurlShare&) = delete;
    CurlShare& operator=(const CurlShare&) = delete;

    // Null when libcurl could not make one: transfers then resolve on their own.
    CURLSH* handle() const { return share_; }

    // The one-time curl_global_init; any thread, any number of times.
    static void initialiseLibrary();

private:
    static void lock(CURL* easy, curl_lock_data data, curl_lock_access access, void* user);
    static void unlock(CURL* easy, curl_lock_data data, void* user);

    // One lock per kind of shared data, so that libcurl may hold two kinds at once.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> mutexes_;
    CURLSH* share_ = nullptr;
};

} // namespace vemo::system::util::detail
