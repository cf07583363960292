/*
 * Checks how map files are decoded, from the header down to the single fields of each layer kind.
 * Valid files come from saving model maps; damaged or old ones are assembled byte by byte, then
 * loaded and compared by value, by failure word or by the bytes of a second save. A file is a
 * 16-byte header, the map's metadata and then sections, each a size, a metadata block and a body
 * whose layout depends on the type, version and compression keys in that block. Sections that the
 * reader does not understand are kept whole.
 */
#include "map_file_fixture.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

namespace vemo::robot_platforms::objects {
namespace {

using namespace testing;
using Meta = std::vector<std::pair<std::string, std::string>>;

TEST(CompositeMapReaderImplTest, every_kind_round_trips_to_equal_bytes_raw_and_rle)
{
    // The cast gives both list elements the type const char*; a bare nullptr has a type of its
    // own, and the list's type could not be deduced.
    for (const char* compression : {static_cast<const char*>(nullptr), "rle"}) {
        const CompositeMap map = mapOfEveryKind(compression);
        const Bytes first = save(map);
        const auto loaded = load(first);
        ASSERT_EQ(loaded->maps().size(), map.maps().size());
        for (size_t i = 0; i < map.maps().size(); ++i) {
            const MapLayer& layer = *loaded->maps()[i];
            const MapLayer& saved = *map.maps()[i];
            // On a reference to a polymorphic object, typeid gives the dynamic type, so a known
            // layer that came back as an unknown one would be noticed.
            EXPECT_EQ(typeid(layer), typeid(saved)) << i;
            EXPECT_EQ(layer.getName(), map.maps()[i]->getName());
            // Each layer is also saved alone, so that a difference is pinned to one kind before
            // the whole files are compared.
            CompositeMap single;
            single.maps().push_back(loaded->maps()[i]);
            CompositeMap original;
            original.maps().push_back(map.maps()[i]);
            EXPECT_EQ(save(single), save(original)) << layer.getType() << (compression ? " rle" : " raw");
        }
        EXPECT_EQ(save(*loaded), first);
        EXPECT_EQ(loaded->metadata(), map.metadata());
    }
}

TEST(CompositeMapReaderImplTest, loaded_values_match_the_model_in_single_precision)
{
    const auto loaded = load(save(mapOfEveryKind()));
    const auto& grid = dynamic_cast<GridMapLayer&>(*loaded->maps()[0]);
    double x, y, z;
    grid.getOrigin(x, y, z);
    EXPECT_EQ(x, -1.5);
    int32_t w, h;
    grid.getDimension(w, h);
    // The dimensions must agree with the cell data checked next: one byte for each of the 8 cells.
    EXPECT_EQ(w * h, 8);
    EXPECT_EQ(grid.mapData().size(), 8u);
    const auto& lines = dynamic_cast<LineMapLayer&>(*loaded->maps()[1]);
    // The entry count is a detail of the file and is taken out of the metadata on loading.
    EXPECT_EQ(lines.metadata().count("count"), 0u);
    EXPECT_EQ(lines.lines().at("w1").end.y, 4);
    const auto& poses = dynamic_cast<PoseMapLayer&>(*loaded->maps()[2]);
    EXPECT_EQ(poses.poses().at("home_dock").tags, std::vector<std::string>{"a"});
    auto points = smallPoints();
    // 0.1 has no exact binary form, so storing it as a float changes it: it reads back as about
    // 0.10000000149, not as the double 0.1.
    points->points()[0].location.x = 0.1;
    CompositeMap map;
    map.maps().push_back(points);
    const auto reloaded = load(save(map));
    const auto& read = dynamic_cast<PointsMapLayer&>(*reloaded->maps()[0]);
    EXPECT_EQ(read.points()[0].location.x, double(0.1f));
    // A point's entry in the file has x and y but no z, so z comes back as 0.
    EXPECT_EQ(read.points()[0].location.z, 0);
    const auto& areas = dynamic_cast<RectangleAreaMapLayer&>(*loaded->maps()[5]);
    EXPECT_EQ(areas.getId(), "7");
    EXPECT_EQ(areas.areas()[0].rect.bounds.width, 2);
}

// Cuts a valid file at each field boundary of the container; each cut names the
// field that is missing.
TEST(CompositeMapReaderImplTest, truncated_file_fails_with_the_missing_fields_word)
{
    CompositeMap map;
    // A two-byte key and value keep the offsets easy to follow: the count ends at 18, the key at
    // 22, the value at 26 and the section size at 30.
    map.metadata()["ab"] = "cd";
    map.maps().push_back(smallUnknown());
    const Bytes file = save(map);
    struct Row {
        size_t keep;
        const char* word;
    };
    // 16 header | 2 count | 2+2 key | 2+2 value | 4 size | 2 count | 2+4 "name" 2+1 "x" ... | body 3
    const Row rows[] = {
        {0, "ReadNvcmFileHeaderFailed"},  {15, "ReadNvcmFileHeaderFailed"},  {16, "ReadMetadataEntryCntFailed"},
        {17, "ReadMetadataEntryCntFailed"}, {18, "ReadUtf8StringLenFailed"}, {20, "ReadUtf8StringContentFailed"},
        {22, "ReadUtf8StringLenFailed"},  {24, "ReadUtf8StringContentFailed"}, {26, "ReadMapSectionSizeFailed"},
        {29, "ReadMapSectionSizeFailed"}, {30, "ReadMetadataEntryCntFailed"}, {32, "ReadUtf8StringLenFailed"},
        {34, "ReadUtf8StringContentFailed"}, {file.size() - 3, "ReadMapBodyFailed"},
        {file.size() - 1, "ReadMapBodyFailed"}, {file.size(), ""},
    };
    // A cut in the middle of a field gives the same word as one right before it: 16 and 17 both
    // lack the two-byte count. The last row keeps the whole file and must load.
    for (const auto& row : rows) {
        EXPECT_EQ(loadFailure(Bytes(file.begin(), file.begin() + row.keep)), row.word) << row.keep;
    }
}

// Saves the layer alone, returns its body bytes and hands its metadata back through the parameter,
// so that a caller can rebuild the section with a shorter body.
Bytes bodyOf(const MapLayer& layer, Meta& metadata)
{
    CompositeMap map;
    // The layer is only borrowed, so the deleter does nothing; a normal shared_ptr would delete an
    // object that others still own. The const_cast is needed because the map holds pointers to
    // non-const layers.
    map.maps().push_back(boost::shared_ptr<MapLayer>(const_cast<MapLayer*>(&layer), [](MapLayer*) {}));
    const Bytes file = save(map);
    core::Metadata md;
    // The layer's metadata starts at 22: 16 bytes of header, 2 for the empty map metadata's count
    // and 4 for the section size. The returned pointer stands right behind the metadata, where the
    // body begins.
    const uint8_t* body =
        CompositeMapRwImplBase::deserializeMetadataFromMem(file.data() + 22, file.data() + file.size(), md);
    metadata.assign(md.begin(), md.end());
    return Bytes(body, file.data() + file.size());
}

// Cuts each kind's body (section size adjusted) at every field boundary.
TEST(CompositeMapReaderImplTest, truncated_body_fails_with_the_missing_fields_word)
{
    // Each cut gives the number of body bytes kept and the word for the first field that is then
    // incomplete.
    struct Row {
        boost::shared_ptr<MapLayer> layer;
        std::vector<std::pair<size_t, const char*>> cuts;
    };
    // For the line, the name takes 2 length bytes and 2 characters, so its four floats start at 4,
    // 8, 12 and 16 and the metadata count at 20. A polygon has an id, a one-byte count and three
    // points of 8 bytes, which puts its metadata count at 5 + 24 = 29.
    const Row rows[] = {
        {smallLines(), {{0, "ReadUtf8StringLenFailed"}, {3, "ReadUtf8StringContentFailed"},
                        {4, "ReadStartXOfLineFailed"}, {8, "ReadStartYOfLineFailed"}, {12, "ReadEndXOfLineFailed"},
                        {16, "ReadEndYOfLineFailed"}, {20, "ReadMetadataEntryCntFailed"}}},
        {smallPoses(), {{11, "ReadTagCntOfPoseEntryFailed"}, {12, "ReadUtf8StringLenFailed"},
                        {15, "ReadPoseXInPoseEntryFailed"}, {19, "ReadPoseYInPoseEntryFailed"},
                        {23, "ReadPoseYawInPoseEntryFailed"}, {27, "ReadFlagsOfPoseEntryFailed"},
                        {28, "ReadMetadataEntryCntFailed"}}},
        {smallPoints(), {{0, "ReadPointIdOfPointEntryFailed"}, {4, "ReadPointXInPointEntryFailed"},
                         {8, "ReadPointYInPointEntryFailed"}, {12, "ReadPointCircularErrorProbabilityInPointEntryFailed"},
                         {16, "ReadTagCntOfPointEntryFailed"}}},
        {smallFeatures(), {{0, "ReadEntryIDOfFeaturesObsEntryFailed"}, {4, "ReadCameraPoseXOfFeaturesObsEntryFailed"},
                           {8, "ReadCameraPoseYOfFeaturesObsEntryFailed"}, {12, "ReadCameraPoseZOfFeaturesObsEntryFailed"},
                           {16, "ReadCameraPoseYawOfFeaturesObsEntryFailed"},
                           {20, "ReadCameraPosePitchOfFeaturesObsEntryFailed"},
                           {24, "ReadCameraPoseRollOfFeaturesObsEntryFailed"}, {28, "ReadFeaturesCountFailed"},
                           {34, "ReadFeaturesOfFeaturesObsEntryFailed"}}},
        {smallAreas(), {{0, "ReadAreaIdOfRectangleAreaEntryFailed"}, {4, "ReadAreaXInRectangleAreaEntryFailed"},
                        {8, "ReadAreaYInRectangleAreaEntryFailed"}, {12, "ReadAreaWInRectangleAreaEntryFailed"},
                        {16, "ReadAreaHInRectangleAreaEntryFailed"}, {20, "ReadAreaHalfWidthInRectangleAreaEntryFailed"},
                        {24, "ReadTypeOfRectangleAreaEntryFailed"}, {28, "ReadMetadataEntryCntFailed"}}},
        {smallPolygons(), {{0, "ReadAreaIdOfPolygonAreaEntryFailed"}, {4, "ReadAreaCountInPolygonAreaEntryFailed"},
                           {5, "ReadAreaPxInPolygonAreaEntryFailed"}, {9, "ReadAreaPyInPolygonAreaEntryFailed"},
                           {29, "ReadMetadataEntryCntFailed"}}},
    };
    for (const auto& row : rows) {
        Meta metadata;
        const Bytes body = bodyOf(*row.layer, metadata);
        for (const auto& [keep, word] : row.cuts) {
            // The section is rebuilt around the shortened body, so its size is consistent and the
            // failure comes from the field, not from the container.
            const Bytes file = fileOf({{metadata, Bytes(body.begin(), body.begin() + keep)}});
            EXPECT_EQ(loadFailure(file), word) << row.layer->getType() << " cut at " << keep;
        }
        // The uncut body must load; this shows that the failures above come from the cuts and not
        // from the rebuilding.
        EXPECT_EQ(loadFailure(fileOf({{metadata, body}})), "");
    }
}

TEST(CompositeMapReaderImplTest, header_edges)
{
    const Bytes empty = save(CompositeMap());
    // Sets the low bytes of the three version fields at 6, 8 and 10 and leaves the rest of an
    // empty map's file alone.
    auto withVersions = [&](uint16_t a, uint16_t b, uint16_t c) {
        Bytes bytes = empty;
        bytes[6] = uint8_t(a);
        bytes[8] = uint8_t(b);
        bytes[10] = uint8_t(c);
        return bytes;
    };
    // Only the middle field decides: 3 is too new for this reader, while 2 is accepted even with 9
    // in both of the others.
    EXPECT_EQ(loadFailure(withVersions(1, 3, 1)), "NvcmFileReaderVersionTooLow");
    EXPECT_EQ(loadFailure(withVersions(9, 2, 9)), "");
    Bytes signature = empty;
    signature[3] = 'X';
    EXPECT_EQ(loadFailure(signature), "NvcmFileHeaderWrongSignature");
    Bytes size = empty;
    size[4] = 19;
    EXPECT_EQ(loadFailure(size), "NvcmFileHeaderSizeNotConsistent");
    Bytes extra = empty;
    // Bytes behind the last section are ignored, so a longer file still loads.
    extra.push_back(0xEE);
    EXPECT_EQ(loadFailure(extra), "");
    Bytes hugeCount = empty;
    // Changes the last byte of the header so that it claims sections the file does not have.
    // Loading must stop at the first missing section size.
    hugeCount[15] = 0xFF;
    EXPECT_EQ(loadFailure(hugeCount), "ReadMapSectionSizeFailed");
}

TEST(CompositeMapReaderImplTest, unreadable_stream_is_refused)
{
    // A stream that can only be written, so the reader has to refuse it before it looks for a
    // header.
    system::io::MemoryWriteStream stream;
    CompositeMapReaderImpl reader;
    try {
        reader.loadFromStream(stream);
        // FAIL returns from the test without throwing, so it cannot end up in the handler below.
        FAIL();
    } catch (const CompositeMapException& e) {
        EXPECT_EQ(e.message(), "StreamNotReadable");
    }
}

TEST(CompositeMapReaderImplTest, metadata_edges)
{
    // A key twice keeps its first value; keys and values are bytes as they stand.
    const Bytes file = fileOf({{{{"type", "vnd.other/thing"}, {"k", "first"}, {"k", "second"}, {"\xff\x00", ""}},
                                {}}});
    const auto map = load(file);
    const auto& layer = *map->maps()[0];
    EXPECT_EQ(layer.metadata().at("k"), "first");
    // The literal is taken as a C string and ends at its zero byte, so the stored key is the
    // single byte 0xFF. The two-byte key built with an explicit length must therefore be absent.
    EXPECT_EQ(layer.metadata().count(std::string("\xff\x00", 2)), 0u);
    EXPECT_EQ(layer.metadata().count("\xff"), 1u);
    EXPECT_EQ(layer.getType(), "vnd.other/thing");

    // Section size 4 with a non-empty metadata block.
    Bytes small = fileOf({{{{"a", "b"}}, {}}});
    // Offset 18 is the low byte of the section size, after the header and the empty map metadata.
    // The block for a=b needs 2 + 3 + 3 = 8 bytes, more than a size of 4 can cover, so no body
    // size can be worked out.
    small[18] = 4;
    EXPECT_EQ(loadFailure(small), "CalcMapBodySizeInFileWrong");
    // An empty body is valid for grids, unknown layers and count 0.
    EXPECT_EQ(loadFailure(fileOf({{{{"type", GRID_MAP_LAYER_TYPE}}, {}},
                                  {{{"type", LINE_MAP_LAYER_TYPE}, {"count", "0"}}, {}},
                                  {{}, {}}})),
              "");
}

TEST(CompositeMapReaderImplTest, count_key_edges)
{
    // Builds a points section with an empty body, so whatever happens depends on the count key
    // alone.
    auto points = [](const Meta& extra) {
        Meta metadata = {{"type", POINTS_MAP_LAYER_TYPE}};
        metadata.insert(metadata.end(), extra.begin(), extra.end());
        return fileOf({{metadata, {}}});
    };
    EXPECT_EQ(loadFailure(points({})), "PointEntryCountOfPointMapNotFoundInMetadata");
    // 4294967296 is 2 to the power of 32, one more than a 32-bit count can hold; the next case
    // uses the largest value that fits.
    EXPECT_EQ(loadFailure(points({{"count", "4294967296"}})), "PointEntryCountOfPointMapTooLargeForSizeT");
    // A claimed count far beyond the body sizes nothing: the first entry is missing.
    EXPECT_EQ(loadFailure(points({{"count", "4294967295"}})), "ReadPointIdOfPointEntryFailed");
    // Text that is not a number leaves as boost's own exception and not as a map exception, so it
    // is checked by type instead of by failure word.
    EXPECT_THROW(load(points({{"count", "x"}})), boost::bad_lexical_cast);

    // One full line named "a" is followed by just the name of a second. The duplicate is therefore
    // found right after the name is read; otherwise the missing start x would be reported.
    const Bytes twice = ByteBuilder().str("a").f32(0).f32(0).f32(0).f32(0).u16(0).str("a").bytes;
    EXPECT_EQ(loadFailure(fileOf({{{{"type", LINE_MAP_LAYER_TYPE}, {"count", "2"}}, twice}})),
              "LineNameInLineMapDuplicated");
    // The same arrangement for a pose: tag count, x, y, yaw, flags and metadata count complete the
    // first entry, and the second stops after its name.
    const Bytes poseTwice = ByteBuilder().str("a").u8(0).f32(0).f32(0).f32(0).u8(0).u16(0).str("a").bytes;
    EXPECT_EQ(loadFailure(fileOf({{{{"type", POSE_MAP_LAYER_TYPE}, {"count", "2"}}, poseTwice}})),
              "PoseEntryNameInPoseMapDuplicated");
}

TEST(CompositeMapReaderImplTest, rle_body_that_claims_more_than_it_can_hold_is_refused)
{
    // The length field claims nearly 4 GiB while a single byte follows it, so the claim has to be
    // refused against the data at hand.
    const Bytes body = ByteBuilder().raw({'R', 'L', 'E', 0x81, 0x7F}).u32(0xFFFFFFF0).u8(1).bytes;
    EXPECT_EQ(loadFailure(fileOf({{{{"type", GRID_MAP_LAYER_TYPE}, {"compression", "rle"}}, body}})),
              "failed to RLEDecode()");
    // Two bytes are too few even for the three letters that open the packed form; the failure word
    // is the same.
    EXPECT_EQ(loadFailure(fileOf({{{{"type", GRID_MAP_LAYER_TYPE}, {"compression", "rle"}}, {1, 2}}})),
              "failed to RLEDecode()");
}

TEST(CompositeMapReaderImplTest, grid_body_shorter_than_its_dimension_loads_as_it_is)
{
    const auto map = load(fileOf({{{{"type", GRID_MAP_LAYER_TYPE}, {"dimension_width", "10"},
                                    {"dimension_height", "10"}},
                                   {1, 2, 3}}}));
    const auto& grid = dynamic_cast<GridMapLayer&>(*map->maps()[0]);
    EXPECT_EQ(grid.mapData(), (Bytes{1, 2, 3}));
    // The dimensions call for 100 cells and there are 3. Loading does not fail, so a caller has to
    // ask cellsValid() before indexing cells by row and column.
    EXPECT_FALSE(grid.cellsValid());
}

// Sections this reader keeps whole come back byte for byte.
TEST(CompositeMapReaderImplTest, kept_sections_round_trip_byte_for_byte)
{
    // The bytes are packed data on purpose: a reader that unpacked and repacked them could change
    // them, while a kept section must return them untouched.
    const Bytes packed = {'R', 'L', 'E', 0x81, 0x7F, 3, 0, 0, 0, 0x81, 3, 5};
    // The rows cover an unknown type, a missing type, a compression other than rle and a newer
    // rectangle version. The keys stand in alphabetical order, which matters because the result is
    // compared byte for byte.
    const std::vector<std::pair<const char*, Meta>> rows = {
        {"unknown word", {{"type", "vnd.other/thing"}, {"zeta", "1"}}},
        {"unknown word rle", {{"compression", "rle"}, {"type", "vnd.other/thing"}}},
        {"no type", {{"name", "n"}}},
        {"grid word with zip", {{"compression", "zip"}, {"type", GRID_MAP_LAYER_TYPE}}},
        {"line word with zip", {{"compression", "zip"}, {"count", "3"}, {"type", LINE_MAP_LAYER_TYPE}}},
        {"rectangle version 2", {{"count", "5"}, {"type", RECTANGLE_AREA_MAP_LAYER_TYPE}, {"version", "2"}}},
    };
    for (const auto& [what, metadata] : rows) {
        const Bytes file = fileOf({{metadata, packed}});
        const auto map = load(file);
        // The pointer form of dynamic_cast gives null on a mismatch, so a wrong kind fails this
        // row without ending the loop.
        EXPECT_NE(dynamic_cast<UnknownMapLayer*>(map->maps()[0].get()), nullptr) << what;
        EXPECT_EQ(save(*map), file) << what;
    }
}

TEST(CompositeMapReaderImplTest, legacy_rectangle_areas_convert_and_save_with_an_explicit_version)
{
    // An entry in the old layout, without a version key: id, five floats for the area, two 32-bit
    // numbers, then a one-byte tag count and the tags.
    const Bytes entry = ByteBuilder().u32(1).f32(0).f32(0).f32(1).f32(0).f32(0.5f).u32(0).u32(9).u8(1).str("tag").bytes;
    const Bytes entry2 = ByteBuilder().u32(2).f32(0).f32(0).f32(1).f32(0).f32(0.5f).u32(2).u32(0).u8(0).bytes;
    Bytes body = entry;
    body.insert(body.end(), entry2.begin(), entry2.end());
    const Bytes file = fileOf({{{{"type", LEGACY_RECTANGLE_AREA_MAP_LAYER_TYPE}, {"count", "2"}}, body}});
    const auto map = load(file);
    const auto& areas = dynamic_cast<RectangleAreaMapLayer&>(*map->maps()[0]);
    EXPECT_EQ(areas.getType(), RECTANGLE_AREA_MAP_LAYER_TYPE);
    ASSERT_EQ(areas.areas().size(), 2u);
    // The old type 0 becomes usage 3, and its original value is kept in the metadata as "0\n". The
    // type 2 of the second entry is taken over as it is.
    EXPECT_EQ(int(areas.areas()[0].usage), 3);
    // The whole metadata is compared, so this also shows that neither the number 9 nor the tag is
    // carried over.
    EXPECT_EQ(areas.areas()[0].metadata, (core::Metadata{{"rectangle_area_type", "0\n"}}));
    EXPECT_EQ(int(areas.areas()[1].usage), 2);

    const Bytes saved = save(*map);
    const auto again = load(saved);
    const auto& reread = dynamic_cast<RectangleAreaMapLayer&>(*again->maps()[0]);
    EXPECT_EQ(reread.metadata().at("version"), "1\n");
    ASSERT_EQ(reread.areas().size(), 2u);
    EXPECT_EQ(reread.areas()[1].metadata, areas.areas()[1].metadata);
    // The first save may differ from the old file, but from then on loading and saving must change
    // nothing.
    EXPECT_EQ(save(*again), saved);
}

TEST(CompositeMapReaderImplTest, legacy_word_with_a_version_reads_and_saves_under_that_word)
{
    // The versioned layout ends with the usage and a two-byte metadata count, where the old one
    // has a second number and tags. The version key, not the type word, selects the layout.
    const Bytes body = ByteBuilder().u32(1).f32(0).f32(0).f32(1).f32(0).f32(0.5f).u32(4).u16(0).bytes;
    const Bytes file =
        fileOf({{{{"count", "1"}, {"type", LEGACY_RECTANGLE_AREA_MAP_LAYER_TYPE}, {"version", "1\n"}}, body}});
    const auto map = load(file);
    // No conversion took place, so the old word stays; without a version the same word would have
    // become the current one.
    EXPECT_EQ(map->maps()[0]->getType(), LEGACY_RECTANGLE_AREA_MAP_LAYER_TYPE);
    const Bytes saved = save(*map);
    EXPECT_EQ(dynamic_cast<RectangleAreaMapLayer&>(*load(saved)->maps()[0]).areas().size(), 1u);
}

TEST(CompositeMapReaderImplTest, rectangle_version_zero_reads_id_and_area_and_saves_as_version_one)
{
    // Version 0 entries end after the area's five floats, 24 bytes in all. Reading a usage or
    // metadata here would run past the end of the body.
    const Bytes body = ByteBuilder().u32(3).f32(0).f32(0).f32(1).f32(0).f32(0.5f).bytes;
    const auto map = load(fileOf({{{{"count", "1"}, {"type", RECTANGLE_AREA_MAP_LAYER_TYPE}, {"version", "0"}}, body}}));
    const auto& areas = dynamic_cast<RectangleAreaMapLayer&>(*map->maps()[0]);
    ASSERT_EQ(areas.areas().size(), 1u);
    EXPECT_EQ(areas.areas()[0].id, 3u);
    const auto again = load(save(*map));
    // The old version must not be written back, because the saved entries use the longer layout of
    // version 1.
    EXPECT_EQ(again->maps()[0]->metadata().at("version"), "1\n");
    EXPECT_EQ(dynamic_cast<RectangleAreaMapLayer&>(*again->maps()[0]).areas()[0].id, 3u);
}

TEST(CompositeMapReaderImplTest, legacy_image_features_become_type_one_feature_bytes)
{
    // Without a feature_type key the entry is read in the old form: id, six pose floats, a count
    // of 2 and then two pairs of a number and a float.
    const Bytes body = ByteBuilder().u32(1).f32(0).f32(0).f32(0).f32(0).f32(0).f32(0).u32(2)
                           .u32(10).f32(0.5f).u32(11).f32(1.5f).bytes;
    const auto map = load(fileOf({{{{"count", "1"}, {"type", IMAGE_FEATURES_MAP_LAYER_TYPE}}, body}}));
    const auto& features = dynamic_cast<ImageFeaturesMapLayer&>(*map->maps()[0]);
    EXPECT_EQ(features.getFeatureType(), 1u);
    // The count stays at the front of the feature bytes: 4 bytes for it and 8 for each pair, 20 in
    // all.
    const Bytes expected = ByteBuilder().u32(2).u32(10).f32(0.5f).u32(11).f32(1.5f).bytes;
    EXPECT_EQ(features.featureObservations()[0].features, expected);
    const auto again = load(save(*map));
    // Saving writes the type out, so the second load takes the typed path and must reach the same
    // bytes.
    EXPECT_EQ(again->maps()[0]->metadata().at("feature_type"), "1");
    EXPECT_EQ(dynamic_cast<ImageFeaturesMapLayer&>(*again->maps()[0]).featureObservations()[0].features, expected);
}

TEST(CompositeMapReaderImplTest, scratch_buffers_serve_many_loads)
{
    const Bytes file = save(mapOfEveryKind("rle"));
    // Both streams borrow the bytes of file instead of owning them, so file has to outlive them.
    system::io::MemoryReadStream first(file, system::io::BufferOwnership::Borrow);
    system::io::MemoryReadStream second(file, system::io::BufferOwnership::Borrow);
    CompositeMapReaderImpl reader;
    const auto a = reader.loadFromStream(first);
    const auto b = reader.loadFromStream(second);
    // The first map is saved only after the second load, so it would show if that load had changed
    // data the first still refers to.
    EXPECT_EQ(save(*a), save(*b));
}

} // namespace
} // namespace vemo::robot_platforms::objects
