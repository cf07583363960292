#include "system/detail/exception_base.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo::system::detail {
namespace {

class NamedException : public ExceptionBase {
public:
    using ExceptionBase::ExceptionBase;
    std::string name() const override { return "NamedException"; }
};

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

TEST(ExceptionBase, throw_macro_records_the_site)
{
    try {
        VEMO_THROW(NamedException, "boom");
    } catch (const ExceptionBase& e) {
        EXPECT_GT(e.line(), 0);
        EXPECT_NE(std::string(e.what()).find("NamedException: boom"), std::string::npos);
    }
}

} // namespace
} // namespace vemo::system::detail
