// Two operands joined by an operator of the fixed set, for example
// '(x = y) AND (z < w)'. Owns private deep copies of its operands.
#pragma once

#include "data/query/query.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vemo::data::query {

template <typename R, typename T>
class binary_ops_query : public query<R> {
public:
    // Throws std::invalid_argument for an operator outside the fixed set.
    binary_ops_query(const query<T>& left, const query<T>& right, const std::string& op);
    binary_ops_query(const binary_ops_query& other);
    // The source keeps no operands and an empty operator.
    binary_ops_query(binary_ops_query&& other) noexcept;
    binary_ops_query& operator=(const binary_ops_query& other);
    ~binary_ops_query() override = default;

    void swap(binary_ops_query& other) noexcept;

    std::string toString() const override;
    int advance(void* context, int index) const override;
    bool isCompound() const override { return true; }
    std::unique_ptr<query<R>> clone() const override;

private:
    static std::string operandText(const std::unique_ptr<query<T>>& operand);

    std::unique_ptr<query<T>> left_;
    std::unique_ptr<query<T>> right_;
    std::string op_;
};

extern template class binary_ops_query<bool, bool>;
extern template class binary_ops_query<bool, int>;
extern template class binary_ops_query<bool, int64_t>;
extern template class binary_ops_query<bool, float>;
extern template class binary_ops_query<bool, double>;
extern template class binary_ops_query<bool, std::string>;

} // namespace vemo::data::query
