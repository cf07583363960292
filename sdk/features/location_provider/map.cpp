/*
 * Forwards the accessors of a map handle to its shared implementation and reads or writes the
 * bitmap body. The body is a header of position, grid size, one resolution and cell count,
 * followed by the cells. Reading checks the header before it touches the map; the helpers report
 * trouble by throwing, which `deserialize` and `serialize` turn into false. The timestamp is not
 * part of this body.
 */
#include "features/location_provider/map.h"

#include "features/location_provider/detail/bitmap_map_impl.h"
#include "features/location_provider/detail/body_reading.h"
#include "system/io/exact_io.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <stdexcept>

namespace vemo::features::location_provider {
namespace {

using system::io::exactRead;
using system::io::exactWrite;

struct BitmapHeader {
    float x = 0;
    float y = 0;
    int32_t dimensionX = 0;
    int32_t dimensionY = 0;
    float resolution = 0;
    uint32_t cellCount = 0;
};

// Whether the header's cells cover exactly its grid.
bool cellsMatchGrid(const BitmapHeader& header)
{
    // Negative sizes must go before the casts: -2 × -3 would wrap around to 6 and match a count of
    // 6.
    if (header.dimensionX < 0 || header.dimensionY < 0) return false;
    // The product is taken in 64 bits, because 65536 × 65536 would wrap to 0 in 32 bits and match
    // an empty cell list.
    return static_cast<uint64_t>(header.dimensionX) * static_cast<uint64_t>(header.dimensionY) ==
           header.cellCount;
}

void readBitmapBody(system::io::IStream& stream, detail::MapImpl& impl)
{
    BitmapHeader header;
    exactRead(stream, header.x);
    exactRead(stream, header.y);
    exactRead(stream, header.dimensionX);
    exactRead(stream, header.dimensionY);
    exactRead(stream, header.resolution);
    exactRead(stream, header.cellCount);
    if (!cellsMatchGrid(header)) throw std::runtime_error("cell count does not match the grid");
    // The cells are read before the geometry is set, so if this throws, the earlier position,
    // dimension, resolution and area stay.
    detail::readBytes(stream, header.cellCount, impl.getMapData());
    impl.getMapPosition() = core::Vector2f(header.x, header.y);
    impl.getMapDimension() = Eigen::Vector2i(header.dimensionX, header.dimensionY);
    impl.getMapResolution() = core::Vector2f(header.resolution, header.resolution);
    // The area is not in the body but derived: 200 columns at a resolution of 0.05 give a width of
    // 10.
    impl.getMapArea() = core::RectangleF(header.x, header.y, static_cast<float>(header.dimensionX) * header.resolution,
                                         static_cast<float>(header.dimensionY) * header.resolution);
}

void writeBitmapBody(system::io::IStream& stream, detail::MapImpl& impl)
{
    const core::Vector2f& position = impl.getMapPosition();
    const Eigen::Vector2i& dimension = impl.getMapDimension();
    const std::vector<uint8_t>& cells = impl.getMapData();
    // Only the x resolution is written; the reader applies the one value to both axes.
    system::io::exactWriteRun(stream, position.x(), position.y(), static_cast<int32_t>(dimension.x()),
                              static_cast<int32_t>(dimension.y()), impl.getMapResolution().x());
    // The reader takes a 32-bit cell count after the resolution, so it has to come from writing
    // this vector.
    exactWrite(stream, cells);
}

} // namespace

Map::Map(boost::shared_ptr<detail::MapImpl> impl) : ObjectHandle(std::move(impl)) {}

// The accessors all pass through here, so an empty handle throws instead of being dereferenced.
detail::MapImpl& Map::impl() const
{
    if (isNull()) throw std::logic_error("empty map handle");
    return *getImpl();
}

core::RectangleF& Map::getMapArea() const { return impl().getMapArea(); }
core::Vector2f& Map::getMapPosition() const { return impl().getMapPosition(); }
Eigen::Vector2i& Map::getMapDimension() const { return impl().getMapDimension(); }
core::Vector2f& Map::getMapResolution() const { return impl().getMapResolution(); }
uint64_t Map::getMapTimestamp() const { return impl().getMapTimestamp(); }
std::vector<uint8_t>& Map::getMapData() const { return impl().getMapData(); }
MapType Map::getMapType() const { return impl().getMapType(); }

bool Map::deserialize(system::io::IStream& stream)
{
    try {
        // The new implementation stays in the handle even if the read then fails, so the handle is
        // no longer empty after a false result. A handle that already has a map is read into in
        // place, which every handle sharing that map sees.
        if (isNull()) setImpl(boost::make_shared<detail::BitmapMapImpl>());
        readBitmapBody(stream, *getImpl());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Map::serialize(system::io::IStream& stream) const
{
    if (isNull()) return false;
    try {
        writeBitmapBody(stream, *getImpl());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace vemo::features::location_provider
