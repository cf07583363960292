// The compact binary form of a robot configuration document that firmware
// builds embed: every value a one-byte tag and its payload, every member name
// and every known string a one-byte index into a fixed dictionary of 74 words.
// Little-endian; counts, lengths and indexes are one byte each. The tags, the
// words and their indexes are the format and never change. Pure functions,
// any thread.
#pragma once

#include "system/io/i_stream.h"

#include <json/json.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

inline constexpr size_t binaryConfigDictionarySize = 74;
extern const std::array<const char*, binaryConfigDictionarySize> binaryConfigDictionary;

// A value the one-byte fields cannot carry: a string over 255 bytes, an array
// or object over 255 entries, or an integer beyond 32 bits. what() names the
// value by its path ("base.sensors[3].driver").
class ConfigEncodingError : public std::runtime_error {
public:
    ConfigEncodingError(std::string path, std::string reason);

    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    // Called on the way out of the recursion, innermost first.
    ConfigEncodingError inMember(const std::string& name) const;
    ConfigEncodingError inElement(Json::ArrayIndex index) const;

private:
    std::string path_;
    std::string reason_;
};

// The word's index, or 74 (one past the last word) when it is none of them.
uint8_t findDictionaryWord(const std::string& word);
// Appends one value; throws ConfigEncodingError, or the stream's error when
// the stream takes fewer bytes.
void writeBinaryConfigValue(const Json::Value& value, system::io::IStream& stream);
// Empties out and fills it with the document's encoding. False, with out
// empty and error holding the refused value's path and reason, when the
// document cannot be encoded.
bool serializeConfigBinary(const Json::Value& document, std::vector<uint8_t>& out, std::string& error);

} // namespace vemo::kairon::pilot_deck
