// The terrain engine: heights and their queries, splat, detail and tree edits, the mesh chunks an
// edit rebuilds, terrain data loaded from files, and the collider that follows height edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Terrain.h"
#include "platform/TerrainCollider.h"
#include "platform/TerrainData.h"
#include "platform/TerrainMesh.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Scene, template and terrain data names used with these options resolve in the fixture folder, so
// the tests that load by name do not depend on the game's own data.
TestWorld::Options Fixtures() { return {.DataDir = TestWorld::SourcePath("tests/scenes/terrain")}; }

// A terrain made in code: 33 samples over 64 x 20 x 64 m, its corner at (10, 3, -20).
struct Field {
    // Members are initialised in the order they are declared, and the initialiser of D calls Made,
    // which uses O and T. D therefore has to stay last.
    TestWorld W = TestWorld::Empty(Fixtures());
    Object& O = W->CreateObject("Ground");
    Terrain& T = *O.AddComponent<Terrain>();
    TerrainData& D;

    // 33 samples make 32 cells, so 64 m gives a spacing of 2 m. A test that passes other settings
    // keeps AtSample valid only if its spacing is also 2 m.
    explicit Field(TerrainData::Settings s = {.HeightmapResolution = 33, .Size = {64.f, 20.f, 64.f}})
        : D(Made(s)) {}

    // Runs inside the constructor's initialiser list and hands back the data the terrain now
    // holds, so an edit made through D is an edit of what T answers from. D is bound once, here.
    TerrainData& Made(const TerrainData::Settings& s) {
        O.GetTransform().SetPosition({10.f, 3.f, -20.f});
        T.SetData(std::make_shared<TerrainData>(s));
        return T.Data();
    }
    // The world point over a (fractional) height sample.
    Vector3 AtSample(float column, float row) const { return {10.f + column * 2.f, 50.f, -20.f + row * 2.f}; }
};

// The values run row by row. The list must hold exactly rows x columns of them, since the copy
// takes its length from the list and not from the block.
HeightBlock Block(int rows, int columns, std::initializer_list<float> values) {
    HeightBlock b(rows, columns);
    std::copy(values.begin(), values.end(), b.Cells.begin());
    return b;
}

// --- heights ---------------------------------------------------------------------------------

TEST(TerrainHeights, HeightAtAWorldPointIsBilinearInTheWrittenBlock) {
    Field f;
    // The position is given as column, then row, while Block takes rows, then columns. Heights are
    // written as fractions of the 20 m size.
    ASSERT_TRUE(f.D.SetHeights(5, 7, Block(2, 2, {0.2f, 0.6f,      // row 7: columns 5 and 6
                                                  0.4f, 1.0f})));  // row 8
    struct Case { float Column, Row, Metres; };
    // Metres are the blended fraction times 20. At (6, 7.75) the blend is 0.6 + 0.75 x 0.4 = 0.9,
    // which gives 18 m. At (4.5, 7) it is half of 0.2, as column 4 was never written, which gives
    // 2 m.
    const Case cases[] = {
        {5.f, 7.f, 4.f},  {6.f, 7.f, 12.f}, {5.f, 8.f, 8.f}, {6.f, 8.f, 20.f},   // the samples themselves
        {5.5f, 7.5f, 11.f},                                                     // the mean of the four
        {5.25f, 7.5f, 8.5f},                                                    // (0.3 + 0.55) / 2 of 20 m
        {6.f, 7.75f, 18.f},                                                     // along an edge of the cell
        {4.5f, 7.f, 2.f},                                                       // half way down to the flat
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.Column << ", row " << c.Row);
        EXPECT_NEAR(f.T.SampleHeight(f.AtSample(c.Column, c.Row)), c.Metres, 1e-4f) << "metres above the corner, not the world's 0";
    }
    // GetHeight answers in metres although SetHeights takes fractions. With the axes swapped this
    // would read column 8, row 6, which is still flat, so the 20 also proves the argument order.
    EXPECT_FLOAT_EQ(f.D.GetHeight(6, 8), 20.f);
    EXPECT_FLOAT_EQ(f.D.GetHeight(6, 9), 0.f) << "the column along x, the row along z";
}

TEST(TerrainHeights, PointsAndSamplesOutsideTheMapReadTheNearestEdge) {
    Field f;
    // The one raised sample is the corner at the last column and first row. Column 40 clamps to 32
    // and row -3 to 0, so both kinds of query must find its 0.5 x 20 = 10 m.
    ASSERT_TRUE(f.D.SetHeights(32, 0, Block(1, 1, {0.5f})));
    EXPECT_FLOAT_EQ(f.D.GetHeight(40, -3), 10.f);
    EXPECT_FLOAT_EQ(f.T.SampleHeight(f.AtSample(40.f, -3.f)), 10.f);
    // Sample 32 has no cell beyond it, so the blend has to work from the last cell and not reach
    // for a column 33.
    EXPECT_FLOAT_EQ(f.T.SampleHeight(f.AtSample(32.f, 0.f)), 10.f) << "the far edge is the last sample";
}

TEST(TerrainHeights, NormalsLeanAwayFromTheSlope) {
    Field f;
    // Each column rises 1/32 of 20 m, or 0.625 m over 2 m, which is the same gradient as 20 / 64
    // over the whole map.
    HeightBlock slope(33, 33);                       // 20 m over the 64 m of x
    for (int r = 0; r < 33; ++r)
        for (int c = 0; c < 33; ++c) slope(r, c) = static_cast<float>(c) / 32.f;
    ASSERT_TRUE(f.D.SetHeights(slope));
    // The normal of a surface y = h(x, z) points along (-dh/dx, 1, -dh/dz), and here the height
    // does not change along z.
    const Vector3 expected = glm::normalize(Vector3(-20.f / 64.f, 1.f, 0.f));
    // One point lies inside a cell and two on opposite corners. A corner has a neighbour on one
    // side only; dividing that single step by two spacings would halve the lean there.
    for (Vector3 at : {f.AtSample(10.3f, 4.6f), f.AtSample(0.f, 0.f), f.AtSample(32.f, 32.f)}) {
        const Vector3 n = f.T.SampleNormal(at);
        EXPECT_NEAR(n.x, expected.x, 1e-5f);
        EXPECT_NEAR(n.y, expected.y, 1e-5f);
        EXPECT_NEAR(n.z, 0.f, 1e-5f);
    }
}

