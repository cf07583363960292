// Section writers of the layers without entries (grid cells; unknown layers'
// kept bytes) and the class check every section writer starts with. Owned by
// the map file writer.
#pragma once

#include "robot_platforms/objects/composite_map_writer_impl.h"

namespace vemo::robot_platforms::objects::detail {

template <typename Layer>
const Layer& downCast(const MapLayer& layer, const char* word)
{
    const auto* exact = dynamic_cast<const Layer*>(&layer);
    if (exact == nullptr) VEMO_THROW_COMPOSITE_MAP(word);
    return *exact;
}

#define VEMO_DECLARE_SECTION_WRITER(Name)                                                      \
    class Name : public CompositeMapWriterImpl::MapSectionWriterBase {                          \
    public:                                                                                     \
        using MapSectionWriterBase::MapSectionWriterBase;                                       \
        void writeMapSection(system::io::IStream& stream, const MapLayer& layer) override;      \
    }

VEMO_DECLARE_SECTION_WRITER(GridMapSectionWriter);
VEMO_DECLARE_SECTION_WRITER(UnknownMapSectionWriter);

} // namespace vemo::robot_platforms::objects::detail
