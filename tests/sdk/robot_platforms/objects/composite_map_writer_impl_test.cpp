/*
 * Pins the byte layout that the writer produces and the code word it raises for each map or stream
 * it refuses. Expected bytes are put together by hand with ByteBuilder, then compared with a saved
 * map or with one section cut out of it. A file is a 16-byte header, the file metadata and one
 * section per layer; a section is a 32-bit size, the layer's metadata and its body. Numbers are
 * little-endian, and a text is a 16-bit length followed by its bytes. The failure tests stand one
 * step on either side of a limit wherever the limit is a number.
 */
#include "map_file_fixture.h"

#include "support/short_write_stream.h"
#include "system/codec/rle_codec.h"

#include <gtest/gtest.h>

#include <limits>

namespace vemo::robot_platforms::objects {
namespace {

using namespace testing;
using Meta = std::vector<std::pair<std::string, std::string>>;

// Saves the layer as the only one of a map without metadata and returns what follows the file's
// fixed start. That start is 18 bytes, 16 of header and 2 for a metadata count of zero, so a key
// added to the map here would shift the cut.
Bytes sectionOf(const MapLayer& layer)
{
    CompositeMap map;
    // The layer belongs to the caller, so the shared pointer gets a deleter that does nothing; a
    // plain one would delete an object it does not own.
    map.maps().push_back(boost::shared_ptr<MapLayer>(const_cast<MapLayer*>(&layer), [](MapLayer*) {}));
    Bytes file = save(map);
    return Bytes(file.begin() + 18, file.end());
}

Bytes section(const Meta& metadata, const Bytes& body)
{
    ByteBuilder block;
    block.metadata(metadata);
    // The size field counts itself, hence the 4: a section with 10 bytes of metadata and 3 of body
    // starts with 17.
    return ByteBuilder().u32(uint32_t(4 + block.bytes.size() + body.size())).raw(block.bytes).raw(body).bytes;
}

TEST(CompositeMapWriterImplTest, empty_map_is_eighteen_bytes)
{
    // After the four letters come the header size 18, three 16-bit words of 1, a 32-bit layer
    // count of 0 and a 16-bit metadata count of 0. The header size takes in the file metadata, so
    // 16 + 2 gives 18.
    const Bytes expected = {'N', 'V', 'C', 'M', 18, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(save(CompositeMap()), expected);
    EXPECT_TRUE(load(expected)->maps().empty());
}

TEST(CompositeMapWriterImplTest, default_key_writes_version_two)
{
    CompositeMap map;
    map.metadata()["default"] = "1";
    const Bytes bytes = save(map);
    // Bytes 6 to 11 are the three 16-bit words after the header size; all of them go from 1 to 2
    // once the key is there.
    EXPECT_EQ(Bytes(bytes.begin() + 6, bytes.begin() + 12), (Bytes{2, 0, 2, 0, 2, 0}));
}

// One layer kind with the exact section it must give; the kind is only a label for failure
// messages.
struct GoldenRow {
    const char* kind;
    boost::shared_ptr<MapLayer> layer;
    Bytes expected;
};

// Each section built by hand from the layout: metadata in key order, "count" first.
std::vector<GoldenRow> goldenRows()
{
    const std::string grid = GRID_MAP_LAYER_TYPE;
    // The row order must match the layer order of mapOfEveryKind, because the whole-file test
    // joins the rows one after another and the compression test pairs them by index. "count" is
    // expected in the list layers though it is the writer that supplies it; the grid and the
    // unknown layer have none.
    return {
        {"grid", smallGrid(),
         section({{"dimension_height", "2"}, {"dimension_width", "4"}, {"name", "g"}, {"origin_x", "-1.5"},
                  {"origin_y", "2"}, {"resolution_x", "0.5"}, {"resolution_y", "0.5"}, {"type", grid},
                  {"usage", "explore"}},
                 {0, 0, 0, 0, 0, 255, 127, 0x81})},
        {"line", smallLines(),
         section({{"count", "1"}, {"name", "l"}, {"type", LINE_MAP_LAYER_TYPE}},
                 ByteBuilder().str("w1").f32(1).f32(2).f32(3).f32(4).metadata({{"k", "v"}}).bytes)},
        {"pose", smallPoses(),
         section({{"count", "1"}, {"name", "p"}, {"type", POSE_MAP_LAYER_TYPE}},
                 ByteBuilder().str("home_dock").u8(1).str("a").f32(1).f32(-2).f32(0.5f).u8(3).u16(0).bytes)},
        {"points", smallPoints(),
         section({{"count", "1"}, {"name", "u"}, {"type", POINTS_MAP_LAYER_TYPE}},
                 ByteBuilder().u32(7).f32(0.5f).f32(1.5f).f32(0.25f).u8(1).str("t").bytes)},
        {"image features", smallFeatures(),
         section({{"count", "1"}, {"feature_type", "2"}, {"name", "f"}, {"type", IMAGE_FEATURES_MAP_LAYER_TYPE}},
                 ByteBuilder().u32(9).f32(1).f32(0).f32(0).f32(0).f32(0).f32(0.25f).u32(3).u8(1).u8(2).u8(3).bytes)},
        {"rectangle area", smallAreas(),
         section({{"count", "1"}, {"id", "7"}, {"name", "r"}, {"type", RECTANGLE_AREA_MAP_LAYER_TYPE},
                  {"version", "1\n"}},
                 ByteBuilder().u32(5).f32(0).f32(0).f32(2).f32(0).f32(0.5f).u32(4).metadata({{"m", "n"}}).bytes)},
        {"polygon area", smallPolygons(),
         section({{"count", "1"}, {"name", "y"}, {"type", POLYGON_AREA_MAP_LAYER_TYPE}},
                 ByteBuilder().u32(4).u8(3).f32(0).f32(0).f32(1).f32(0).f32(0).f32(1).u16(0).bytes)},
        {"unknown", smallUnknown(), section({{"name", "x"}, {"type", "vnd.other/thing"}}, {9, 8, 7})},
    };
}

TEST(CompositeMapWriterImplTest, each_kind_writes_its_golden_section)
{
    for (const auto& row : goldenRows()) EXPECT_EQ(sectionOf(*row.layer), row.expected) << row.kind;
}

TEST(CompositeMapWriterImplTest, golden_file_of_every_kind_is_header_metadata_and_sections_in_order)
{
    ByteBuilder expected;
    // The header size is 16 fixed bytes, 2 for the entry count, 2 + 6 for "author" and 2 + 2 for
    // "me", 30 in all. The final 8 is the number of sections.
    expected.raw({'N', 'V', 'C', 'M'}).u16(16 + 2 + 2 + 6 + 2 + 2).u16(1).u16(1).u16(1).u32(8);
    expected.metadata({{"author", "me"}});
    for (const auto& row : goldenRows()) expected.raw(row.expected);
    EXPECT_EQ(save(mapOfEveryKind()), expected.bytes);
}

TEST(CompositeMapWriterImplTest, rle_compression_packs_the_golden_body_and_nothing_else)
{
    const auto rows = goldenRows();
    const CompositeMap packed = mapOfEveryKind("rle");
    // Stops before the last row, the unknown layer, so only the kinds whose body the writer builds
    // itself are compared.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const Bytes bytes = sectionOf(*packed.maps()[i]);
        // The body is the last bytes of the section; check it starts like an RLE stream
        // and unpacks to the raw golden body.
        const Bytes& raw = rows[i].expected;
        core::Metadata md;
        // Reading starts 4 bytes in, past the section size, and the returned pointer is where the
        // metadata ends and the body begins.
        const uint8_t* body = CompositeMapRwImplBase::deserializeMetadataFromMem(
            bytes.data() + 4, bytes.data() + bytes.size(), md);
        EXPECT_EQ(md["compression"], "rle") << rows[i].kind;
        ASSERT_GE(bytes.data() + bytes.size() - body, 9) << rows[i].kind;
        EXPECT_EQ(Bytes(body, body + 5), (Bytes{'R', 'L', 'E', 0x81, 0x7F})) << rows[i].kind;
        core::Metadata rawMd;
        const uint8_t* rawBody = CompositeMapRwImplBase::deserializeMetadataFromMem(
            raw.data() + 4, raw.data() + raw.size(), rawMd);
        Bytes unpacked;
        // The packed length is whatever remains of the section after its metadata, as no separate
        // body length is stored. The output starts empty because the call appends to it.
        CompositeMapRwImplBase::doDecompressAppend(1, body, size_t(bytes.data() + bytes.size() - body), unpacked);
        EXPECT_EQ(unpacked, Bytes(rawBody, raw.data() + raw.size())) << rows[i].kind;
    }
}

TEST(CompositeMapWriterImplTest, empty_and_no_compression_words_write_cells_as_they_are)
{
    for (const char* word : {"", "no_compression"}) {
        const Bytes bytes = sectionOf(*smallGrid(word));
        // The grid is 4 by 2 with one byte per cell, so its body is the last 8 bytes of the
        // section.
        EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), (Bytes{0, 0, 0, 0, 0, 255, 127, 0x81})) << word;
    }
}

