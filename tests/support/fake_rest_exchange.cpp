/*
 * Scans a request's fields in arrival order; "etag" finds "ETag", and a repeated name yields its
 * earliest value.
 */
#include "support/fake_rest_exchange.h"

#include <boost/algorithm/string/predicate.hpp>

namespace pilotdeck::test {

std::optional<std::string> FakeRestRequest::header(const std::string& name) const
{
    for (const auto& field : headers) {
        if (boost::algorithm::iequals(field.first, name))
            return field.second;
    }
    return std::nullopt;
}

} // namespace pilotdeck::test
