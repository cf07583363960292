/*
 * Builds small condition trees from fields and binary operators and checks the query text they
 * print. A node takes two operands and an operator text, and keeps operands of its own, so trees
 * can be cloned, copied, moved and swapped independently of their sources. Names and operators go
 * into the text as they are, and therefore the constructors check them and throw on anything
 * outside the accepted set.
 */
#include "data/query/binary_ops_query.h"

#include "data/query/field.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace vemo::data::query {
namespace {

using Condition = binary_ops_query<bool, bool>;
using IntComparison = binary_ops_query<bool, int>;

TEST(BinaryOpsQuery, operands_that_combine_are_parenthesised_and_fields_are_not)
{
    const IntComparison xy(field<int>("x"), field<int>("y"), "=");
    const IntComparison zw(field<int>("z"), field<int>("w"), "<");
    const Condition both(xy, zw, "AND");

    EXPECT_EQ(xy.toString(), "x = y");
    EXPECT_EQ(both.toString(), "(x = y) AND (z < w)");
    // The operand that is itself a combination gets the brackets, while the field stays bare. The
    // lower-case "or" is accepted and printed as given.
    EXPECT_EQ(Condition(both, field<bool>("flag"), "or").toString(), "((x = y) AND (z < w)) or flag");
    EXPECT_FALSE(field<int>("x").isCompound());
    EXPECT_TRUE(both.isCompound());
}

TEST(BinaryOpsQuery, a_clone_outlives_its_source_tree)
{
    // Declared outside the block so that it is printed after the three source nodes are destroyed;
    // a clone still pointing at them would read freed objects.
    std::unique_ptr<query<bool>> clone;
    {
        const IntComparison xy(field<int>("x"), field<int>("y"), "=");
        const Condition level2(xy, field<bool>("f"), "OR");
        const Condition level3(level2, xy, "AND");
        clone = level3.clone();
    }
    EXPECT_EQ(clone->toString(), "((x = y) OR f) AND (x = y)");
}

TEST(BinaryOpsQuery, copies_are_deep_and_a_moved_from_node_is_empty)
{
    IntComparison source(field<int>("a"), field<int>("b"), "<=");
    IntComparison copy(field<int>("c"), field<int>("d"), "=");
    copy = source;
    // A second name for the same object, which makes the next assignment a self-assignment. Its
    // operands must survive that.
    const IntComparison& alias = copy;
    copy = alias;
    IntComparison moved(std::move(source));

    EXPECT_EQ(copy.toString(), "a <= b");
    EXPECT_EQ(moved.toString(), "a <= b");
    // Moving takes both operands and the operator; what remains is the two spaces that separate
    // them. The emptied node must still accept toString and advance.
    EXPECT_EQ(source.toString(), "  ");
    EXPECT_EQ(source.advance(nullptr, 4), 4);

    IntComparison other(field<int>("e"), field<int>("f"), ">");
    other.swap(moved);
    EXPECT_EQ(other.toString(), "a <= b");
    EXPECT_EQ(moved.toString(), "e > f");
}

TEST(BinaryOpsQuery, advance_over_fields_only_returns_its_index)
{
    // The comparison is a temporary that dies at the end of this statement, so the tree must hold
    // its own copy for the calls below.
    const Condition tree(IntComparison(field<int>("x"), field<int>("y"), "="), field<bool>("f"), "AND");
    int context = 0;
    EXPECT_EQ(tree.advance(&context, 7), 7);
    EXPECT_EQ(field<std::string>("s").advance(nullptr, 3), 3);
}

TEST(BinaryOpsQuery, names_and_operators_outside_the_safe_set_are_refused)
{
    for (const std::string name : {"", "1a", "a b", "a;DROP TABLE t", "\"a\"", "a.b", "a--", "é"}) {
        EXPECT_THROW(field<int>{name}, std::invalid_argument) << name;
    }
    for (const std::string name : {"a", "_a1", "Column_2"}) {
        EXPECT_EQ(field<double>(name).toString(), name);
    }
    const field<int> a("a");
    // Several of these contain a valid operator with something added, such as " = " or "AND 1".
    // The whole text has to match, not a part of it.
    for (const std::string op : {"", " = ", "=1 OR 1=", "AND 1", ";", "ANDOR", "= ="}) {
        EXPECT_THROW(IntComparison(a, a, op), std::invalid_argument) << op;
    }
    // Letter case is free, as "is not" shows, and the given spelling reaches the output unchanged.
    for (const std::string op : {"=", "==", "!=", "<>", "<", "<=", ">", ">=", "IS", "is not", "LIKE",
                                 "NOT LIKE", "GLOB", "AND", "OR"}) {
        EXPECT_EQ(IntComparison(a, a, op).toString(), "a " + op + " a");
    }
}

} // namespace
} // namespace vemo::data::query
