#include "system/detail/exception_base.h"

#include <utility>

namespace vemo::system::detail {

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
