/*
 * Checks textured map panels and the two maps made of them by reading texels back from a real
 * OpenGL device. A panel owns one texture on a quad. The SLAM map cuts a cell buffer into tiles
 * centred on multiples of the tile size, while the sparse map receives its tiles ready cut and
 * places them by their corner. Most tests apply an update, look a tile up by key and compare
 * single texels, then often apply a second update to see what is kept, redrawn or rebuilt.
 */
#include "scene/objects/bitmap_panel_scene_node.h"
#include "scene/objects/bitmap_pannel3d_object.h"
#include "scene/objects/slam_map3d_object.h"
#include "scene/objects/sparse_gird_map3d_object.h"
#include "scene/objects/sparse_gird_map_tile3d_object.h"

#include "support/app/device_object_manager.h"
#include "support/app/engine_window.h"
#include "support/app/stand_in_objects.h"

#include <irrlicht/irrlicht.h>

#include <gtest/gtest.h>

#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {
namespace {

using pilotdeck::test::DeviceObjectManager;
using pilotdeck::test::EngineWindow;

// Texture pixels are checked on the OpenGL driver: the null device's textures cannot be locked.
class MapPanels : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without a
    // device.
    void SetUp() override { ASSERT_NE(window.device(), nullptr) << "no X11 device on Xvfb"; }

    // Copies the texture as one run of 32-bit texels, row after row, so it suits only a panel that
    // has a texture in that format. The copy is made before unlock because the locked pointer is
    // not valid afterwards.
    static std::vector<uint32_t> texels(BitmapPannel3DObject& panel)
    {
        irr::video::ITexture* texture = panel.panelNode()->texture();
        const auto* data = static_cast<const uint32_t*>(texture->lock(irr::video::ETLM_READ_ONLY, 0));
        std::vector<uint32_t> copy(data, data + panel.bitmapWidth() * panel.bitmapHeight());
        texture->unlock();
        return copy;
    }
    // Locks and copies the whole texture on each call; row 0 is the lowest map y.
    static uint32_t texel(BitmapPannel3DObject& panel, int column, int row)
    {
        return texels(panel)[static_cast<size_t>(row) * panel.bitmapWidth() + column];
    }
    // Lets a test see whether a replaced texture was really removed from the driver.
    unsigned textureCount() const { return window.device()->getVideoDriver()->getTextureCount(); }

    // The manager is built from the window's device, so the window must come first and be
    // destroyed last.
    EngineWindow window{320, 240};
    DeviceObjectManager manager{window.device()};
};

TEST_F(MapPanels, panel_quad_spans_its_rectangle_with_texture_row_0_at_the_lowest_y)
{
    BitmapPannel3DObject panel(&manager, 2, 3, 4, 5, 8, 8, 0, 0);
    const irr::scene::IMeshBuffer* buffer = panel.panelNode()->getMesh()->getMeshBuffer(0);
    ASSERT_EQ(buffer->getVertexCount(), 4u);
    const auto* v = static_cast<const irr::video::S3DVertex*>(buffer->getVertices());
    // Each row holds X, Z, U and V. The rectangle starts at (2, 3) and measures 4 by 5, so X ends
    // at 6 and Z at 8, and V is 0 at Z = 3.
    const float corners[4][4] = {{2, 8, 0, 1}, {2, 3, 0, 0}, {6, 8, 1, 1}, {6, 3, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].Pos.X, corners[i][0]);
        EXPECT_FLOAT_EQ(v[i].Pos.Z, corners[i][1]);
        EXPECT_FLOAT_EQ(v[i].Pos.Y, 0);
        EXPECT_FLOAT_EQ(v[i].TCoords.X, corners[i][2]);
        EXPECT_FLOAT_EQ(v[i].TCoords.Y, corners[i][3]);
    }
    EXPECT_EQ(panel.pixelFormat(), 0);
    EXPECT_EQ(panel.panelNode()->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    // Without bilinear filtering neighbouring cells do not blend into each other.
    EXPECT_FALSE(panel.panelNode()->getMaterial(0).getFlag(irr::video::EMF_BILINEAR_FILTER));
}

