/*
 * Pins the text of type names: getTypeName joins the parts with dots and drops the class and
 * struct keywords, while runtimeTypeName keeps the double colons.
 */
#include "context/type_name.h"

#include "context/application_context.h"
#include "context/steady_time_provider.h"

#include <gtest/gtest.h>
#include <string>

namespace vemo::context {
namespace {

struct PlainStruct {};
template <class T>
struct Holder {};

} // namespace

namespace naming {
// These stay outside the anonymous namespace, whose name would otherwise show up as a part of
// theirs.
struct Point {};
template <class A, class B>
class Pair {};
} // namespace naming

TEST(TypeName, qualified_names_use_dots_without_class_or_struct)
{
    EXPECT_EQ(getTypeName<ApplicationContext>(), "vemo.context.ApplicationContext");
    EXPECT_EQ(getTypeName<system::util::SteadyTimeProvider>(), "vemo.system.util.SteadyTimeProvider");
    EXPECT_EQ(getTypeName<naming::Point>(), "vemo.context.naming.Point");
    EXPECT_EQ(getTypeName(typeid(naming::Point)), getTypeName<naming::Point>());
}

TEST(TypeName, template_arguments_are_rewritten_too)
{
    // The extra parentheses stop the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((getTypeName<naming::Pair<naming::Point, int>>()),
              "vemo.context.naming.Pair<vemo.context.naming.Point, int>");
    EXPECT_EQ(getTypeName<Holder<PlainStruct>>(),
              "vemo.context.(anonymous namespace).Holder<vemo.context.(anonymous namespace).PlainStruct>");
}

TEST(TypeName, runtime_name_keeps_the_compilers_form)
{
    EXPECT_EQ(runtimeTypeName(typeid(naming::Point)), "vemo::context::naming::Point");
}

} // namespace vemo::context
