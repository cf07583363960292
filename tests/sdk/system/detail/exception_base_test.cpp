#include "system/detail/exception_base.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vemo::system::detail {
namespace {

class NamedException : public ExceptionBase {
public:
    using ExceptionBase::ExceptionBase;
    std::string name() const override { return "NamedException"; }
};

} // namespace

namespace throw_site {
struct Thrower {
    // Throws, with the line of the throw in `line`.
    void throwIt(int& line) const
    {
        line = __LINE__ + 1;
        VEMO_THROW(NamedException, "boom");
    }
};
} // namespace throw_site

namespace {

TEST(ExceptionBase, text_without_location_has_no_file_part)
{
    EXPECT_STREQ(ExceptionBase("").what(), ": ExceptionBase");
    EXPECT_STREQ(ExceptionBase("x").what(), ": ExceptionBase: x");
}

TEST(ExceptionBase, line_zero_or_below_omits_file_even_when_set)
{
    for (int line : {-1, 0}) {
        ExceptionBase e("m");
        e.setLocation("a.cpp", "f", line);
        EXPECT_STREQ(e.what(), ": ExceptionBase: m") << line;
    }
}

TEST(ExceptionBase, derived_name_and_location_appear_in_text)
{
    NamedException e("failed to open input file");
    e.setLocation("map/reader.cpp", "read", 25);
    EXPECT_EQ(e.fullText(), "map/reader.cpp(25): NamedException: failed to open input file");
}

TEST(ExceptionBase, text_is_built_once_and_copied_with_the_exception)
{
    ExceptionBase e("m");
    const char* first = e.what();
    EXPECT_EQ(first, e.what());
    e.setLocation("later.cpp", "f", 3);
    ExceptionBase copy(e);
    EXPECT_STREQ(copy.what(), ": ExceptionBase: m");
}

TEST(ExceptionBase, throw_macro_records_the_site_with_the_qualified_function_name)
{
    int line = 0;
    try {
        throw_site::Thrower().throwIt(line);
        ADD_FAILURE() << "nothing thrown";
    } catch (const NamedException& e) {
        EXPECT_STREQ(e.function(), "vemo::system::detail::throw_site::Thrower::throwIt");
        EXPECT_EQ(e.line(), line);
        EXPECT_NE(std::string(e.file()).find("exception_base_test.cpp"), std::string::npos) << e.file();
        EXPECT_NE(std::string(e.what()).find("NamedException: boom"), std::string::npos);
    }
}

TEST(ExceptionBase, the_qualified_name_is_read_from_the_compilers_signature_text)
{
    const std::pair<const char*, const char*> cases[] = {
        {"int a::B::f(int) const", "a::B::f"},
        {"a::B::B(const std::string&)", "a::B::B"},
        {"void a::g(T) [with T = int]", "a::g"},  // GCC
        {"void a::g(T) [T = int]", "a::g"},       // clang
        {"std::map<int, int> a::h(std::pair<int, int>)", "a::h"},
        {"bool a::C<T>::operator()(int) const [with T = char]", "a::C<T>::operator()"},
        {"void a::{anonymous}::k()", "a::{anonymous}::k"},
        {"void a::(anonymous namespace)::k()", "a::(anonymous namespace)::k"},
        {"main", "main"},
    };
    for (const auto& [signature, name] : cases) EXPECT_STREQ(qualifiedFunctionName(signature), name) << signature;
}

} // namespace
} // namespace vemo::system::detail
