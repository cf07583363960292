// Free-form string attributes that robots attach to areas, poses and maps;
// travels as a JSON object of strings, null when empty.
#pragma once

#include <map>
#include <string>

namespace vemo::core {

using Metadata = std::map<std::string, std::string>;

} // namespace vemo::core