TEST(CompositeMapWriterImplTest, class_and_type_word_mismatch_fails_with_the_writers_downcast_word)
{
    struct Row {
        boost::shared_ptr<MapLayer> layer;
        const char* type;
        const char* word;
    };
    const Row rows[] = {
        {smallLines(), GRID_MAP_LAYER_TYPE, "DownCastToGridMapLayerFailed"},
        {smallGrid(), LINE_MAP_LAYER_TYPE, "DownCastToLineMapLayerFailed"},
        {smallGrid(), POSE_MAP_LAYER_TYPE, "DownCastToPoseMapLayerFailed"},
        {smallGrid(), POINTS_MAP_LAYER_TYPE, "DownCastToPointsMapLayerFailed"},
        {smallGrid(), IMAGE_FEATURES_MAP_LAYER_TYPE, "DownCastToImageFeaturesMapLayerFailed"},
        {smallGrid(), RECTANGLE_AREA_MAP_LAYER_TYPE, "DownCastToRectangleAreaMapLayerFailed"},
        {smallGrid(), POLYGON_AREA_MAP_LAYER_TYPE, "DownCastToPolygonAreaMapLayerFailed"},
        {smallGrid(), "vnd.other/thing", "DownCastToUnknownMapLayerFailed"},
    };
    // The type word alone picks the section writer, and that writer then checks the layer's class.
    // So a line layer labelled as a grid fails with the grid writer's word, and a grid with a
    // foreign label fails in the writer for unknown layers.
    for (const auto& row : rows) {
        row.layer->setType(row.type);
        CompositeMap map;
        map.maps().push_back(row.layer);
        EXPECT_EQ(saveFailure(map), row.word) << row.type;
    }
    CompositeMap noType;
    // A grid layer made directly has no type word yet, so it too goes to the writer for unknown
    // layers and fails the class check there.
    noType.maps().push_back(boost::make_shared<GridMapLayer>());
    EXPECT_EQ(saveFailure(noType), "DownCastToUnknownMapLayerFailed");
}

