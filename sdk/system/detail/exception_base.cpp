#include "system/detail/exception_base.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace vemo::system::detail {
namespace {

// The position of the bracket that opens the one closing at `close`, counting
// only that kind; npos when none does.
std::size_t openingOf(const std::string& text, std::size_t close, char open, char shut)
{
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (text[i] == shut) ++depth;
        if (text[i] == open && --depth == 0) return i;
    }
    return std::string::npos;
}

std::string qualifiedName(const std::string& signature)
{
    std::string text = signature;
    // A template's arguments follow the signature in square brackets.
    if (!text.empty() && text.back() == ']') {
        const std::size_t open = openingOf(text, text.size() - 1, '[', ']');
        if (open == std::string::npos) return signature;
        text.erase(text.find_last_not_of(' ', open == 0 ? 0 : open - 1) + 1);
    }
    const std::size_t close = text.rfind(')');
    const std::size_t parameters = close == std::string::npos ? close : openingOf(text, close, '(', ')');
    if (parameters == std::string::npos || parameters == 0) return signature;
    // Back to the blank before the name, outside any brackets of the name's own.
    int depth = 0;
    std::size_t start = parameters;
    while (start > 0) {
        const char c = text[start - 1];
        if (c == ')' || c == '>') ++depth;
        if ((c == '(' || c == '<') && depth > 0) --depth;
        if (c == ' ' && depth == 0) break;
        --start;
    }
    return start < parameters ? text.substr(start, parameters - start) : signature;
}

} // namespace

const char* qualifiedFunctionName(const char* signature)
{
    // One name a signature text, kept for the program's life: the map's nodes never move.
    static std::mutex mutex;
    static std::unordered_map<const char*, std::string> names;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = names.find(signature);
    if (found == names.end()) found = names.emplace(signature, qualifiedName(signature)).first;
    return found->second.c_str();
}

ExceptionBase::ExceptionBase(std::string message) : message_(std::move(message)) {}

ExceptionBase::~ExceptionBase() = default;

const char* ExceptionBase::what() const noexcept { return fullText().c_str(); }

std::string ExceptionBase::name() const { return "ExceptionBase"; }

std::string ExceptionBase::message() const { return message_; }

void ExceptionBase::setLocation(const char* file, const char* function, int line)
{
    file_ = file;
    function_ = function;
    line_ = line;
}

const std::string& ExceptionBase::fullText() const
{
    if (!fullText_.empty())
        return fullText_;
    std::string text;
    if (line_ > 0)
        text.append(file_).append("(").append(std::to_string(line_)).append(")");
    text.append(": ").append(name());
    if (!message_.empty())
        text.append(": ").append(message_);
    fullText_ = std::move(text);
    return fullText_;
}

} // namespace vemo::system::detail
