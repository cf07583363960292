// Numbers to decimal text and back, with the C library's conversions in the
// "C" locale. Free functions without shared state; callable from any thread.
#pragma once

#include <cstdint>
#include <string>

namespace vemo::system::util {

std::string intToString(int32_t value);
std::string uintToString(uint32_t value);
std::string int64ToString(int64_t value);
std::string uint64ToString(uint64_t value);
// "%f": 0.5 => "0.500000".
std::string floatToString(float value);
std::string doubleToString(double value);

// Each succeeds only when the conversion consumes the whole text; leading
// whitespace and a sign are accepted, trailing whitespace is not, and the
// empty text gives 0. There is no range check: parseInt keeps the low 32 bits.
// parseInt and parseLong write the output only on success; the others always.
bool parseInt(const std::string& text, int32_t& value, int radix = 10);
bool parseLong(const std::string& text, int32_t& value, int radix = 10);
bool parseInt64(const std::string& text, int64_t& value, int radix = 10);
bool parseUInt64(const std::string& text, uint64_t& value);
bool parseFloat(const std::string& text, float& value);
bool parseDouble(const std::string& text, double& value);

} // namespace vemo::system::util
