// Base of every exception the system defines: a message, the throw site, and
// the one-line text that what() returns. Used from any thread, one at a time.
#pragma once

#include <exception>
#include <string>

namespace vemo::system::detail {

class ExceptionBase : public std::exception {
public:
    explicit ExceptionBase(std::string message);
    ExceptionBase(const ExceptionBase&) = default;
    ExceptionBase& operator=(const ExceptionBase&) = default;
    ~ExceptionBase() override;

    const char* what() const noexcept override;
    virtual std::string name() const;
    virtual std::string message() const;

    void setLocation(const char* file, const char* function, int line);
    // "file(line): Name: message"; built once and cached.
    const std::string& fullText() const;

    const char* file() const { return file_; }
    const char* function() const { return function_; }
    int line() const { return line_; }

private:
    std::string message_;
    const char* file_ = "<unknown file>";
    const char* function_ = "<unknown func>";
    int line_ = -1;
    mutable std::string fullText_;
};

// The qualified name of the function a compiler's signature text names:
// "int a::B::f(int) const" gives "a::B::f", "void a::g(T) [with T = int]" gives
// "a::g"; text it cannot read comes back whole. The characters live as long as
// the program. Any thread.
const char* qualifiedFunctionName(const char* signature);

// The qualified name of the enclosing function (GCC and clang).
#define VEMO_FUNCTION_NAME ::vemo::system::detail::qualifiedFunctionName(__PRETTY_FUNCTION__)

// Throws an exception of the given type with the throw site recorded.
#define VEMO_THROW(Type, ...)                                            \
    do {                                                                 \
        Type vemoThrown_(__VA_ARGS__);                                   \
        vemoThrown_.setLocation(__FILE__, VEMO_FUNCTION_NAME, __LINE__); \
        throw vemoThrown_;                                               \
    } while (false)

} // namespace vemo::system::detail
