// Outside bytes as a robot's response header lines and as an operator's robot
// address. Besides not crashing: a status line always starts with "HTTP/" and
// carries no line end, every header line lands in the map under its name, a
// length is read only from a Content-Length line, and an accepted address
// never carries a path, query, fragment or user info.
#include "system/util/http_base_address.h"
#include "system/util/http_header_lines.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition) __builtin_trap();
}

void fuzzHeaderLines(const std::string& text)
{
    vemo::system::util::HttpHeaderLines headers;
    std::size_t calls = 0;
    for (std::size_t at = 0; at < text.size(); ++calls) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        headers.add(text.data() + at, end - at);
        at = end;
    }
    const std::string& status = headers.statusLine();
    check(status.empty() || status.compare(0, 5, "HTTP/") == 0);
    check(status.find('\n') == std::string::npos);
    check(headers.lines().size() <= calls);
    const auto map = vemo::system::util::headerMapOf(headers.lines());
    for (const std::string& line : headers.lines())
        check(map.count(line.substr(0, line.find(':'))) == 1);
}

void fuzzContentLength(const std::string& text)
{
    const auto length = vemo::system::util::contentLengthOf(text.data(), text.size());
    if (!length)
        return;
    check(text.size() > 15 && text[14] == ':');
    for (std::size_t i = 0; i < 14; ++i)
        check(std::tolower(static_cast<unsigned char>(text[i])) == "content-length"[i]);
}

void fuzzBaseAddress(const std::string& text)
{
    const auto address = vemo::system::util::parseHttpBaseAddress(text);
    if (!address)
        return;
    check(address->scheme == "http" || address->scheme == "https");
    check(!address->host.empty());
    const std::size_t rest = text.find("://") == std::string::npos ? 0 : text.find("://") + 3;
    check(text.find_first_of("/?#@ \r\n\\", rest) == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzzHeaderLines(text);
    fuzzContentLength(text);
    fuzzBaseAddress(text);
    return 0;
}