TEST_F(MapPanels, a_fresh_panel_is_transparent_and_same_size_bitmaps_reuse_the_texture)
{
    BitmapPannel3DObject panel(&manager, 0, 0, 1, 1, 16, 16, 0, 0);
    // No pixels were passed, so the new texture has to be cleared rather than left with whatever
    // memory it received.
    for (const uint32_t t : texels(panel))
        ASSERT_EQ(t, 0u);
    irr::video::ITexture* first = panel.panelNode()->texture();
    const unsigned count = textureCount();

    std::vector<uint32_t> pixels(16 * 16, 0xFF112233);
    ASSERT_TRUE(panel.setBitmap(16, 16, 0, pixels.data()));
    EXPECT_EQ(panel.panelNode()->texture(), first);
    EXPECT_EQ(texel(panel, 15, 15), 0xFF112233u);

    // 32 × 8 has as many texels as 16 × 16, so the texture must be replaced because the shape
    // differs, not the pixel count.
    ASSERT_TRUE(panel.setBitmap(32, 8, 0, nullptr));
    EXPECT_NE(panel.panelNode()->texture(), first);
    // The count is unchanged, so the old texture left the driver when the new one arrived.
    EXPECT_EQ(textureCount(), count);
    EXPECT_EQ(panel.bitmapWidth(), 32u);
    EXPECT_EQ(panel.bitmapHeight(), 8u);
    // The material must point at the new texture too, or the quad would go on drawing with the old
    // one.
    EXPECT_EQ(panel.panelNode()->getMaterial(0).getTexture(0), panel.panelNode()->texture());
}

TEST_F(MapPanels, two_panels_of_one_texture_name_keep_their_own_pixels)
{
    std::vector<uint32_t> red(4 * 4, 0xFFFF0000);
    std::vector<uint32_t> blue(4 * 4, 0xFF0000FF);
    BitmapPannel3DObject a(&manager, 0, 0, 1, 1, 4, 4, 0, 0, red.data());
    BitmapPannel3DObject b(&manager, 1, 0, 1, 1, 4, 4, 0, 0, blue.data());
    // Both textures carry the same name, so fetching one by name could hand the second panel the
    // first panel's pixels.
    EXPECT_EQ(a.panelNode()->texture()->getName().getPath(), "bitmap_texture");
    EXPECT_EQ(b.panelNode()->texture()->getName().getPath(), "bitmap_texture");
    EXPECT_EQ(texel(a, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(texel(b, 1, 1), 0xFF0000FFu);
}

TEST_F(MapPanels, a_failed_set_bitmap_keeps_the_previous_texture_and_pixels)
{
    std::vector<uint32_t> pixels(4 * 4, 0xFF00FF00);
    BitmapPannel3DObject panel(&manager, 0, 0, 1, 1, 4, 4, 0, 0, pixels.data());
    irr::video::ITexture* before = panel.panelNode()->texture();
    // Format 2 is refused by the panel, and the line below shows the node refusing a 16-bit format
    // itself. The new texture has to be settled before the old one is given up.
    EXPECT_FALSE(panel.setBitmap(8, 8, 2, nullptr));
    EXPECT_FALSE(panel.panelNode()->setBitmap(8, 8, irr::video::ECF_R5G6B5, nullptr));
    EXPECT_EQ(panel.panelNode()->texture(), before);
    EXPECT_EQ(texel(panel, 2, 2), 0xFF00FF00u);
}

TEST_F(MapPanels, a_panel_without_texture_locks_nothing)
{
    // The unsupported format leaves the constructor without a texture, but the object still exists
    // and its methods may be called.
    BitmapPannel3DObject panel(&manager, 0, 0, 1, 1, 4, 4, 2, 0);
    EXPECT_EQ(panel.panelNode()->texture(), nullptr);
    EXPECT_EQ(panel.lockTexture(), nullptr);
    EXPECT_EQ(panel.pixelFormat(), -1);
    // Has to be harmless although nothing was locked, so callers can pair the two calls without a
    // check.
    panel.unlockTexture();
}

// 256 × 256 cells at 0.05 m around the origin, each cell's value from its column.
struct CentredMap {
    // Yields 1 to 100 and never 0, so no cell counts as unknown and every copied cell gives an
    // opaque texel. Both indices enter the sum, so a shift along either axis changes the expected
    // colour.
    static int8_t valueAt(int column, int row) { return static_cast<int8_t>(1 + (column + row) % 100); }
    CentredMap()
    {
        for (int row = 0; row < 256; ++row) {
            for (int column = 0; column < 256; ++column)
                cells[static_cast<size_t>(row) * 256 + column] = valueAt(column, row);
        }
    }
    // Builds an update that covers its whole area, centred on the origin. It is given the address
    // of the cells, so this object has to exist for as long as the update is used. A coarser
    // resolution enlarges the area, since the cell count stays at 256.
    GridMapUpdate full(float resolution = 0.05f) const
    {
        const float size = 256 * resolution;
        const core::RectangleF area(-size / 2, -size / 2, size, size);
        return {area, area, 256, 256, cells.data(), {resolution, resolution}};
    }
    // Sized by its initialiser before the constructor body runs, which writes by index.
    std::vector<int8_t> cells = std::vector<int8_t>(256 * 256);
};

TEST_F(MapPanels, a_full_update_makes_nine_tiles_with_the_cells_each_corner_receives)
{
    SLAMMap3DObject map(&manager, 0);
    const CentredMap cells;
    map.updateMap(cells.full());
    // Tile -1 reaches from -9.6 to -3.2 and tile 1 from 3.2 to 9.6, so the 12.8 m area touches
    // three tiles on each axis.
    EXPECT_EQ(map.tileCount(), 9u);
    EXPECT_EQ(map.childCount(), 9u);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x)
            ASSERT_NE(map.tile({x, y}), nullptr) << x << "," << y;
    }
    BitmapPannel3DObject& centre = *map.tile({0, 0});
    EXPECT_FLOAT_EQ(centre.rectangleX(), -3.2f);
    EXPECT_FLOAT_EQ(centre.rectangleWidth(), 6.4f);
    // The centre tile starts 3.2 m into the area, at cell 64, and its 128 texels end at cell 191.
    EXPECT_EQ(texel(centre, 0, 0), SLAMMap3DObject::colourOf(CentredMap::valueAt(64, 64)));
    EXPECT_EQ(texel(centre, 127, 127), SLAMMap3DObject::colourOf(CentredMap::valueAt(191, 191)));

    BitmapPannel3DObject& lowerLeft = *map.tile({-1, -1});
    // The area begins in the middle of this tile: texel 63 lies outside it and texel 64 receives
    // cell 0.
    EXPECT_EQ(texel(lowerLeft, 63, 63), 0u);
    EXPECT_EQ(texel(lowerLeft, 64, 64), SLAMMap3DObject::colourOf(CentredMap::valueAt(0, 0)));
    EXPECT_EQ(texel(lowerLeft, 127, 64), SLAMMap3DObject::colourOf(CentredMap::valueAt(63, 0)));
    BitmapPannel3DObject& upperRight = *map.tile({1, 1});
    // This tile starts at cell 192, so texel 63 gets the last cell, 255, and texel 64 has none.
    EXPECT_EQ(texel(upperRight, 63, 63), SLAMMap3DObject::colourOf(CentredMap::valueAt(255, 255)));
    EXPECT_EQ(texel(upperRight, 64, 64), 0u);
}

