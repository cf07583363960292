// Walks a section body in memory field by field, raising each field's code
// word when its bytes are not all there; the layer factories read through it.
#pragma once

#include "robot_platforms/objects/composite_map_rw_impl_base.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vemo::robot_platforms::objects::detail {

class BodyCursor {
public:
    BodyCursor(const uint8_t* begin, const uint8_t* end) : position_(begin), end_(end) {}

    template <typename T>
    T num(const char* word)
    {
        T value{};
        position_ = CompositeMapRwImplBase::deserializeNumValFromMem_T(position_, end_, value, word);
        return value;
    }
    // Widens a stored single-precision value.
    double real(const char* word) { return num<float>(word); }
    void text(std::string& out) { position_ = CompositeMapRwImplBase::deserializeStrFromMem(position_, end_, out); }
    void metadata(core::Metadata& out)
    {
        position_ = CompositeMapRwImplBase::deserializeMetadataFromMem(position_, end_, out);
    }
    // Fails with the word unless count bytes remain; returns where they start.
    const uint8_t* take(size_t count, const char* word)
    {
        if (remaining() < count) VEMO_THROW_COMPOSITE_MAP(word);
        const uint8_t* at = position_;
        position_ += count;
        return at;
    }
    size_t remaining() const { return static_cast<size_t>(end_ - position_); }
    // How many entries of at least minimumSize bytes can really follow: a
    // claimed count never sizes storage beyond the body.
    size_t reserveFor(uint32_t count, size_t minimumSize) const
    {
        return std::min<size_t>(count, remaining() / minimumSize);
    }

private:
    const uint8_t* position_;
    const uint8_t* end_;
};

// Takes "count" out of the layer's metadata; absent: notFound, 2^32 or more: tooLarge.
uint32_t takeEntryCount(core::Metadata& metadata, const char* notFound, const char* tooLarge);

} // namespace vemo::robot_platforms::objects::detail