TEST(CompositeMapWriterImplTest, limits_fail_with_their_words)
{
    CompositeMap longText;
    // A text length is stored in 16 bits, so 65535 bytes is the longest that fits and this is one
    // more.
    longText.metadata()["k"] = std::string(65536, 'a');
    EXPECT_EQ(saveFailure(longText), "Utf8StringTooLong");

    CompositeMap bigHeader;
    // The value is 65513 bytes long, which is fine as a text. Together with 16 of header, 2 for
    // the entry count, 2 + 1 for the key and 2 for the value's length it makes 65536, one more
    // than the 16-bit header size can hold.
    bigHeader.metadata()["k"] = std::string(65535 - 16 - 2 - 2 - 1 - 2 + 1, 'a');
    EXPECT_EQ(saveFailure(bigHeader), "NvcmFileHeaderSizeTooLarge");

    auto poses = smallPoses();
    // The tag count is a single byte, so 256 would wrap to 0.
    poses->poses()["home_dock"].tags.assign(256, "t");
    CompositeMap tags;
    tags.maps().push_back(poses);
    EXPECT_EQ(saveFailure(tags), "TooManyTagsInOnePoseEntry");

    // A point takes 255 tags, not 256.
    auto points = smallPoints();
    points->points()[0].tags.assign(255, "t");
    CompositeMap pointTags;
    pointTags.maps().push_back(points);
    EXPECT_EQ(saveFailure(pointTags), "");
    points->points()[0].tags.push_back("t");
    EXPECT_EQ(saveFailure(pointTags), "TooManyTagsInOnePointPdfEntry");

    auto lines = smallLines("zip");
    CompositeMap zip;
    zip.maps().push_back(lines);
    EXPECT_EQ(saveFailure(zip), "CompressTypeNotSupported");

    auto many = smallLines();
    // The line already has the key "k", so 65535 number keys bring it to 65536 entries, one too
    // many for the 16-bit count.
    for (int i = 0; i < 65535; ++i) many->lines()["w1"].metadata[std::to_string(i)] = "";
    CompositeMap entries;
    entries.maps().push_back(many);
    EXPECT_EQ(saveFailure(entries), "MetadataTooManyEntries");
}