TEST_F(MapPanels, unknown_cells_stay_transparent_and_an_update_only_rewrites_its_area)
{
    SLAMMap3DObject map(&manager, 0);
    CentredMap cells;
    map.updateMap(cells.full());
    // One cell becomes unknown, one fully occupied; only a 0.1 m square is updated.
    cells.cells[128 * 256 + 128] = 0;
    cells.cells[128 * 256 + 129] = -128;
    // This cell lies outside the updated rectangle, so its change must not show yet.
    cells.cells[0] = -128;
    GridMapUpdate update = cells.full();
    // Two cells wide and one cell high: just the two centre cells changed above.
    update.updated = core::RectangleF(0, 0, 0.1f, 0.05f);
    map.updateMap(update);
    BitmapPannel3DObject& centre = *map.tile({0, 0});
    // A cell that turns unknown must overwrite the old texel with a transparent one, not be
    // skipped.
    EXPECT_EQ(texel(centre, 64, 64) >> 24, 0u);
    EXPECT_EQ(texel(centre, 65, 64), 0xFF000000u);
    EXPECT_EQ(texel(*map.tile({-1, -1}), 64, 64), SLAMMap3DObject::colourOf(CentredMap::valueAt(0, 0)));
}

TEST_F(MapPanels, an_update_ending_on_a_tile_border_makes_transparent_tiles_there)
{
    SLAMMap3DObject map(&manager, 0);
    const CentredMap cells;
    GridMapUpdate update = cells.full();
    update.updated = core::RectangleF(0, 0, 3.2f, 3.2f);
    map.updateMap(update);
    // The border 3.2 rounds to key 1, so tiles 0 and 1 are created on both axes although the
    // update has no cells beyond the border.
    EXPECT_EQ(map.tileCount(), 4u);
    for (const TileKey key : {TileKey{1, 0}, TileKey{0, 1}, TileKey{1, 1}}) {
        for (const uint32_t t : texels(*map.tile(key)))
            ASSERT_EQ(t, 0u);
    }
    EXPECT_EQ(texel(*map.tile({0, 0}), 64, 64), SLAMMap3DObject::colourOf(CentredMap::valueAt(128, 128)));
    // The first updated cell lands on texel 64; the texels before it were never written.
    EXPECT_EQ(texel(*map.tile({0, 0}), 63, 63), 0u);
}

