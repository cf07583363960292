// A node of a typed SQL condition tree; T is the type of the value the
// expression stands for. Trees are built and printed on one thread.
#pragma once

#include <memory>
#include <string>

namespace vemo::data::query {

template <typename T>
class query {
public:
    virtual ~query() = default;

    // The SQL text of the subtree.
    virtual std::string toString() const = 0;
    // Walks the leaves left to right; returns the index after this subtree's leaves.
    virtual int advance(void* context, int index) const = 0;
    // A node that combines operands is parenthesised when it is an operand.
    virtual bool isCompound() const = 0;
    virtual std::unique_ptr<query<T>> clone() const = 0;
};

} // namespace vemo::data::query