// The code word a save to the stream raises, or "" when it saves.
std::string failureSavingTo(system::io::IStream& stream, const CompositeMap& map)
{
    try {
        CompositeMapWriterImpl().saveToStream(map, stream);
    } catch (const CompositeMapException& e) {
        return e.message();
    }
    return "";
}

TEST(CompositeMapWriterImplTest, a_stream_that_fills_up_fails_with_the_word_of_the_part_cut_short)
{
    CompositeMap map;
    map.metadata()["author"] = "me";
    map.maps().push_back(smallUnknown());
    const Bytes whole = save(map);
    // The offsets are built from the same parts as the file: 14 bytes of file metadata put the
    // section size at 30, and 34 bytes of section metadata put the body at 68, with the file
    // ending at 71. The size assertion guards this sum, since the rows below rest on it.
    const size_t fileMetadata = ByteBuilder().metadata({{"author", "me"}}).bytes.size();
    const size_t sectionMetadata = ByteBuilder().metadata({{"name", "x"}, {"type", "vnd.other/thing"}}).bytes.size();
    const size_t sizeField = 16 + fileMetadata;
    const size_t body = sizeField + 4 + sectionMetadata;
    ASSERT_EQ(whole.size(), body + 3);
    struct Row {
        size_t room;
        const char* word;
    };
    // Each part is tried with no room for its first byte and with room for all but its last, and
    // both must name that part. The last row has exactly enough room and must save.
    const Row rows[] = {
        {0, "WriteNvcmFileHeaderFailed"},
        {15, "WriteNvcmFileHeaderFailed"},
        {16, "WriteNvcmFileHeadMetadataFailed"},
        {sizeField - 1, "WriteNvcmFileHeadMetadataFailed"},
        {sizeField, "WriteMapSectionSizeFailed"},
        {sizeField + 3, "WriteMapSectionSizeFailed"},
        {sizeField + 4, "WriteMapSectionMetadataFailed"},
        {body - 1, "WriteMapSectionMetadataFailed"},
        {body, "WriteMapBodyFailed"},
        {whole.size() - 1, "WriteMapBodyFailed"},
        {whole.size(), ""},
    };
    for (const Row& row : rows) {
        pilotdeck::test::ShortWriteStream stream(row.room);
        EXPECT_EQ(failureSavingTo(stream, map), row.word) << "room for " << row.room << " bytes";
    }
}