TEST_F(MapPanels, a_resolution_change_rebuilds_every_tile_at_the_new_size)
{
    SLAMMap3DObject map(&manager, 0);
    const CentredMap cells;
    map.updateMap(cells.full());
    BitmapPannel3DObject* before = map.tile({0, 0});
    // A difference of 5e-8 counts as the same resolution, so rounding noise in the input does not
    // discard the map.
    GridMapUpdate nearlySame = cells.full(0.05f + 5e-8f);
    nearlySame.updated = core::RectangleF(0, 0, 0.1f, 0.1f);
    map.updateMap(nearlySame);
    EXPECT_EQ(map.tile({0, 0}), before);
    EXPECT_FLOAT_EQ(map.tileWidth(), 6.4f);

    // The update area is ignored: the whole 25.6 m area is drawn in 12.8 m tiles.
    GridMapUpdate coarse = cells.full(0.1f);
    coarse.updated = core::RectangleF(0, 0, 0.1f, 0.1f);
    map.updateMap(coarse);
    EXPECT_FLOAT_EQ(map.tileWidth(), 12.8f);
    EXPECT_EQ(map.tileCount(), 9u);
    // Tile 1 is centred on 12.8 and starts half a tile earlier, at 6.4. The area ends at 12.8,
    // which is 64 cells of 0.1 m further, so cell 255 is texel 63.
    EXPECT_FLOAT_EQ(map.tile({1, 1})->rectangleX(), 6.4f);
    EXPECT_EQ(texel(*map.tile({1, 1}), 63, 63), SLAMMap3DObject::colourOf(CentredMap::valueAt(255, 255)));
}

TEST_F(MapPanels, an_update_wider_than_its_buffer_stays_inside_tiles_and_cells)
{
    SLAMMap3DObject map(&manager, 0);
    const CentredMap cells;
    GridMapUpdate update = cells.full();
    update.updated = core::RectangleF(-20, -20, 40, 40);
    // The sanitizer build fails on any read outside the cells or write outside a texture.
    map.updateMap(update);
    // 20 / 6.4 = 3.125 rounds to 3, so the keys run from -3 to 3 and give 7 × 7 tiles, created
    // even where the buffer has no cells.
    EXPECT_EQ(map.tileCount(), 49u);
    EXPECT_EQ(texel(*map.tile({1, 1}), 63, 63), SLAMMap3DObject::colourOf(CentredMap::valueAt(255, 255)));
    EXPECT_EQ(texel(*map.tile({1, 1}), 64, 64), 0u);
    map.clear();
    EXPECT_EQ(map.childCount(), 0u);
}

// Sparse maps: tiles of 32 × 32 cells at 0.05 m, 1.6 m square.
SparseGridMapData sparseMap(std::initializer_list<TileKey> keys, uint8_t value = 255, size_t cells = 1024)
{
    SparseGridMapData map;
    for (const TileKey& key : keys)
        map.tiles[key] = std::vector<uint8_t>(cells, value);
    return map;
}

TEST_F(MapPanels, sparse_tiles_appear_stay_and_vanish_with_the_map)
{
    SparseGirdMap3DObject sparse(&manager, SparseGridMapOptions{});
    sparse.updateTiles(sparseMap({{0, 0}, {-1, 2}}), 0, 0, 0, 0);
    // A child that is not a tile, used to tell the removal of stale tiles from a full clear.
    sparse.addChild(pilotdeck::test::BoxObject3D::make(&manager));
    ASSERT_EQ(sparse.tileCount(), 2u);
    SparseGirdMapTile3DObject* kept = sparse.tile({0, 0});
    // A sparse key times the tile size gives the lower corner: -1 × 1.6 and 2 × 1.6. The SLAM
    // map's keys name tile centres instead.
    EXPECT_FLOAT_EQ(sparse.tile({-1, 2})->rectangleX(), -1.6f);
    EXPECT_FLOAT_EQ(sparse.tile({-1, 2})->rectangleY(), 3.2f);
    EXPECT_EQ(sparse.tile({-1, 2})->bitmapWidth(), 32u);

    sparse.updateTiles(sparseMap({{0, 0}, {3, 3}}, 100), 0, 0, 0, 0);
    // The tile present in both maps keeps its object and only gets new texels; the one missing
    // from the new map is removed.
    EXPECT_EQ(sparse.tile({0, 0}), kept);
    EXPECT_EQ(sparse.tile({-1, 2}), nullptr);
    EXPECT_NE(sparse.tile({3, 3}), nullptr);
    EXPECT_EQ(sparse.childCount(), 3u) << "the foreign child stays";
    // The value 100 becomes the alpha, 0x64, over the default black.
    EXPECT_EQ(texel(*kept, 31, 31), 0x64000000u);

    SparseGridMapData coarse = sparseMap({{0, 0}});
    // A new resolution changes the size of a tile, 32 × 0.1 = 3.2 m, so no existing panel can be
    // reused.
    coarse.resolution = 0.1f;
    sparse.updateTiles(coarse, 0, 0, 0, 0);
    EXPECT_NE(sparse.tile({0, 0}), kept);
    EXPECT_FLOAT_EQ(sparse.tile({0, 0})->rectangleWidth(), 3.2f);
    EXPECT_EQ(sparse.childCount(), 1u) << "a rebuild drops every child";

    sparse.updateTiles(SparseGridMapData{}, 0, 0, 0, 0);
    EXPECT_EQ(sparse.childCount(), 0u);
    EXPECT_EQ(sparse.tileCount(), 0u);
}

