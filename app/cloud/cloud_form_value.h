// A value for a form body or a URL query, percent-encoded as the form encoding
// requires: letters, digits, "-", ".", "_" and "~" unchanged, every other byte
// as "%XX" ("a+b&c" => "a%2Bb%26c"). Pure, any thread.
#pragma once

#include <string>

namespace vemo::kairon::pilot_deck {

std::string cloudFormValue(const std::string& value);

} // namespace vemo::kairon::pilot_deck
