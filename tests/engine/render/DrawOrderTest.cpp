/*
 * Checks what reaches the device when a world of sprites is drawn: the order of the quads, how
 * they are merged into draw calls, their vertex data and the texture uploads. DrawFixture sets up
 * a camera and two opaque textures; a test adds sprites, runs a frame and reads the draw calls
 * recorded by the null device. Sprites are told apart by their x position, because a draw call
 * carries vertices and no object names.
 */
#include "NullDeviceScope.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// The {0.5, 0.5} puts the middle of the quad on the object's position, so QuadCentres gives back
// the x passed to Add.
Asset<Sprite> SpriteOn(std::shared_ptr<Texture> texture) {
    return {Sprite::FromTexture(std::move(texture), {0.5f, 0.5f}), "test"};
}

struct DrawFixture : ::testing::Test {
    // Members are destroyed in reverse order, so `scope` must stay ahead of `world`: the device is
    // then still installed while the world's objects go.
    NullDeviceScope scope;
    World world;
    std::shared_ptr<Texture> atlasA = Texture::Create(8, 8, {255, 255, 255, 255});
    std::shared_ptr<Texture> atlasB = Texture::Create(8, 8, {255, 0, 0, 255});

    DrawFixture() {
        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, 600});
        cam->AddComponent<Camera>();
    }
    SpriteRenderer* Add(const char* name, float x, int order, const std::shared_ptr<Texture>& texture) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition({x, 0, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = SpriteOn(texture);
        r->sortingOrder = order;
        return r;
    }
    // The list belongs to the device and holds the calls of the latest frame alone, so read what
    // you need from it before running another frame.
    const std::vector<NullGpuDevice::DrawCall>& Frame() {
        world.Frame(1.0f / 60);
        return scope.device.drawCalls();
    }
    // The x of each drawn quad's centre, in draw order.
    std::vector<float> QuadCentres() {
        std::vector<float> xs;
        // Each quad is four vertices in a row, and 0 and 2 are opposite corners, so the mean of
        // their x is the centre, mirrored or not. This works for quads only: a submitted triangle
        // would shift the grouping.
        for (auto& call : scope.device.drawCalls())
            for (size_t v = 0; v + 3 < call.vertices.size(); v += 4)
                xs.push_back((call.vertices[v].x + call.vertices[v + 2].x) / 2);
        return xs;
    }
};
} // namespace

TEST_F(DrawFixture, DrawsBySortingOrderThenCreationOrder) {
    Add("A", 10, 5, atlasA);
    Add("B", 20, 1, atlasA);
    Add("C", 30, 5, atlasA);
    Add("D", 40, -3, atlasA);
    Frame();
    // Sorted orders are -3, 1, 5, 5; A and C tie at 5, and A was created first.
    EXPECT_EQ(QuadCentres(), (std::vector<float>{40, 20, 10, 30}));
    EXPECT_EQ(scope.device.drawCalls().size(), 1u) << "one texture, one draw call";
}

TEST_F(DrawFixture, TwoThousandSpritesOfOneAtlasOverFiftyOrdersAreOneDrawCall) {
    for (int i = 0; i < 2000; ++i) Add("S", static_cast<float>(i % 600), i % 50, atlasA);
    auto& calls = Frame();
    EXPECT_EQ(calls.size(), 1u);
    // 2000 quads of four vertices each. Orders repeat every 50 sprites, so the sprites arrive
    // unsorted and must be sorted before they are merged.
    EXPECT_EQ(calls[0].vertexCount, 8000u);
    EXPECT_EQ(world.GetSystem<RenderSystem>()->lastFrame().renderers, 2000);
}

TEST_F(DrawFixture, ATextureChangeBetweenOrdersStartsANewBatch) {
    Add("A1", 0, 1, atlasA);
    Add("B1", 0, 2, atlasB);
    Add("A2", 0, 3, atlasA);
    Add("A3", 0, 3, atlasA);
    // The batches are A1, then B1, then A2 with A3. Joining A1 to the later two would draw them on
    // the wrong side of B1.
    EXPECT_EQ(Frame().size(), 3u);
}

// A floor that no decal has reached yet is all transparent: drawing it would only cost its pixels.
TEST_F(DrawFixture, ATextureWithNothingInItIsLeftOutUntilSomethingIsPaintedOnIt) {
    std::shared_ptr<Texture> floor = Texture::Create(8, 8);
    Add("A1", 0, 1, atlasA);
    Add("Floor", 0, 2, floor);
    Add("A2", 0, 3, atlasA);
    auto& calls = Frame();
    ASSERT_EQ(calls.size(), 1u) << "the sprites on either side of it are one batch";
    EXPECT_EQ(calls[0].vertexCount, 8u);
    // One pixel with some alpha is enough to bring the floor back, and its texture then splits the
    // two A sprites into separate batches.
    floor->SetPixel32(3, 3, {200, 0, 0, 128});
    EXPECT_EQ(Frame().size(), 3u);
}

TEST_F(DrawFixture, HiddenInactiveAndDestroyedRenderersAreNotDrawn) {
    SpriteRenderer* hidden = Add("Hidden", 1, 0, atlasA);
    SpriteRenderer* inactive = Add("Inactive", 2, 0, atlasA);
    SpriteRenderer* doomed = Add("Doomed", 3, 0, atlasA);
    Add("Shown", 4, 0, atlasA);
    hidden->SetEnabled(false);
    inactive->gameObject().SetActive(false);
    world.Destroy(&doomed->gameObject());
    Frame();
    EXPECT_EQ(QuadCentres(), (std::vector<float>{3, 4}))
        << "destruction takes effect at the end of the frame";
    Frame();
    EXPECT_EQ(QuadCentres(), (std::vector<float>{4}));
    hidden->SetEnabled(true); // shown again, in its creation place
    Frame();
    EXPECT_EQ(QuadCentres(), (std::vector<float>{1, 4}));
}

