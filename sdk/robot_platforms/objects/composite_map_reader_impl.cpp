/*
 * Parses a composite map from a stream: a fixed header, file metadata, then the counted sections,
 * each with a size, metadata and a body. The type word and compression of a section pick a
 * factory, which reads the body and builds the layer. Factories share the owner's body and
 * decompression buffers, so bytes seen through a Body last only until the next section reuses
 * them. Sizes are checked against the stream position, because each section must start exactly
 * where the previous one ended.
 */
#include "robot_platforms/objects/composite_map_reader_impl.h"

#include "robot_platforms/objects/detail/entry_layer_factories.h"
#include "robot_platforms/objects/detail/feature_area_layer_factories.h"
#include "robot_platforms/objects/detail/plain_layer_factories.h"
#include "robot_platforms/objects/layer_type_words.h"

#include <algorithm>
#include <cstring>

namespace vemo::robot_platforms::objects {

namespace {

// The highest middle version number accepted: a file with 2 there loads, one with 3 is refused.
constexpr uint16_t READER_VERSION = 2;
// 4 signature bytes, 2 for the header size, 3 times 2 for the versions and 4 for the section count
// make 16.
constexpr size_t HEADER_SIZE = 16;
// Section and body sizes come from the file: storage grows with the bytes
// that really arrive, never straight to a claimed size the stream lacks.
constexpr size_t BODY_READ_STEP = size_t(1) << 20;
// Caps only the advance reservation, not the number of layers: a header claiming a million
// sections reserves 1024 slots, and the vector grows if more really follow.
constexpr size_t MAX_LAYER_RESERVE = 1024;

// Whether a stream that can tell holds at least length more bytes.
bool streamHolds(system::io::IStream& stream, size_t length)
{
    // False also covers streams that cannot seek; the body is then read without reserving its full
    // size first.
    if (!stream.canSeek()) return false;
    const int32_t position = stream.tell();
    stream.seek(system::io::SeekEnd, 0);
    const int32_t end = stream.tell();
    // The position must be restored, since the body read continues from it.
    stream.seek(system::io::SeekBegin, position);
    // The order test comes first because a negative difference would become a huge size_t. At
    // position 100 with end 1100, a length of 1000 fits and 1001 does not.
    return end >= position && static_cast<size_t>(end - position) >= length;
}

} // namespace

// Holds the factories by value, each tied to the owner whose buffers it uses. The registry keeps
// plain pointers into this object, so it has to stay in place as long as the registry is used.
struct CompositeMapReaderImpl::Factories {
    explicit Factories(CompositeMapReaderImpl& owner)
        : grid(owner), line(owner), pose(owner), points(owner), imageFeatures(owner), rectangleArea(owner),
          polygonArea(owner), unknown(owner)
    {
    }
    detail::GridMapLayerFactory grid;
    detail::LineMapLayerFactory line;
    detail::PoseMapLayerFactory pose;
    detail::PointsMapLayerFactory points;
    detail::ImageFeaturesMapLayerFactory imageFeatures;
    detail::RectangleAreaLayerFactory rectangleArea;
    detail::PolygonAreaLayerFactory polygonArea;
    detail::UnknownMapLayerFactory unknown;
};

CompositeMapReaderImpl::MapLayerFactoryBase::~MapLayerFactoryBase() = default;

CompositeMapReaderImpl::MapLayerFactoryBase::Body
CompositeMapReaderImpl::MapLayerFactoryBase::decompressedBody(const uint8_t* begin, const uint8_t* end,
                                                              int compressionType)
{
    // An uncompressed body is returned as a view of the input itself, without a copy, so it lives
    // only as long as the caller's bytes.
    if (compressionType == CompressionNone) return {begin, end};
    Bytes& out = owner_.decompressed_;
    // Decompression appends, so leftovers of the previous section must go first. The output has
    // its own buffer because the input usually lies in body_.
    out.clear();
    doDecompressAppend(compressionType, begin, static_cast<size_t>(end - begin), out);
    return {out.data(), out.data() + out.size()};
}

CompositeMapReaderImpl::MapLayerFactoryBase::Body
CompositeMapReaderImpl::MapLayerFactoryBase::readBody(system::io::IStream& stream, size_t length)
{
    Bytes& out = owner_.body_;
    CompositeMapReaderImpl::readBody(stream, length, out);
    return {out.data(), out.data() + out.size()};
}

// For a factory that wants the bytes in storage of its own, which the next section will not
// overwrite.
void CompositeMapReaderImpl::MapLayerFactoryBase::readBodyInto(system::io::IStream& stream, size_t length, Bytes& out)
{
    CompositeMapReaderImpl::readBody(stream, length, out);
}

boost::shared_ptr<MapLayer> CompositeMapReaderImpl::MapLayerFactoryBase::createMapLayerByStream(
    core::Metadata& metadata, system::io::IStream& stream, size_t length, int compressionType)
{
    // Takes the whole body off the stream before parsing, so the stream stands at the next section
    // however much of the body the memory parser uses.
    const Body body = readBody(stream, length);
    return createMapLayerByMem(metadata, body.begin, body.end, compressionType);
}

// Reads the layer's own metadata, so that must be filled before the call. A missing key leaves the
// matching property as it was.
void CompositeMapReaderImpl::MapLayerFactoryBase::applyWords(MapLayer& layer)
{
    const core::Metadata& metadata = layer.metadata();
    auto name = metadata.find("name");
    if (name != metadata.end()) layer.setName(std::string(name->second));
    auto usage = metadata.find("usage");
    if (usage != metadata.end()) layer.setUsage(std::string(usage->second));
    auto type = metadata.find("type");
    if (type != metadata.end()) layer.setType(std::string(type->second));
}

CompositeMapReaderImpl::CompositeMapReaderImpl() : factories_(std::make_unique<Factories>(*this))
{
    registry_[GRID_MAP_LAYER_TYPE] = &factories_->grid;
    registry_[LINE_MAP_LAYER_TYPE] = &factories_->line;
    registry_[POSE_MAP_LAYER_TYPE] = &factories_->pose;
    registry_[POINTS_MAP_LAYER_TYPE] = &factories_->points;
    registry_[IMAGE_FEATURES_MAP_LAYER_TYPE] = &factories_->imageFeatures;
    registry_[RECTANGLE_AREA_MAP_LAYER_TYPE] = &factories_->rectangleArea;
    // The legacy word shares the rectangle area factory, so files written with either word load.
    registry_[LEGACY_RECTANGLE_AREA_MAP_LAYER_TYPE] = &factories_->rectangleArea;
    registry_[POLYGON_AREA_MAP_LAYER_TYPE] = &factories_->polygonArea;
    // Reserved once and kept between sections, so small bodies need no new allocation.
    scratch_.reserve(1024);
    body_.reserve(8192);
    decompressed_.reserve(8192);
}

CompositeMapReaderImpl::~CompositeMapReaderImpl() = default;

boost::shared_ptr<CompositeMap> CompositeMapReaderImpl::loadFromStream(system::io::IStream& stream)
{
    if (!stream.canRead()) VEMO_THROW_COMPOSITE_MAP("StreamNotReadable");
    auto map = boost::make_shared<CompositeMap>();
    NvcmFileHeader header;
    doLoadFileHeader_(map->metadata(), stream, header);
    map->maps().reserve(std::min<size_t>(header.sectionCount, MAX_LAYER_RESERVE));
    // Sections are read strictly in file order, as the start of one is known only after the one
    // before it. Any exception drops the whole map; a count of zero gives a map without layers.
    for (uint32_t i = 0; i < header.sectionCount; ++i) map->maps().push_back(doLoadOneMapSection_(stream));
    return map;
}

void CompositeMapReaderImpl::doLoadFileHeader_(core::Metadata& metadata, system::io::IStream& stream,
                                               NvcmFileHeader& header)
{
    // Sizes are measured from here and not from zero, so a map may begin in the middle of a
    // stream.
    const int64_t start = stream.tell();
    uint8_t bytes[HEADER_SIZE];
    exactRead(stream, HEADER_SIZE, "ReadNvcmFileHeaderFailed", bytes);
    std::memcpy(header.signature, bytes, 4);
    if (std::memcmp(header.signature, "NVCM", 4) != 0) VEMO_THROW_COMPOSITE_MAP("NvcmFileHeaderWrongSignature");
    header.headerSize = system::io::detail::loadLittleEndian<uint16_t>(bytes + 4);
    // The three versions lie at offsets 6, 8 and 10; only the one at 8 is compared with
    // READER_VERSION.
    for (int i = 0; i < 3; ++i) header.versions[i] = system::io::detail::loadLittleEndian<uint16_t>(bytes + 6 + 2 * i);
    header.sectionCount = system::io::detail::loadLittleEndian<uint32_t>(bytes + 12);
    if (header.versions[1] > READER_VERSION) VEMO_THROW_COMPOSITE_MAP("NvcmFileReaderVersionTooLow");
    deserializeMetadataFromStream(stream, metadata);
    // The stored size covers the fixed part and the metadata: 16 bytes plus 40 of metadata must
    // give 56. A mismatch would mean the first section is looked for in the wrong place.
    if (stream.tell() - start != header.headerSize) VEMO_THROW_COMPOSITE_MAP("NvcmFileHeaderSizeNotConsistent");
}

boost::shared_ptr<MapLayer> CompositeMapReaderImpl::doLoadOneMapSection_(system::io::IStream& stream)
{
    const int64_t start = stream.tell();
    uint8_t sizeBytes[4];
    exactRead(stream, 4, "ReadMapSectionSizeFailed", sizeBytes);
    const uint32_t sectionSize = system::io::detail::loadLittleEndian<uint32_t>(sizeBytes);
    core::Metadata metadata;
    deserializeMetadataFromStream(stream, metadata);
    const int64_t consumed = stream.tell() - start;
    // The section size includes its own 4 bytes and the metadata. With a size of 1000 and 96 bytes
    // of metadata, 100 are consumed and 900 remain for the body. A larger consumed count would
    // wrap in the subtraction below; an equal one means an empty body.
    if (consumed < 0 || consumed > int64_t(sectionSize)) VEMO_THROW_COMPOSITE_MAP("CalcMapBodySizeInFileWrong");
    const int compression = getCompressionType(metadata);
    return factoryFor(metadata, compression)
        .createMapLayerByStream(metadata, stream, sectionSize - static_cast<size_t>(consumed), compression);
}

CompositeMapReaderImpl::MapLayerFactoryBase& CompositeMapReaderImpl::factoryFor(const core::Metadata& metadata,
                                                                                int compressionType)
{
    // Tested before the type, because even a known layer type cannot be parsed when its body
    // cannot be decompressed.
    if (compressionType == CompressionUnsupported) return factories_->unknown;
    auto type = metadata.find("type");
    if (type == metadata.end()) return factories_->unknown;
    auto factory = registry_.find(type->second);
    // An unregistered type goes to the unknown factory and is not an error here, so files with
    // newer layer types can get past this point.
    return factory == registry_.end() ? factories_->unknown : *factory->second;
}

void CompositeMapReaderImpl::readBody(system::io::IStream& stream, size_t length, Bytes& out)
{
    out.clear();
    // Reserving the full length is allowed only when the stream is known to hold it; otherwise a
    // false size in the file could claim memory for nothing.
    if (streamHolds(stream, length)) out.reserve(length);
    // Step by step, so that each step's zero fill is still in cache when the read overwrites it.
    while (out.size() < length) {
        const size_t have = out.size();
        const size_t step = std::min(length - have, BODY_READ_STEP);
        // A body of 2.5 MiB is read as 1, 1 and 0.5 MiB. If the stream ends early, at most one
        // step of storage beyond the received bytes has been filled when the read fails.
        out.resize(have + step);
        exactRead(stream, step, "ReadMapBodyFailed", out.data() + have);
    }
}

} // namespace vemo::robot_platforms::objects
