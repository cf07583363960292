// Writes a composite map as an "NVCM" file to any IStream, one section per
// layer, the section writer chosen by the layer's "type" word. Owned by a
// file-level writer, one save at a time; scratch buffers are reused.
#pragma once

#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/composite_map_rw_impl_base.h"

#include <boost/unordered_map.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace vemo::robot_platforms::objects {

class CompositeMapWriterImpl : public CompositeMapRwImplBase {
public:
    class MapSectionWriterBase {
    public:
        explicit MapSectionWriterBase(CompositeMapWriterImpl& owner) : owner_(owner) {}
        virtual ~MapSectionWriterBase();
        virtual void writeMapSection(system::io::IStream& stream, const MapLayer& layer) = 0;

    protected:
        // Cleared scratch buffers of the owner.
        Bytes& metadataBuffer();
        Bytes& bodyBuffer();
        // Compresses the body as the layer's "compression" says, then frames the section.
        void compressAndWrite(system::io::IStream& stream, const MapLayer& layer, const uint8_t* body,
                              size_t bodyLength);
        void doWriteMapSection_(system::io::IStream& stream, const Bytes& metadata, const uint8_t* body,
                                size_t bodyLength);

    private:
        CompositeMapWriterImpl& owner_;
    };

    CompositeMapWriterImpl();
    ~CompositeMapWriterImpl();
    CompositeMapWriterImpl(const CompositeMapWriterImpl&) = delete;
    CompositeMapWriterImpl& operator=(const CompositeMapWriterImpl&) = delete;

    void saveToStream(const CompositeMap& map, system::io::IStream& stream);
    void doSaveFileHeader_(const CompositeMap& map, system::io::IStream& stream);

private:
    struct Writers;
    MapSectionWriterBase& writerFor(const MapLayer& layer);

    std::unique_ptr<Writers> writers_;
    boost::unordered_map<std::string, MapSectionWriterBase*> registry_;
    Bytes metadata_;
    Bytes body_;
    Bytes compressed_;
};

} // namespace vemo::robot_platforms::objects