TEST_F(DrawFixture, TintFlipAndMaterialColourReachTheVertices) {
    SpriteRenderer* r = Add("A", 100, 0, atlasA);
    r->color = {1, 0.5f, 0, 1};
    r->material().SetColor("_TintColor", {1, 1, 1, 0.5f});
    r->flipX = true;
    Frame();
    auto& v = scope.device.drawCalls().at(0).vertices;
    // The vertex colour is the sprite's colour times the material's tint, as bytes: green 0.5 * 1
    // * 255 = 127.5 rounds to 128, and alpha 1 * 0.5 gives 128 too.
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].g, 128);
    EXPECT_EQ(v[0].b, 0);
    EXPECT_EQ(v[0].a, 128);
    // Mirrored: the uv box's left edge now sits on the right.
    EXPECT_GT(v[0].x, v[1].x);
    EXPECT_EQ(v[0].u, 0);
}

TEST_F(DrawFixture, ChangedTexturesAreUploadedBeforeDrawingAndOnlyThen) {
    Add("A", 0, 0, atlasA);
    Frame();
    int uploads = scope.device.uploads();
    Frame();
    EXPECT_EQ(scope.device.uploads(), uploads) << "unchanged: no upload";
    atlasA->SetPixel(0, 0, Color::Black());
    Frame();
    EXPECT_EQ(scope.device.uploads(), uploads + 1);
    // Only the rows written go again, however many writes came between two frames.
    atlasA->SetPixel(1, 5, Color::Black());
    atlasA->SetPixel(6, 3, Color::Black());
    Frame();
    ASSERT_EQ(scope.device.rowUploads().size(), 2u);
    // The writes at y = 5 and y = 3 are merged into one range that starts at row 3 and is 3 rows
    // long, taking in the untouched row 4.
    EXPECT_EQ(scope.device.rowUploads().back(), (std::pair{3, 3}));
    atlasA->Fill({1, 2, 3, 255});
    Frame();
    EXPECT_EQ(scope.device.rowUploads().size(), 2u) << "a whole new picture goes whole";
    // One upload each for the single pixel, the merged rows and the fill.
    EXPECT_EQ(scope.device.uploads(), uploads + 3);
}

TEST_F(DrawFixture, MeshesSubmittedByOtherModulesJoinTheSortedPass) {
    Add("Front", 10, 10, atlasA);
    Add("Back", 20, -10, atlasA);
    const Vertex tri[3] = {{30, 0, 0, 0, 0}, {31, 0, 0, 1, 0}, {30, 1, 0, 0, 1}};
    const uint16_t idx[3] = {0, 1, 2};
    auto& rs = world.RequireSystem<RenderSystem>();
    // Submitted before the frame runs, so the queue must keep what it already holds when the frame
    // starts.
    rs.worldQueue().AddTriangles(atlasA, tri, idx, 0, 1);
    Frame();
    auto& calls = scope.device.drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Back has vertices 0 to 3, the triangle 4 to 6 and Front 7 to 10, all in one batch because
    // they share atlasA.
    ASSERT_EQ(calls[0].vertexCount, 11u);
    EXPECT_EQ(calls[0].vertices[4].x, 30) << "the mesh sits between the orders -10 and 10";
    const uint16_t broken[3] = {0, 1, 7};
    rs.worldQueue().AddTriangles(atlasA, tri, broken, 0, 1); // refers past its vertices: skipped
    // The frame emptied the queue, so it stays empty only if the whole mesh is refused; with three
    // vertices the valid indices are 0 to 2.
    EXPECT_TRUE(rs.worldQueue().empty());
}

TEST_F(DrawFixture, CopiesOfASpriteObjectAreDrawnWithItsFields) {
    SpriteRenderer* original = Add("Original", 10, 3, atlasA);
    original->color = {0, 1, 0, 1};
    GameObject* copy = world.Instantiate(original->gameObject(), {50, 0, 0}, 0);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sortingOrder, 3);
    Frame();
    EXPECT_EQ(QuadCentres(), (std::vector<float>{10, 50}));
    // Both have order 3 and the copy is newer, so vertex 4 is the copy's first corner.
    EXPECT_EQ(scope.device.drawCalls()[0].vertices[4].g, 255);
    EXPECT_EQ(scope.device.drawCalls()[0].vertices[4].r, 0);
}

// A browser may take the graphics context away and give it back empty (a lost WebGL context):
// the next frame makes and fills the textures again instead of drawing with dead handles.
TEST_F(DrawFixture, TexturesAreUploadedAgainAfterTheDeviceLostThem) {
    Add("A", 0, 0, atlasA);
    Frame();
    Frame();
    ASSERT_EQ(scope.device.uploads(), 1) << "an unchanged texture is uploaded once";
    ASSERT_EQ(scope.device.liveTextures(), 1u);
    // The pixels of atlasA have not changed, so the loss itself must cause the second upload. The
    // unused atlasB never reaches the device, which keeps the live count at 1.
    scope.device.LoseTextures();
    EXPECT_EQ(Frame().size(), 1u);
    EXPECT_EQ(scope.device.uploads(), 2);
    EXPECT_EQ(scope.device.liveTextures(), 1u) << "a texture made anew for the drawing";
}