TEST(TerrainHeights, BlocksReachingOutsideTheMapAreRefusedWhole) {
    struct Case { int X, Y, Width, Height; bool Accepted; };
    // A block fits when its start is at least 0 and start plus size is at most 33 on both axes.
    // {30, 30, 3, 3} ends exactly on the last sample; {31, 30, 3, 3} would need column 33, and {0,
    // 31, 2, 3} would need row 33.
    const Case cases[] = {
        {0, 0, 33, 33, true}, {30, 30, 3, 3, true}, {0, 32, 4, 1, true},
        {31, 30, 3, 3, false}, {-1, 0, 3, 3, false}, {0, 31, 2, 3, false}, {32, 32, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block of " << c.Width << " x " << c.Height << " at " << c.X << ", " << c.Y);
        // A new field for each case keeps an accepted block from changing the map that the next
        // case compares with.
        Field f;
        HeightBlock before = f.D.GetHeights();
        // The block is built with rows first, so height comes before width here, the reverse of
        // the order in GetHeights. The cases that are not square would show a mix-up.
        HeightBlock written(c.Height, c.Width, 0.25f);
        EXPECT_EQ(f.D.SetHeights(c.X, c.Y, written), c.Accepted);
        HeightBlock read = f.D.GetHeights(c.X, c.Y, c.Width, c.Height);
        if (c.Accepted) {
            EXPECT_EQ(read.Cells, written.Cells);
        } else {
            EXPECT_TRUE(read.Empty()) << "reading the same block is refused too";
            EXPECT_EQ(f.D.GetHeights().Cells, before.Cells) << "nothing of the block is written";
        }
    }
}

TEST(TerrainHeights, WrittenHeightsAreClampedToTheNormalisedRange) {
    Field f;
    ASSERT_TRUE(f.D.SetHeights(3, 3, Block(1, 3, {1.5f, -0.5f, 0.75f})));
    // These three values are exact in floating point, so the comparison needs no tolerance. The
    // value already in range must come through unchanged beside the two that are clamped.
    EXPECT_EQ(f.D.GetHeights(3, 3, 3, 1).Cells, (std::vector<float>{1.f, 0.f, 0.75f}));
}

// --- splat and detail ----------------------------------------------------------------------

TEST(TerrainSplat, BlocksRoundTripWithWeightsKeptAsWritten) {
    Field f({.HeightmapResolution = 33, .Size = {64.f, 20.f, 64.f}, .AlphamapResolution = 16});
    f.D.SetLayers({TerrainLayer{}, TerrainLayer{}, TerrainLayer{}});
    EXPECT_FLOAT_EQ(f.D.AlphamapWeight(4, 9, 0), 1.f) << "the first layer of a bare map covers it";
    // Two rows, three columns and three layers make 18 weights. The loop below gives each a
    // different value, from -1 to 4.1, so a weight that lands in the wrong place shows.
    SplatBlock block(2, 3, 3);
    for (std::size_t i = 0; i < block.Weights.size(); ++i) block.Weights[i] = 0.3f * static_cast<float>(i) - 1.f;
    // Columns 13 to 15 and rows 14 to 15 end exactly on the last cell of the 16 x 16 map, the
    // furthest a block of this size can go.
    ASSERT_TRUE(f.D.SetAlphamaps(13, 14, block));
    EXPECT_EQ(f.D.GetAlphamaps(13, 14, 3, 2).Weights, block.Weights) << "weights outside 0..1 stay as written";
    // Layers vary fastest, then columns, then rows: (1 x 3 + 2) x 3 + 0 = 15.
    EXPECT_FLOAT_EQ(f.D.GetAlphamaps(13, 14, 3, 2)(1, 2, 0), block.Weights[15]) << "[row, column, layer]";

    const SplatBlock before = f.D.GetAlphamaps();
    EXPECT_FALSE(f.D.SetAlphamaps(14, 14, block)) << "a block over the edge";
    // This block fits the map's area but carries two layers where the map has three, so the layer
    // count alone has to refuse it.
    EXPECT_FALSE(f.D.SetAlphamaps(0, 0, SplatBlock(2, 2, 2)));
    f.W.ExpectProgrammingError("SetAlphamaps");
    EXPECT_EQ(f.D.GetAlphamaps().Weights, before.Weights);

    f.D.SetLayers({TerrainLayer{}, TerrainLayer{}});
    // Map cell (15, 14) is row 0, column 2 of the block, so its layer 1 is weight (0 x 3 + 2) x 3
    // + 1 = 7. Dropping the third layer must not shift the weights of the other two.
    EXPECT_FLOAT_EQ(f.D.AlphamapWeight(15, 14, 1), block.Weights[7]) << "the layers that remain keep their weights";
}

TEST(TerrainDetail, LayersRoundTripAndFollowTheirPrototypes) {
    Field f({.HeightmapResolution = 33, .Size = {64.f, 20.f, 64.f}, .DetailResolution = 16});
    f.D.SetDetailPrototypes({DetailPrototype{}});
    DetailBlock crop(3, 2);
    // A negative density and one above 255 are included so that clamping, or storage in a byte,
    // would be noticed.
    crop.Cells = {64, 128, -2, 0, 7, 300};
    // Three rows and two columns placed at column 14, row 13 end on the last cell, (15, 15), which
    // therefore holds the 300 that is looked up again further on.
    ASSERT_TRUE(f.D.SetDetailLayer(14, 13, 0, crop));
    EXPECT_EQ(f.D.GetDetailLayer(14, 13, 2, 3, 0).Cells, crop.Cells) << "densities stay as written";
    EXPECT_EQ(f.D.GetDetailLayer(0)(15, 15), 300) << "[row, column]";
    EXPECT_FALSE(f.D.SetDetailLayer(15, 13, 0, crop)) << "a block over the edge";
    EXPECT_EQ(f.D.GetDetailLayer(14, 13, 2, 3, 0).Cells, crop.Cells);

    DetailPrototype stone;
    stone.UsePrototypeMesh = true;
    stone.RenderMode = DetailRenderMode::VertexLit;
    // The list is replaced as a whole: the first entry is passed back in to keep its layer, and
    // the new one at the end must get a layer of its own filled with zeros.
    f.D.SetDetailPrototypes({f.D.DetailPrototypes()[0], stone});
    EXPECT_EQ(f.D.GetDetailLayer(0)(15, 15), 300) << "a kept prototype keeps its layer";
    const DetailBlock added = f.D.GetDetailLayer(1);
    EXPECT_TRUE(std::all_of(added.Cells.begin(), added.Cells.end(), [](int d) { return d == 0; }));
    EXPECT_TRUE(f.D.DetailPrototypes()[1].UsePrototypeMesh);

    f.D.SetDetailPrototypes({});
    // With its prototype gone the layer is gone too. Asking for it gives an empty block and
    // reports a programming error, which the next line expects.
    EXPECT_TRUE(f.D.GetDetailLayer(0).Empty());
    f.W.ExpectProgrammingError("no detail layer 0");
}

// --- trees -----------------------------------------------------------------------------------

TEST(TerrainTrees, AddedTreesReadBackAndStandInTheirCellAtOnce) {
    Field f;
    f.D.SetTreePrototypes({TreePrototype{}, TreePrototype{}});
    // Drops whatever cells the set-up has marked, so that the list taken later speaks only of the
    // trees added from here on.
    f.D.TakeChangedTreeCells();
    TreeInstance tree;
    tree.Position = {0.7f, 0.f, 0.2f};
    tree.WidthScale = 0.8f;
    tree.HeightScale = 0.9f;
    tree.Color = {0, 0, 0, 1};
    tree.PrototypeIndex = 1;
    // These three stand at z 0.5, away from the tree under test, which is added last and so gets
    // index 3. Positions are fractions of the terrain's size, not metres.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.D.AddTreeInstance(TreeInstance{.Position = {0.1f * i, 0.f, 0.5f}}));
    ASSERT_TRUE(f.D.AddTreeInstance(tree));

    ASSERT_EQ(f.D.TreeInstanceCount(), 4);
    const TreeInstance& back = f.D.GetTreeInstance(3);
    EXPECT_EQ(back.Position, tree.Position);
    EXPECT_EQ(back.WidthScale, 0.8f);
    EXPECT_EQ(back.HeightScale, 0.9f);
    EXPECT_EQ(back.Color, (Color32{0, 0, 0, 1}));
    EXPECT_EQ(back.PrototypeIndex, 1);
    const int cell = TerrainData::TreeCellOf(tree.Position);
    EXPECT_EQ(f.D.TreesInCell(cell), std::vector<int>{3});
    const std::vector<int> changed = f.D.TakeChangedTreeCells();
    // The list also holds the cells of the other three trees, so the test looks for this cell in
    // it instead of comparing the whole list.
    EXPECT_NE(std::find(changed.begin(), changed.end(), cell), changed.end()) << "shown without a separate refresh";

    // A copy is edited and then stored through SetTreeInstance, so that the data learns of the
    // move and can shift the tree from its old cell to its new one.
    TreeInstance felled = back;
    felled.HeightScale = 0.f;
    felled.Position = {0.95f, 0.f, 0.95f};
    ASSERT_TRUE(f.D.SetTreeInstance(3, felled));
    EXPECT_TRUE(f.D.TreesInCell(cell).empty());
    EXPECT_EQ(f.D.TreesInCell(TerrainData::TreeCellOf(felled.Position)), std::vector<int>{3});
    EXPECT_EQ(f.D.TreeInstanceCount(), 4) << "a hidden tree keeps its place";
    // Exactly two cells changed: the one the tree left and the one it now stands in.
    EXPECT_EQ(f.D.TakeChangedTreeCells().size(), 2u);

    // Two prototypes allow the indices 0 and 1, so 2 is the first that must be refused. The tree
    // count afterwards shows that nothing was added.
    EXPECT_FALSE(f.D.AddTreeInstance(TreeInstance{.PrototypeIndex = 2}));
    f.W.ExpectProgrammingError("no tree prototype 2");
    EXPECT_EQ(f.D.TreeInstanceCount(), 4);
}

// The near-tree lookup answers as a walk over every tree would, however the trees came, moved or
// were replaced: an area lists, ascending, every tree inside it (those off the terrain count as
// standing on its edge) and none more than one lookup cell outside it; a copy answers alike.
TEST(TerrainTrees, AnAreaListsEveryTreeInsideItAfterEveryKindOfChange) {
    Field f;
    f.D.SetTreePrototypes({TreePrototype{}});
    // The fixed seed makes each run draw the same sequence, so a failure can be repeated.
    std::mt19937 draw(7);
    // Trees and area corners are drawn from beyond 0..1 on purpose, to bring in trees off the
    // terrain and areas that lie partly or wholly outside it.
    std::uniform_real_distribution<float> place(-0.1f, 1.1f), corner(-0.2f, 1.2f), side(0.f, 0.2f);
    const auto tree = [&] { return TreeInstance{.Position = {place(draw), 0.f, place(draw)}}; };
    // Compares the lookup with a plain walk over the trees for 40 random areas. Trees inside must
    // be listed and trees more than a cell away must not. In the band between, either answer
    // passes, because the lookup may list whole cells.
    const auto check = [&](const TerrainData& data, const char* after) {
        SCOPED_TRACE(after);
        const float cell = 1.f / TerrainData::TreeLookupCellsAcross;
        const auto clamp = [](float v) { return std::clamp(v, 0.f, 1.f); };
        // The same vector serves all 40 areas, so TreesInArea has to replace what it holds and not
        // add to it.
        std::vector<int> got;
        for (int area = 0; area < 40; ++area) {
            const Vector2 from(corner(draw), corner(draw));
            const Vector2 to = from + Vector2(side(draw), side(draw));
            data.TreesInArea(from, to, got);
            ASSERT_TRUE(std::is_sorted(got.begin(), got.end()));
            // In a sorted list equal entries are neighbours, so finding no equal pair proves that
            // no tree is listed twice.
            ASSERT_EQ(std::adjacent_find(got.begin(), got.end()), got.end()) << "each tree once";
            std::set<int> listed(got.begin(), got.end());
            for (int i = 0; i < data.TreeInstanceCount(); ++i) {
                const Vector3 p = data.GetTreeInstance(i).Position;
                const float x = clamp(p.x), z = clamp(p.z);
                // Tree and area are both clamped before they are compared, and the area's y stands
                // for z. A tree at x 1.05 counts as standing at 1, so an area from 0.95 to 1.1
                // contains it.
                const bool inside = x >= clamp(from.x) && x <= clamp(to.x) && z >= clamp(from.y) && z <= clamp(to.y);
                const bool beside = x >= clamp(from.x) - cell && x <= clamp(to.x) + cell && z >= clamp(from.y) - cell &&
                                    z <= clamp(to.y) + cell;
                if (inside) { EXPECT_TRUE(listed.count(i)) << "tree " << i << " at " << p.x << ", " << p.z; }
                if (!beside) { EXPECT_FALSE(listed.count(i)) << "tree " << i << " at " << p.x << ", " << p.z; }
            }
        }
    };
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(f.D.AddTreeInstance(tree()));
    check(f.D, "added");
    // The lookup has answered queries by now, so these additions show that it keeps up with trees
    // that arrive after its first use.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(f.D.AddTreeInstance(tree()));
    check(f.D, "added after the first look");
    // Moves every third of the 400 trees, 134 in all. They also get no height, since a hidden tree
    // still has to be listed where it stands.
    for (int i = 0; i < 400; i += 3) {
        TreeInstance moved = tree();
        moved.HeightScale = 0.f;
        ASSERT_TRUE(f.D.SetTreeInstance(i, moved));
    }
    check(f.D, "moved");
    check(TerrainData(f.D), "copied");
    std::vector<TreeInstance> replaced;
    // After the replacement an index names another position, so entries left over from the old
    // trees would show up as trees missing inside an area or listed far outside it.
    for (int i = 0; i < 150; ++i) replaced.push_back(tree());
    ASSERT_TRUE(f.D.SetTreeInstances(replaced));
    check(f.D, "replaced");
    ASSERT_TRUE(f.D.SetTreeInstances({}));
    // Starts with entries in it, so that an empty result proves the list was cleared even when
    // there are no trees to look through.
    std::vector<int> none{1, 2};
    f.D.TreesInArea({0.f, 0.f}, {1.f, 1.f}, none);
    EXPECT_TRUE(none.empty());
}

TEST(TerrainTrees, TreesStandOnTheGround) {
    Field f;
    // Sample (16, 8) of 32 cells is the fraction (0.5, 0.25), exactly where the tree stands. Its
    // world position is 10 + 32 = 42 in x, 3 + 10 = 13 in y and -20 + 16 = -4 in z; the tree's own
    // y of 0 adds nothing.
    ASSERT_TRUE(f.D.SetHeights(16, 8, Block(1, 1, {0.5f})));
    f.D.SetTreePrototypes({TreePrototype{}});
    const TreeInstance tree{.Position = {0.5f, 0.f, 0.25f}};
    EXPECT_EQ(f.T.TreeWorldPosition(tree), Vector3(42.f, 13.f, -4.f));
}

// --- mesh ------------------------------------------------------------------------------------

std::set<int> Taken(TerrainMesh& mesh) {
    const std::vector<int> taken = mesh.TakeDirtyChunks();
    return {taken.begin(), taken.end()};
}

TEST(TerrainMeshChunks, OnlyTheChunksAnEditReachesAreRebuilt) {
    // 129 samples: 4 x 4 chunks of 32 quads, chunk (column 1, row 1) is index 5.
    struct Case { int X, Y, Width, Height; std::set<int> Chunks; };
    // Chunk column n covers samples 32n to 32n + 32, and an edit reaches one sample further
    // through the normals. Sample 63 touches the normal at 64, which columns 1 and 2 share, and
    // the same holds for rows, giving chunks 5, 6, 9 and 10. The last block covers columns 100 to
    // 127 and reaches 99 to 128, which stays within column 3.
    const Case cases[] = {
        {40, 40, 3, 3, {5}},
        {0, 0, 1, 1, {0}},
        {64, 40, 1, 1, {5, 6}},               // on the border: both chunks hold the sample
        {63, 63, 1, 1, {5, 6, 9, 10}},         // the normals of the border samples lean on it
        {100, 120, 28, 8, {15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block at " << c.X << ", " << c.Y);
        Field f({.HeightmapResolution = 129, .Size = {256.f, 50.f, 256.f}});
        TerrainMesh& mesh = f.T.Mesh();
        ASSERT_EQ(mesh.ChunkCount(), 16);
        EXPECT_EQ(Taken(mesh).size(), 16u) << "everything is new at first";
        // Nothing may be left over at this point, or the edit below would be credited with chunks
        // it never touched.
        EXPECT_TRUE(Taken(mesh).empty());
        ASSERT_TRUE(f.D.SetHeights(c.X, c.Y, HeightBlock(c.Height, c.Width, 0.6f)));
        EXPECT_EQ(Taken(mesh), c.Chunks);
    }
}

TEST(TerrainMeshChunks, ChunksCarryTheSurfaceTheDataDescribes) {
    Field f({.HeightmapResolution = 65, .Size = {128.f, 40.f, 128.f}, .AlphamapResolution = 8});
    f.D.SetLayers({TerrainLayer{}, TerrainLayer{}});
    TerrainMesh& mesh = f.T.Mesh();
    // Discards the initial state in which all chunks are new, so that the count after the edits
    // comes from the edits.
    Taken(mesh);
    // A plateau over columns 30 to 34 and rows 31 to 35. It includes sample (32, 32), where the
    // four chunks of this map meet, so all of them have to change.
    HeightBlock hill(5, 5, 0.5f);
    ASSERT_TRUE(f.D.SetHeights(30, 31, hill));
    SplatBlock dirt(8, 8, 2);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) dirt(r, c, 1) = 1.f;
    ASSERT_TRUE(f.D.SetAlphamaps(dirt));
    EXPECT_EQ(Taken(mesh).size(), 4u);

    const TerrainMeshChunk& c = mesh.Chunk(3);             // column 1, row 1: samples 32..64
    ASSERT_EQ(c.Columns, 33);
    ASSERT_EQ(c.Rows, 33);
    EXPECT_EQ(c.FirstColumn, 32);
    // Vertices run row by row with 33 to a row, so the second column of the second row is 34.
    // Added to the chunk's first sample, 32, that is sample 33 on both axes.
    const std::size_t at = 1 * 33 + 1;                     // sample (33, 33)
    // Positions are local to the terrain: 33 x 2 m = 66 and 0.5 x 40 m = 20, without the object's
    // own offset of (10, 3, -20).
    EXPECT_EQ(c.Positions[at], Vector3(66.f, 20.f, 66.f));
    EXPECT_EQ(c.Uvs[at], Vector2(33.f / 64.f, 33.f / 64.f));
    // The samples next to (33, 33) all belong to the plateau, so the normal is exactly upright. On
    // the plateau's rim it would lean.
    EXPECT_EQ(c.Normals[at], Vector3(0.f, 1.f, 0.f)) << "inside the plateau";
    EXPECT_EQ(c.SplatLayers, 2);
    EXPECT_FLOAT_EQ(c.Splat[at * 2 + 0], 0.f);
    EXPECT_FLOAT_EQ(c.Splat[at * 2 + 1], 1.f);
    // Chunk 2 is column 0, row 1. Its vertex 32 ends the first row at sample (32, 32), which is
    // also the first vertex of chunk 3; a difference here would open a crack in the ground.
    EXPECT_EQ(mesh.Chunk(2).Positions[32], c.Positions[0]) << "neighbours share their border";
    // The winding decides which side of a triangle is its front, so the cross product of its edges
    // must point up for each of them.
    for (std::size_t i = 0; i < c.Indices.size(); i += 3) {
        const Vector3 a = c.Positions[c.Indices[i]], b = c.Positions[c.Indices[i + 1]], d = c.Positions[c.Indices[i + 2]];
        ASSERT_GT(glm::cross(b - a, d - a).y, 0.f) << "triangle " << i / 3 << " faces down";
    }
    f.D.SetLayers({TerrainLayer{}});
    EXPECT_EQ(Taken(mesh).size(), 4u) << "a new layer count changes every vertex";
}

// --- data files ------------------------------------------------------------------------------

TEST(TerrainLoading, ASceneLoadsItsTerrainsFromRawAndPngFiles) {
    auto w = TestWorld::Empty(Fixtures());
    w->LoadSceneNow("Ramp");
    Terrain& west = *w.Find("West").GetComponent<Terrain>();
    Terrain& east = *w.Find("East").GetComponent<Terrain>();
    const TerrainData& d = west.Data();

    EXPECT_EQ(d.HeightmapResolution(), 33);
    EXPECT_EQ(d.Size(), Vector3(64.f, 20.f, 64.f));
    // The fixture's samples hold (c + 2r) x 600, with rows weighted double so that swapped axes
    // would show. At (5, 17) that is 39 x 600 = 23400 of 65535, or about 7.14 m. The largest, 96 x
    // 600 = 57600, still fits 16 bits.
    for (auto [c, r] : {std::pair{0, 0}, {32, 0}, {5, 17}, {32, 32}})
        EXPECT_FLOAT_EQ(d.GetHeight(c, r), static_cast<float>((c + 2 * r) * 600) / 65535.f * 20.f) << c << ", " << r;
    EXPECT_EQ(east.Data().GetHeights().Cells, d.GetHeights().Cells) << "the 16-bit PNG holds the raw file's samples";
    // West's corner is at x -64, so the point lies 3 m in, at column 1.5, and at row 2.5. The ramp
    // is linear, so the blend equals the same formula applied to fractions.
    EXPECT_NEAR(west.SampleHeight({-64.f + 3.f, 0.f, 5.f}), (1.5f + 2.f * 2.5f) * 600.f / 65535.f * 20.f, 1e-4f);

    ASSERT_EQ(d.AlphamapLayers(), 3);
    EXPECT_EQ(d.Layers()[1].TileSize, Vector2(4.f, 4.f));
    EXPECT_EQ(d.Layers()[1].TileOffset, Vector2(1.f, 2.f));
    EXPECT_FLOAT_EQ(d.AlphamapWeight(5, 9, 0), 40.f / 255.f) << "red: layer 0, from the column";
    EXPECT_FLOAT_EQ(d.AlphamapWeight(5, 9, 1), 72.f / 255.f) << "green: layer 1, from the row";
    EXPECT_FLOAT_EQ(d.AlphamapWeight(5, 9, 2), 100.f / 255.f);

    ASSERT_EQ(d.DetailLayerCount(), 2);
    // The pattern depends on row x 32 + column, so [3, 4] gives 100 % 17 = 15, while a swapped
    // read would find 132 % 17 = 13.
    EXPECT_EQ(d.GetDetailLayer(0)(3, 4), (3 * 32 + 4) % 17);
    EXPECT_EQ(d.GetDetailLayer(1)(11, 21), 64);
    EXPECT_EQ(d.GetDetailLayer(1)(13, 21), 0);
    EXPECT_EQ(d.DetailPrototypes()[0].MaxHeight, 1.f);
    EXPECT_TRUE(d.DetailPrototypes()[1].UsePrototypeMesh);
    EXPECT_EQ(d.DetailPrototypes()[1].Prototype->Name, "Stone");
    EXPECT_EQ(d.DetailPrototypes()[1].HealthyColor, (Color{0.2f, 0.8f, 0.2f, 1.f}));
    EXPECT_EQ(d.WavingGrass.Amount, 0.75f);

    ASSERT_EQ(d.TreePrototypes().size(), 2u);
    EXPECT_EQ(d.TreePrototypes()[1].Template.Name, "Pine");
    // Tests the reference itself, not just its name: the template must have been found when the
    // terrain was loaded.
    EXPECT_TRUE(d.TreePrototypes()[1].Template);
    ASSERT_EQ(d.TreeInstanceCount(), 2);
    EXPECT_EQ(d.GetTreeInstance(1).Rotation, 30.f);
    EXPECT_EQ(d.GetTreeInstance(1).Color.A, 1);
    EXPECT_EQ(d.GetTreeInstance(0).Color, Color32{});

    EXPECT_EQ(west.TreeDistance, 300.f);
    EXPECT_EQ(west.HeightmapPixelError, 8.f);
    EXPECT_EQ(east.TreeDistance, 2000.f) << "left out, the default";
    // Each neighbour is checked from both sides, as the two terrains name each other and one of
    // them has to be read before the other exists.
    EXPECT_EQ(west.Right.Get(), &east);
    EXPECT_EQ(east.Left.Get(), &west);
    EXPECT_FALSE(west.Left);
    auto* system = w->GetSystem<TerrainSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Terrains().size(), 2u);
}

TEST(TerrainLoading, EightBitPngHeightsSpanTheWholeHeight) {
    auto w = TestWorld::Empty(Fixtures());
    // Load takes the data's name and a function that turns a template's name into a reference.
    // Here the world's own templates answer.
    auto d = TerrainData::Load("ramp8", [&](const std::string& n) { return ObjectRef(&w->Template(n)); });
    // A sample of 8 bits is divided by 255 and not by 65535: 26 / 255 of 20 m is about 2.04 m,
    // where the wrong divisor would leave the ground almost flat.
    EXPECT_FLOAT_EQ(d->GetHeight(7, 3), 26.f / 255.f * 20.f);
}

TEST(TerrainLoading, CopiesOfATemplateEditTheirOwnHeights) {
    auto w = TestWorld::Empty(Fixtures());
    Terrain& a = *w.Spawn("Tile", {0, 0, 0}).GetComponent<Terrain>();
    Terrain& b = *w.Spawn("Tile", {64, 0, 0}).GetComponent<Terrain>();
    // Read before the other copy is edited. If the two tiles shared their data, this height would
    // change along with it.
    const float before = b.Data().GetHeight(4, 4);
    ASSERT_TRUE(a.Data().SetHeights(4, 4, HeightBlock(1, 1, 0.9f)));
    EXPECT_FLOAT_EQ(a.Data().GetHeight(4, 4), 18.f);
    EXPECT_FLOAT_EQ(b.Data().GetHeight(4, 4), before);
}

TEST(TerrainLoading, BadDataNamesTheFileAndTheFault) {
    struct Case { const char* Name; const char* Fault; };
    // Each message has to name the fault with its numbers. For the short file, 33 x 33 samples of
    // 2 bytes are 2178, and the file is one sample short. For the bad tree the range is 0 to 0
    // because there is a single prototype.
    const Case cases[] = {
        {"bad_short_raw", "\"short.r16\" is 2176 bytes; 33 x 33 samples of 16 bits need 2178"},
        {"bad_colour_heights", "\"colour.png\" has 3 channels; heights need a greyscale PNG"},
        {"bad_png_size", "\"ramp16.png\" is 33 x 33 pixels; the map needs 65 x 65"},
        {"bad_key", "unknown key \"Height\""},
        {"bad_tree", "Trees: item 1: Prototype: expected a whole number from 0 to 0, got 1"},
        {"bad_splat_count", "Splat: 5 layers need a list of 2 PNG maps"},
        {"bad_texture", "Layers: item 0: Texture: no texture \"no_such_ground\""},
        {"bad_folder", "Heights: a file name in terrain/, without folders"},
        {"bad_resolution", "HeightmapResolution: expected a whole number from 2 to 4097, got 1"},
        {"bad_template", "template \"NoSuchTree\""},
        {"bad_size_huge", "is too large: a number in the data is at most 1e12 in size"},
        {"bad_number_overflow", "1e999 is too large for a number"},
        {"no_such_terrain", "no terrain data \"no_such_terrain\""},
    };
    auto w = TestWorld::Empty(Fixtures());
    // The scene loader's own lookup adds the template's name to its message.
    auto templates = [&](const std::string& n) {
        try {
            return ObjectRef(&w->Template(n));
        } catch (const DataError& e) {
            throw DataError("template \"" + n + "\": " + e.what());
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Load must leave by a DataError. Returning normally is recorded as a failure, and the
        // loop then goes on to the next case.
        try {
            TerrainData::Load(c.Name, templates);
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.Fault), std::string::npos) << what;
            // A terrain that does not exist has no file of its own to point at, so this one case
            // is excused from naming a .json file.
            if (std::string(c.Name) != "no_such_terrain") {
                EXPECT_NE(what.find(std::string(c.Name) + ".json"), std::string::npos) << what;
            }
        }
    }
}

