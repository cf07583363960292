/*
 * Builds a column leaf, refusing with an exception a name that is not an identifier.
 */
#include "data/query/field.h"

#include "data/query/detail/sql_text_rules.h"

#include <stdexcept>

namespace vemo::data::query {

template <typename T>
field<T>::field(const std::string& name) : name_(name) {
    if (!detail::SqlTextRules::isIdentifier(name)) {
        throw std::invalid_argument("column name is not an identifier");
    }
}

// The constructor is defined here, so each further column type needs an instantiation.
template class field<bool>;
template class field<int>;
template class field<int64_t>;
template class field<float>;
template class field<double>;
template class field<std::string>;

} // namespace vemo::data::query
