// The REST column of a command row: method, path below the REST root, body
// form, or no method at all when the REST client answers without a request.
// Constants of the command rows; applied by the REST client. Any thread.
#pragma once

#include "robot_platforms/detail/kairon_args_form.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::robot_platforms::detail {

// Marks a route whose bodies may be large (maps, images, configurations): its
// requests get the long time limit and take large replies. Uploads always do.
struct KaironLargeTransfer {};
inline constexpr KaironLargeTransfer largeTransfer{};

template <typename... Args>
struct KaironRoute {
    // Appended to the path: an item id or usage word, already escaped.
    using PathTail = std::string (*)(const Args&...);
    // A binary body (the map upload): false when the arguments cannot be written.
    using Upload = bool (*)(std::vector<uint8_t>& body, const Args&...);

    // Answered without a request.
    constexpr KaironRoute() = default;
    // The body defaults to the form of the command's "args".
    constexpr KaironRoute(const char* method, const char* path,
                          KaironArgsForm<Args...> body = KaironArgsForm<Args...>::asCommand())
        : method(method), path(path), body(body)
    {
    }
    constexpr KaironRoute(const char* method, const char* path, PathTail tail,
                          KaironArgsForm<Args...> body = KaironArgsForm<Args...>::asCommand())
        : method(method), path(path), tail(tail), body(body)
    {
    }
    constexpr KaironRoute(KaironLargeTransfer, const char* method, const char* path,
                          KaironArgsForm<Args...> body = KaironArgsForm<Args...>::asCommand())
        : method(method), path(path), body(body), large(true)
    {
    }
    constexpr KaironRoute(const char* method, const char* path, Upload upload)
        : method(method), path(path), upload(upload), large(true)
    {
    }

    const char* method = nullptr;  // "GET", "POST", "PUT" or "DELETE"
    const char* path = "";
    PathTail tail = nullptr;
    KaironArgsForm<Args...> body;
    Upload upload = nullptr;
    bool large = false;
};

} // namespace vemo::robot_platforms::detail