TEST(TerrainLoading, ASceneWithBadTerrainDataFailsToLoadAndSaysWhere) {
    auto w = TestWorld::Empty(Fixtures());
    try {
        w->LoadSceneNow("BadSource");
        ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
        const std::string what = e.what();
        // The parts lead from the object in the scene, through the field that names the data, to
        // the data file and the raw file it refers to.
        for (const char* part : {"\"Broken\"", "Source", "bad_short_raw.json", "short.r16"})
            EXPECT_NE(what.find(part), std::string::npos) << part << " in " << what;
    }
    // The failed load must not leave its object behind in the world.
    EXPECT_EQ(w.TryFind("Broken"), nullptr);
}

TEST(TerrainLoading, EveryTerrainOfTheGameLoads) {
    const fs::path folder = TestWorld::SourcePath("data/terrain");
    // Stops the test here if the folder is missing, because the directory iterator would otherwise
    // throw.
    ASSERT_TRUE(fs::is_directory(folder));
    auto w = TestWorld::Empty();
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Other files in the folder, such as the height and splat maps the data refers to, are not
        // terrain data in themselves.
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // Errors are caught file by file, so one bad terrain does not hide the faults of those
        // after it.
        try {
            TerrainData::Load(entry.path().stem().string(), [&](const std::string& n) { return ObjectRef(&w->Template(n)); });
            ++loaded;
        } catch (const DataError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // Without this the test would also pass on a folder that holds no terrain data at all.
    EXPECT_GT(loaded, 0);
}

// --- collider --------------------------------------------------------------------------------

constexpr int BallLayer = 8;

// Two level tiles 12 m high with colliders: West over x -64..0, East over 0..64; z -32..32.
struct Battlefield {
    TestWorld W = TestWorld::Empty(Fixtures());
    Terrain* West = nullptr;
    Terrain* East = nullptr;

    Battlefield() {
        W->LoadSceneNow("Crater");
        West = W.Find("West").GetComponent<Terrain>();
        East = W.Find("East").GetComponent<Terrain>();
    }

    // With a radius of 0.5 a ball at rest has its centre half a metre above the ground, which is
    // 12.5 on the undented tiles. The world owns the object; the caller only borrows the body.
    Rigidbody& Ball(Vector3 at) {
        Object& o = W->CreateObject("Ball");
        o.GetTransform().SetPosition(at);
        o.SetLayer(BallLayer);
        o.AddComponent<SphereCollider>()->Radius = 0.5f;
        return *o.AddComponent<Rigidbody>();
    }
};

// What a ray straight down meets, passing through the balls.
RaycastHit Down(float x, float z) {
    RaycastHit hit;
    const uint32_t mask = Physics::DefaultRaycastLayers & ~Physics::LayerBit(BallLayer);
    EXPECT_TRUE(Physics::Raycast({x, 100.f, z}, {0.f, -1.f, 0.f}, hit, Physics::Infinity, mask)) << "nothing under " << x << ", " << z;
    return hit;
}

// A shell's crater: 5 x 5 samples around (column, row), deepest in the middle.
void Dent(TerrainData& d, int column, int row, float depth) {
    const float kernel[5][5] = {{0.4f, 0.6f, 0.8f, 0.6f, 0.4f}, {0.6f, 1.5f, 1.5f, 1.5f, 0.6f}, {0.8f, 1.5f, 2.f, 1.5f, 0.8f},
                                {0.6f, 1.5f, 1.5f, 1.5f, 0.6f}, {0.4f, 0.6f, 0.8f, 0.6f, 0.4f}};
    HeightBlock block = d.GetHeights(column - 2, row - 2, 5, 5);
    ASSERT_FALSE(block.Empty());
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) block(r, c) -= kernel[r][c] * depth;
    ASSERT_TRUE(d.SetHeights(column - 2, row - 2, block));
}

