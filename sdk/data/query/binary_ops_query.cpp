/*
 * Joins two operand subtrees into one SQL condition. Construction clones both operands, toString
 * prints them around the operator, and advance carries one running index through both. Copying
 * clones the subtrees again, so two nodes do not share an operand; moving hands them over and
 * leaves null pointers, which the other methods tolerate.
 */
#include "data/query/binary_ops_query.h"

#include "data/query/detail/sql_text_rules.h"

#include <stdexcept>
#include <utility>

namespace vemo::data::query {
namespace {

template <typename T>
std::unique_ptr<query<T>> cloneOf(const std::unique_ptr<query<T>>& operand) {
    return operand ? operand->clone() : nullptr;
}

} // namespace

template <typename R, typename T>
binary_ops_query<R, T>::binary_ops_query(const query<T>& left, const query<T>& right, const std::string& op)
    : left_(left.clone()), right_(right.clone()), op_(op) {
    // The clones already exist here; if this throws, the unique_ptr members free them.
    if (!detail::SqlTextRules::isOperator(op)) {
        throw std::invalid_argument("operator is not one of the known SQL operators");
    }
}

template <typename R, typename T>
binary_ops_query<R, T>::binary_ops_query(const binary_ops_query& other)
    : left_(cloneOf(other.left_)), right_(cloneOf(other.right_)), op_(other.op_) {}

template <typename R, typename T>
binary_ops_query<R, T>::binary_ops_query(binary_ops_query&& other) noexcept
    : left_(std::move(other.left_)), right_(std::move(other.right_)), op_(std::move(other.op_)) {
    // A moved-from std::string has an unspecified value, so the promised empty operator needs an
    // explicit clear.
    other.op_.clear();
}

template <typename R, typename T>
binary_ops_query<R, T>& binary_ops_query<R, T>::operator=(const binary_ops_query& other) {
    if (this != &other) {
        // Cloning may throw, so it happens in a local copy first; the swap cannot fail, and this
        // node stays unchanged on an error.
        binary_ops_query copy(other);
        swap(copy);
    }
    return *this;
}

template <typename R, typename T>
void binary_ops_query<R, T>::swap(binary_ops_query& other) noexcept {
    left_.swap(other.left_);
    right_.swap(other.right_);
    op_.swap(other.op_);
}

template <typename R, typename T>
std::string binary_ops_query<R, T>::toString() const {
    return operandText(left_) + " " + op_ + " " + operandText(right_);
}

template <typename R, typename T>
int binary_ops_query<R, T>::advance(void* context, int index) const {
    // The right side starts where the left one ended: if the left subtree turns 1 into 3, the
    // right one is given 3.
    const int afterLeft = left_ ? left_->advance(context, index) : index;
    return right_ ? right_->advance(context, afterLeft) : afterLeft;
}

template <typename R, typename T>
std::unique_ptr<query<R>> binary_ops_query<R, T>::clone() const {
    return std::make_unique<binary_ops_query>(*this);
}

// A moved-from node has no operands; it prints them as empty text.
template <typename R, typename T>
std::string binary_ops_query<R, T>::operandText(const std::unique_ptr<query<T>>& operand) {
    if (!operand) {
        return std::string();
    }
    // Without the parentheses SQL precedence would regroup the tree: (a OR b) AND c would read as
    // a OR (b AND c).
    return operand->isCompound() ? "(" + operand->toString() + ")" : operand->toString();
}

// The member templates are defined in this file, so a further operand type needs a line here and
// an extern line in the header.
template class binary_ops_query<bool, bool>;
template class binary_ops_query<bool, int>;
template class binary_ops_query<bool, int64_t>;
template class binary_ops_query<bool, float>;
template class binary_ops_query<bool, double>;
template class binary_ops_query<bool, std::string>;

} // namespace vemo::data::query
