// Reads a composite map file ("NVCM": header, file metadata, one section per
// layer) from any IStream without seeking. Owned by a file-level reader, one
// load at a time; the scratch buffers are reused across sections and loads.
#pragma once

#include "robot_platforms/objects/composite_map.h"
#include "robot_platforms/objects/composite_map_rw_impl_base.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/unordered_map.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace vemo::robot_platforms::objects {

struct NvcmFileHeader {
    uint8_t signature[4] = {0, 0, 0, 0};
    uint16_t headerSize = 0;
    uint16_t versions[3] = {0, 0, 0};
    uint32_t sectionCount = 0;
};

class CompositeMapReaderImpl : public CompositeMapRwImplBase {
public:
    // Turns one section into a layer; takes the section metadata over.
    class MapLayerFactoryBase {
    public:
        explicit MapLayerFactoryBase(CompositeMapReaderImpl& owner) : owner_(owner) {}
        virtual ~MapLayerFactoryBase();
        virtual boost::shared_ptr<MapLayer> createMapLayerByMem(core::Metadata& metadata, const uint8_t* begin,
                                                                const uint8_t* end, int compressionType) = 0;
        // The section's body still in the stream: by default read into the
        // owner's buffer and given to createMapLayerByMem.
        virtual boost::shared_ptr<MapLayer> createMapLayerByStream(core::Metadata& metadata,
                                                                   system::io::IStream& stream, size_t length,
                                                                   int compressionType);

    protected:
        struct Body {
            const uint8_t* begin;
            const uint8_t* end;
        };
        // The body as stored (type 0) or unpacked into the owner's buffer (type 1).
        Body decompressedBody(const uint8_t* begin, const uint8_t* end, int compressionType);
        // The body, as stored, into the owner's buffer, or into storage of the layer's own.
        Body readBody(system::io::IStream& stream, size_t length);
        static void readBodyInto(system::io::IStream& stream, size_t length, Bytes& out);
        // A new layer holding the section metadata, with "name", "usage" and "type" applied.
        template <typename Layer>
        boost::shared_ptr<Layer> adopt(core::Metadata& metadata)
        {
            auto layer = boost::make_shared<Layer>();
            layer->metadata().swap(metadata);
            applyWords(*layer);
            return layer;
        }

    private:
        static void applyWords(MapLayer& layer);
        CompositeMapReaderImpl& owner_;
    };

    CompositeMapReaderImpl();
    ~CompositeMapReaderImpl();
    CompositeMapReaderImpl(const CompositeMapReaderImpl&) = delete;
    CompositeMapReaderImpl& operator=(const CompositeMapReaderImpl&) = delete;

    boost::shared_ptr<CompositeMap> loadFromStream(system::io::IStream& stream);
    void doLoadFileHeader_(core::Metadata& metadata, system::io::IStream& stream, NvcmFileHeader& header);
    boost::shared_ptr<MapLayer> doLoadOneMapSection_(system::io::IStream& stream);

private:
    struct Factories;
    MapLayerFactoryBase& factoryFor(const core::Metadata& metadata, int compressionType);
    // Replaces out with the next length bytes of the stream. The length comes from
    // the file: storage is reserved only when the stream shows it holds that much.
    static void readBody(system::io::IStream& stream, size_t length, Bytes& out);

    std::unique_ptr<Factories> factories_;
    boost::unordered_map<std::string, MapLayerFactoryBase*> registry_;
    Bytes scratch_;
    Bytes body_;
    Bytes decompressed_;
};

} // namespace vemo::robot_platforms::objects