TEST(TerrainColliders, ARayTellsWhichTerrainItHitAndFollowsNewData) {
    Battlefield f;
    for (auto [x, terrain] : {std::pair{-20.f, f.West}, {20.f, f.East}}) {
        const RaycastHit hit = Down(x, 5.f);
        ASSERT_NE(hit.HitCollider, nullptr);
        EXPECT_EQ(hit.HitCollider->Tag(), "Terrain");
        EXPECT_EQ(hit.HitObject->GetComponent<Terrain>(), terrain);
        EXPECT_EQ(static_cast<TerrainCollider*>(hit.HitCollider)->GetTerrain(), terrain);
        EXPECT_NEAR(hit.Point.y, 12.f, 1e-3f) << "Bullet centres its field; the collider puts it back";
        EXPECT_NEAR(hit.Normal.y, 1.f, 1e-5f);
    }
    // Half a metre in from West's corner at (-64, -32): a field placed slightly off would be
    // missed here while the middle still looked right.
    EXPECT_NEAR(Down(-63.5f, -31.5f).Point.y, 12.f, 1e-3f) << "the corner lines up with the terrain's";

    // The new data differs in sample count as well as height, so the collider has to make a new
    // field and cannot just refill the old one. The expected height is 0.25 x 20 = 5 m.
    auto low = std::make_shared<TerrainData>(TerrainData::Settings{.HeightmapResolution = 17, .Size = {64.f, 20.f, 64.f}});
    ASSERT_TRUE(low->SetHeights(HeightBlock(17, 17, 0.25f)));
    f.East->SetData(low);
    EXPECT_NEAR(Down(20.f, 5.f).Point.y, 5.f, 1e-3f);
    EXPECT_NEAR(Down(-20.f, 5.f).Point.y, 12.f, 1e-3f);
}

