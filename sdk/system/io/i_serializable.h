// The binary form of maps and map packages: written to and read back from an
// IStream. Implementations say which failures they report as false and which
// escape; one thread at a time per object.
#pragma once

#include "system/io/i_stream.h"

namespace vemo::system::io {

class ISerializable {
public:
    virtual ~ISerializable() = default;
    // True when the whole body was read.
    virtual bool deserialize(IStream& stream) = 0;
    // True when the whole body was written.
    virtual bool serialize(IStream& stream) const = 0;
};

} // namespace vemo::system::io
