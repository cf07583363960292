/*
 * Turns kairon error numbers into boost error codes, with their texts looked up in the shared
 * error table.
 */
#include "robot_platforms/kairon/kairon_error_category.h"

namespace vemo::robot_platforms::kairon {

const char* kairon_error_category::name() const noexcept { return "kairon"; }

std::string kairon_error_category::message(int value) const
{
    const KaironErrorRow* row = findKaironError(value);
    // Two cases give "Unknown": a value without a row, such as 0, and a row without a category
    // text, such as 8.
    return row != nullptr && row->categoryText != nullptr ? row->categoryText : "Unknown";
}

const boost::system::error_category& kairon_category()
{
    static const kairon_error_category instance;
    return instance;
}

boost::system::error_code kaironError(int value) { return {value, kairon_category()}; }

boost::system::error_code kaironError(KaironErrorValue value) { return kaironError(static_cast<int>(value)); }

} // namespace vemo::robot_platforms::kairon