TEST(TerrainColliders, ACraterDentLowersWhatARayAndAFallingBodyMeet) {
    Battlefield f;
    Rigidbody& ball = f.Ball({32.f, 13.f, 0.f});       // over East's sample (32, 32)
    // Sixteen metres from the dent, this ball is the control: it must still rest at 12.5 at the
    // end.
    Rigidbody& other = f.Ball({16.f, 13.f, 0.f});
    f.W.Seconds(3);
    ASSERT_NEAR(ball.Position().y, 12.5f, 0.05f);
    ball.Sleep();                                      // resting: only a woken body feels the ground go

    Dent(f.East->Data(), 32, 32, 0.05f);              // 2 m deep in the middle
    // The drop in the middle is 2 m, so the ray meets 10. One sample aside the kernel is 1.5,
    // which takes off 1.5 m and leaves 10.5; three samples aside is past the kernel's reach of
    // two.
    EXPECT_NEAR(Down(32.f, 0.f).Point.y, 10.f, 1e-3f) << "the next ray meets the dent, with no step between";
    EXPECT_NEAR(Down(33.f, 0.f).Point.y, 10.5f, 1e-3f);
    EXPECT_NEAR(Down(35.f, 0.f).Point.y, 12.f, 1e-3f) << "outside the dent";

    Dent(f.West->Data(), 32, 32, 0.05f);
    Rigidbody& late = f.Ball({-32.f, 15.f, 0.f});     // falls after the dent was made

    f.W.Seconds(3);
    for (Rigidbody* b : {&ball, &late}) {
        SCOPED_TRACE(b == &ball ? "the ball that slept" : "the ball dropped later");
        // On level ground the centre would be at 12.5, so being under 11.2 proves the ball went
        // down. The lower limit proves the bottom of the dent, at 10 m, still holds it up.
        EXPECT_LT(b->Position().y, 11.2f) << "the ball over a dent lies in it";
        EXPECT_GT(b->Position().y, 10.3f);
    }
    EXPECT_NEAR(other.Position().y, 12.5f, 0.05f);
}