TEST_F(MapPanels, sparse_area_clips_cells_by_their_centres)
{
    SparseGridMapOptions options;
    options.colour = 0xFF0000FF;
    SparseGirdMap3DObject sparse(&manager, options);
    // The area is given in cells: first column and row, then width and height.
    sparse.updateTiles(sparseMap({{0, 0}}), 10, 10, 5, 5);
    SparseGirdMapTile3DObject& tile = *sparse.tile({0, 0});
    // An area from 10 to 15 holds the centres 10.5 to 14.5, so columns 10 to 14 are drawn, while
    // 9.5 and 15.5 fall outside.
    const struct {
        int column;
        bool drawn;
    } row12[] = {{9, false}, {10, true}, {14, true}, {15, false}};
    for (const auto& c : row12)
        EXPECT_EQ(texel(tile, c.column, 12) != 0, c.drawn) << c.column;
    EXPECT_EQ(texel(tile, 12, 9), 0u);
    EXPECT_EQ(texel(tile, 12, 10), 0xFF0000FFu);

    // The same tile is redrawn here, so the reference taken above stays in use. Zero width and
    // height mean no clipping, not an empty result.
    sparse.updateTiles(sparseMap({{0, 0}}), 10, 10, 0, 0);
    EXPECT_EQ(texel(tile, 0, 0), 0xFF0000FFu) << "an empty area clips nothing";
}

TEST_F(MapPanels, sparse_texels_take_alpha_from_the_value_or_the_colour_function)
{
    SparseGridMapOptions options;
    options.colour = 0x3300FF00;
    options.maxAlpha = 200;
    options.maxValue = 100;
    // Alpha is value × 200 / 100, so 50 gives 100 (0x64). Values above maxValue are held at 200
    // (0xC8), and the alpha 0x33 of the set colour is ignored.
    const struct {
        uint8_t value;
        uint32_t texel;
    } cases[] = {{50, 0x6400FF00}, {100, 0xC800FF00}, {255, 0xC800FF00}, {0, 0x0000FF00}};
    for (const auto& c : cases)
        EXPECT_EQ(SparseGirdMap3DObject::texelOf(options, c.value), c.texel) << int(c.value);
    // A maximum of 0 cannot be divided by; each value then counts as full, even 0.
    options.maxValue = 0;
    EXPECT_EQ(SparseGirdMap3DObject::texelOf(options, 0), 0xC800FF00u);

    // When this function is set, its result is the whole texel, and the colour and alpha limits
    // play no part.
    options.colourOf = [](uint8_t v) { return 0xFF000000u | v; };
    SparseGirdMap3DObject sparse(&manager, options);
    SparseGridMapData map;
    // One vector is shorter than the 1024 texels and the next one longer. Copying has to stop at
    // whichever ends first, the vector or the texture.
    std::vector<uint8_t> shortTile(40, 7);
    map.tiles[{0, 0}] = shortTile;
    map.tiles[{1, 0}] = std::vector<uint8_t>(2000, 9);
    sparse.updateTiles(map, 0, 0, 0, 0);
    const std::vector<uint32_t> first = texels(*sparse.tile({0, 0}));
    EXPECT_EQ(first[39], 0xFF000007u);
    EXPECT_EQ(first[40], 0u) << "texels past a short vector keep what they had";
    EXPECT_EQ(texels(*sparse.tile({1, 0}))[1023], 0xFF000009u);
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui::obj
