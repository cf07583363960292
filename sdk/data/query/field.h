// A named column as a leaf of a condition tree. The name must be made of
// identifier characters: outside input can then never change what the SQL does.
#pragma once

#include "data/query/query.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vemo::data::query {

template <typename T>
class field : public query<T> {
public:
    // Throws std::invalid_argument for a name that is not an identifier.
    explicit field(const std::string& name);
    field(const field& other) = default;
    field& operator=(const field& other) = default;
    ~field() override = default;

    std::string toString() const override { return name_; }
    int advance(void*, int index) const override { return index; }
    bool isCompound() const override { return false; }
    std::unique_ptr<query<T>> clone() const override { return std::make_unique<field<T>>(*this); }

private:
    std::string name_;
};

extern template class field<bool>;
extern template class field<int>;
extern template class field<int64_t>;
extern template class field<float>;
extern template class field<double>;
extern template class field<std::string>;

} // namespace vemo::data::query