// The field and its edges are made as the collider joins the world, ahead of the first ray: what
// changes before that ray is still what the ray meets.
TEST(TerrainColliders, TheFieldMadeAheadFollowsWhatChangesBeforeTheFirstRay) {
    // Makes separate data on each call, so no case edits what another uses. It checks with EXPECT
    // because the ASSERT macros return without a value and cannot be used in a function that
    // returns one.
    const auto flat = [](float height) {
        auto d = std::make_shared<TerrainData>(TerrainData::Settings{.HeightmapResolution = 33, .Size = {64.f, 20.f, 64.f}});
        EXPECT_TRUE(d->SetHeights(HeightBlock(33, 33, height)));
        return d;
    };
    struct Case {
        const char* What;
        std::function<void(Object&, Terrain&)> Change;
        float Met;                                       // the height a ray down onto (32, 32) meets
    };
    // The base is 0.25 x 20 = 5 m. The raised blocks cover samples 14 to 18 around (16, 16), which
    // is 32 m in at 2 m spacing, right under the ray: 0.5 gives 10 m and 0.75 gives 15 m. Making
    // the data taller keeps the fractions, so 0.25 x 40 = 10 m.
    const Case cases[] = {
        {"nothing", [](Object&, Terrain&) {}, 5.f},
        {"a block raised", [](Object&, Terrain& t) { t.Data().SetHeights(14, 14, HeightBlock(5, 5, 0.5f)); }, 10.f},
        {"new data", [&](Object&, Terrain& t) { t.SetData(flat(0.5f)); }, 10.f},
        {"new data, then a block of it raised",
         [&](Object&, Terrain& t) {
             t.SetData(flat(0.25f));
             t.Data().SetHeights(14, 14, HeightBlock(5, 5, 0.75f));
         },
         15.f},
        {"the data made taller", [](Object&, Terrain& t) { t.Data().SetSize({64.f, 40.f, 64.f}); }, 10.f},
        {"put away and back, then a block raised",
         [](Object& o, Terrain& t) {
             o.SetActive(false);
             o.SetActive(true);
             t.Data().SetHeights(14, 14, HeightBlock(5, 5, 0.5f));
         },
         10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto w = TestWorld::Empty();
        Object& o = w->CreateObject("Ground");
        Terrain& t = *o.AddComponent<Terrain>();
        t.SetData(flat(0.25f));
        // Added once the terrain has its data, so a field exists before the change. No time is
        // stepped between here and the ray, so the change has to reach the collider without the
        // help of a step.
        o.AddComponent<TerrainCollider>();
        c.Change(o, t);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({32.f, 100.f, 32.f}, {0.f, -1.f, 0.f}, hit));
        EXPECT_NEAR(hit.Point.y, c.Met, 1e-3f);
        // And a body resting on the field rests at the same height.
        Object& ball = w->CreateObject("Ball");
        // Starts 0.1 m above its resting height, so a second is enough to settle. A field that
        // bodies meet at a different height from rays would show as a wrong rest.
        ball.GetTransform().SetPosition({32.f, c.Met + 0.6f, 32.f});
        ball.AddComponent<SphereCollider>()->Radius = 0.5f;
        Rigidbody& body = *ball.AddComponent<Rigidbody>();
        w.Seconds(1);
        EXPECT_NEAR(body.Position().y, c.Met + 0.5f, 0.05f);
    }
}

} // namespace