// Frames a section of no metadata and a body of the given length; the stream
// has no room for the body, so none of it is read.
class BodyLengthWriter : public CompositeMapWriterImpl::MapSectionWriterBase {
public:
    BodyLengthWriter(CompositeMapWriterImpl& owner, size_t length) : MapSectionWriterBase(owner), length_(length) {}
    void writeMapSection(system::io::IStream& stream, const MapLayer&) override
    {
        // Only the address of this one byte is passed on, with a length far beyond it, so a stream
        // that did read the body would run out of bounds.
        const uint8_t unread = 0;
        doWriteMapSection_(stream, metadataBuffer(), &unread, length_);
    }

private:
    size_t length_;
};

TEST(CompositeMapWriterImplTest, a_section_past_a_32_bit_size_is_refused_before_its_first_byte)
{
    // With 4 bytes for the size field, a body of largest - 4 gives exactly the largest size and
    // gets as far as the body, leaving 4 bytes written. One more byte goes over, and the refusal
    // must come before anything is written.
    const size_t largest = std::numeric_limits<uint32_t>::max();
    struct Row {
        size_t bodyLength;
        const char* word;
        size_t written;
    };
    // The size counts its own 4 bytes and the body.
    for (const Row& row : {Row{largest - 4, "WriteMapBodyFailed", 4}, Row{largest - 3, "MapSectionSizeTooLarge", 0}}) {
        CompositeMapWriterImpl owner;
        BodyLengthWriter writer(owner, row.bodyLength);
        // Room for the size field alone, so the accepted length fails at the body and no 4 GB
        // buffer is needed.
        pilotdeck::test::ShortWriteStream stream(4);
        std::string word;
        try {
            writer.writeMapSection(stream, UnknownMapLayer());
        } catch (const CompositeMapException& e) {
            word = e.message();
        }
        EXPECT_EQ(word, row.word) << row.bodyLength;
        EXPECT_EQ(stream.length(), row.written) << row.bodyLength;
    }
}

TEST(CompositeMapWriterImplTest, stored_count_key_gets_the_fresh_count_at_its_sorted_place)
{
    auto lines = smallLines();
    // The stale 99 must not reach the file, and "a" sorts ahead of "count", which shows whether
    // the fresh count is put in key order or simply placed first.
    lines->metadata()["count"] = "99";
    lines->metadata()["a"] = "b";
    const Bytes bytes = sectionOf(*lines);
    core::Metadata md;
    CompositeMapRwImplBase::deserializeMetadataFromMem(bytes.data() + 4, bytes.data() + bytes.size(), md);
    EXPECT_EQ(md["count"], "1");
    // Bytes 4 and 5 are the entry count, so the first key starts at 6: length 1, then the letter.
    EXPECT_EQ(Bytes(bytes.begin() + 6, bytes.begin() + 9), (Bytes{1, 0, 'a'}));
}

TEST(CompositeMapWriterImplTest, unwritable_stream_is_refused)
{
    system::io::MemoryReadStream stream(Bytes{}, system::io::BufferOwnership::Copy);
    CompositeMapWriterImpl writer;
    try {
        writer.saveToStream(CompositeMap(), stream);
        FAIL();
    } catch (const CompositeMapException& e) {
        EXPECT_EQ(e.message(), "StreamNotWriteable");
        // The message is only the code word, while what() puts the throw position and the
        // exception's name before it.
        EXPECT_NE(std::string(e.what()).find("): ExceptionBase: StreamNotWriteable"), std::string::npos);
    }
}

} // namespace
} // namespace vemo::robot_platforms::objects
