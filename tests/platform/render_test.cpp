// Rendering: what a camera sees and where on the screen, the meshes and their data, particles and
// trails on the game clock, and pictures drawn off-screen with OpenGL.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/Light.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/RenderSettings.h"
#include "platform/RenderSystem.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "platform/TextMesh.h"
#include "platform/TrailRenderer.h"
#include "platform/UiSystem.h"
#include "platform/World.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/Window.h"
#include "support/TestWorld.h"
#include "support/offscreen.h"

namespace {

namespace fs = std::filesystem;

// Builds small worlds, runs them by the frame or by the second, then compares what the engine
// reports or draws with numbers worked out by hand. Most worlds start empty and are filled by the
// Add helpers or the small rig structs below, while others load a scene and its data. State is
// read only after the frames that should have changed it. The drawing tests add a step: a frame is
// run, the picture is grabbed, and pixels are looked up where the camera projects a world point.
// Their colour checks are loose inequalities, so shading may vary a little without failing them.
TestWorld::Options RenderData() { return {.DataDir = TestWorld::SourcePath("tests/scenes/render")}; }

// A path of this test process's own under the temporary folder: ctest runs tests side by side.
fs::path Scratch(const std::string& name) {
    // Within one process the same name gives the same path again, so a test that reuses a file
    // must overwrite it or remove it first.
    return fs::path(testing::TempDir()) / ("frontline_" + std::to_string(getpid()) + "_" + name);
}

// Sets no tag and no depth, so a test that cares which camera is the main one, or which draws
// last, has to set those itself. With the default angles the camera looks along +z.
Camera& AddCamera(TestWorld& w, Vector3 at = Vector3(0.f), Vector3 euler = Vector3(0.f)) {
    Object& o = w->CreateObject("Camera");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetEulerAngles(euler);
    return *o.AddComponent<Camera>();
}

// The mesh is chosen by name, so the same helper also makes the textured quad further down.
MeshRenderer& AddBox(TestWorld& w, Vector3 at, const char* mesh = "box") {
    Object& o = w->CreateObject("Box");
    o.GetTransform().SetPosition(at);
    auto& r = *o.AddComponent<MeshRenderer>();
    r.Mesh.Name = mesh;
    return r;
}

// The tolerance holds for each axis on its own, not for the distance between the points. The
// checks are non-fatal, so one failing call can report all three axes.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// --- visibility ------------------------------------------------------------------------------

TEST(Visibility, ARendererIsVisibleOnlyWhileAnEnabledCameraSeesIt) {
    struct Case {
        const char* What;
        Vector3 At;
        bool RendererOn, ObjectOn;
        int Layer;
        bool Seen;
    };
    // The edge case is a box of width 1 centred at x = 8: the centre lies outside the 7.7 edge,
    // but the box spans 7.5 to 8.5 and so reaches in. A test of centres alone would get it wrong.
    const Case cases[] = {
        {"in front", {0, 0, 10}, true, true, 0, true},
        {"behind the camera", {0, 0, -10}, true, true, 0, false},
        {"far off to the side", {100, 0, 10}, true, true, 0, false},
        {"past the far plane", {0, 0, 1500}, true, true, 0, false},
        {"reaching into the view from its edge", {8.f, 0, 10}, true, true, 0, true},
        {"switched off", {0, 0, 10}, false, true, 0, false},
        {"on an inactive object", {0, 0, 10}, true, false, 0, false},
        {"on a layer the camera leaves out", {0, 0, 10}, true, true, 5, false},
    };
    for (const Case& c : cases) {
        TestWorld w = TestWorld::Empty();
        ScreenSize screen(800, 600);             // the view's edge at 10 m: x = 7.7
        Camera& cam = AddCamera(w);
        // Clears bit 5 and leaves the rest set, so the boxes on layer 0 are still drawn and just
        // the one on layer 5 is left out.
        cam.CullingMask = ~(1 << 5);
        MeshRenderer& box = AddBox(w, c.At);
        box.GetObject().SetLayer(c.Layer);
        box.SetEnabled(c.RendererOn);
        box.GetObject().SetActive(c.ObjectOn);
        w.Frames(1);
        EXPECT_EQ(box.IsVisible(), c.Seen) << c.What;
    }
}

TEST(Visibility, FollowsTheCamerasThatAreOn) {
    TestWorld w = TestWorld::Empty();
    Camera& ahead = AddCamera(w);
    MeshRenderer& behind = AddBox(w, {0, 0, -10});
    MeshRenderer& front = AddBox(w, {0, 0, 10});
    w.Frames(1);
    EXPECT_TRUE(front.IsVisible());
    EXPECT_FALSE(behind.IsVisible());

    // Half a turn about y makes this camera look along -z, towards the box that the first camera
    // has at its back.
    Camera& back = AddCamera(w, Vector3(0.f), {0, 180, 0});
    w.Frames(1);
    EXPECT_TRUE(behind.IsVisible()) << "a second camera looking back sees it";
    // The two cameras go off in different ways, one by its component and one by its object. Either
    // way a camera must stop counting as a viewer, so both boxes end up unseen.
    ahead.SetEnabled(false);
    back.GetObject().SetActive(false);
    w.Frames(1);
    EXPECT_FALSE(front.IsVisible());
    EXPECT_FALSE(behind.IsVisible());
}

// --- cameras -----------------------------------------------------------------------------------

TEST(CameraProjection, WorldAndScreenPointsConvertBothWays) {
    TestWorld w = TestWorld::Empty();
    ScreenSize screen(800, 600);
    Camera& cam = AddCamera(w, {0, 2, 0});
    // About 5.77, from a vertical field of view of 60 degrees. Times the 4:3 aspect it gives 7.70
    // for half the width.
    const float edge = 10.f * std::tan(glm::radians(30.f));      // half the height of the view at 10 m

    // Screen points are in pixels with y counted upwards from the bottom, and z is the distance in
    // front of the camera. The centre of 800 by 600 at 10 m is therefore (400, 300, 10).
    ExpectNear(cam.WorldToScreenPoint({0, 2, 10}), {400, 300, 10}, 1e-3f, "straight ahead is the centre");
    ExpectNear(cam.WorldToScreenPoint({0, 2 + edge, 10}), {400, 600, 10}, 1e-2f, "the view's top edge");
    ExpectNear(cam.WorldToScreenPoint({edge * 800.f / 600.f, 2, 10}), {800, 300, 10}, 1e-2f, "its right edge (+x)");
    // The points lie at different depths and off the centre. The way back needs the z that the
    // first call returned, as a pixel alone names a whole ray.
    for (const Vector3 p : {Vector3(3, -1, 7), Vector3(-20, 9, 40), Vector3(0.5f, 2.5f, 1)})
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 1e-3f, "a round trip");

    const Ray ray = cam.ScreenPointToRay({400, 300});
    ExpectNear(ray.Origin, {0, 2, cam.NearClip}, 1e-4f, "the ray starts on the near plane");
    ExpectNear(ray.Direction, {0, 0, 1}, 1e-5f, "and goes where the camera looks");
    // The corner at 10 m is (7.70, 5.77, 10) from the camera, which is 13.88 long, so the
    // direction is about (0.555, 0.416, 0.721).
    ExpectNear(cam.ScreenPointToRay({800, 600}).Direction, glm::normalize(Vector3(edge * 4.f / 3.f, edge, 10)), 1e-4f,
               "a corner's ray");

    cam.GetTransform().SetEulerAngles({0, 90, 0});               // a turn to the right: +z goes to +x
    ExpectNear(cam.WorldToScreenPoint({10, 2, 0}), {400, 300, 10}, 1e-3f, "after turning right");

    cam.GetTransform().SetEulerAngles({0, 0, 0});
    cam.Orthographic = true;
    cam.OrthographicSize = 5.f;
    // The camera stands at y = 2, so y = 7 is 5 above it, exactly the orthographic size, and lands
    // on the top edge. At 50 m a perspective view would have drawn it close to the middle.
    ExpectNear(cam.WorldToScreenPoint({0, 7, 50}), {400, 600, 50}, 1e-2f, "orthographic: the size is half the height");
    EXPECT_NEAR(cam.ScreenPointToRay({0, 0}).Direction.z, 1.f, 1e-6f) << "orthographic rays run parallel";

    cam.Orthographic = false;
    // The viewport is in fractions of the screen: x from 0.5 with width 0.5 covers pixels 400 to
    // 800, whose centre is 600. The projection goes back to perspective first, so just the
    // viewport differs from the first checks.
    cam.Viewport = {0.5f, 0.f, 0.5f, 1.f};
    ExpectNear(cam.WorldToScreenPoint({0, 2, 10}), {600, 300, 10}, 1e-3f, "in the right half of the screen");
}

// The order of the checks matters: depth decides while neither camera is tagged, then the tag wins
// over the higher depth, and a tagged camera that is disabled is passed over in favour of the
// other.
TEST(CameraProjection, TheMainCameraIsTheTaggedOneElseTheFrontMost) {
    TestWorld w = TestWorld::Empty();
    Camera& low = AddCamera(w);
    Camera& high = AddCamera(w);
    high.Depth = 3;
    EXPECT_EQ(Camera::Main(), &high);
    low.GetObject().Tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &low);
    low.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &high);
}

// --- meshes ------------------------------------------------------------------------------------

// Every triangle of a convex mesh has its front outside: cross(b - a, c - a) points away from the middle.
int TrianglesFacingIn(const Mesh& m) {
    // The middle of the bounds stands in for a point inside the mesh. That holds for a convex
    // shape, but for a flat one the middle lies in its own plane and the test below would count
    // each face as wrong.
    const Vector3 middle = m.LocalBounds().Center();
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < m.Indices.size(); i += 3) {
        const Vector3 a = m.Positions[m.Indices[i]], b = m.Positions[m.Indices[i + 1]], c = m.Positions[m.Indices[i + 2]];
        const Vector3 face = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area. Near zero its direction is only
        // rounding noise and says nothing about which way the face looks.
        if (glm::length(face) < 1e-9f) continue;           // the poles' slivers
        // The vector from the middle to the triangle's centroid points outwards, so a face that
        // looks out has a positive dot product with it.
        if (glm::dot(face, (a + b + c) / 3.f - middle) <= 0.f) ++wrong;
        // The stored normal must agree with the corner order as well, or the lighting and the
        // visible side would differ. A triangle wrong on both counts adds two, so the result is a
        // count of faults and just zero has a clear meaning.
        if (glm::dot(face, m.Normals[m.Indices[i]]) <= 0.f) ++wrong;
    }
    return wrong;
}

TEST(Meshes, PrimitivesHaveTheirUsualSizesAndFaceOutwards) {
    const std::pair<const char*, Vector3> sizes[] = {{"box", {1, 1, 1}},      {"sphere", {1, 1, 1}},
                                                     {"capsule", {1, 2, 1}},  {"cylinder", {1, 2, 1}},
                                                     {"plane", {10, 0, 10}}, {"quad", {1, 1, 0}}};
    for (const auto& [name, size] : sizes) {
        auto mesh = Mesh::Named(name);
        ASSERT_TRUE(mesh) << name;
        ExpectNear(mesh->LocalBounds().Size(), size, 1e-4f, name);
        ExpectNear(mesh->LocalBounds().Center(), Vector3(0.f), 1e-4f, name);
        EXPECT_EQ(mesh->Normals.size(), mesh->Positions.size()) << name;
        EXPECT_EQ(mesh->Uvs.size(), mesh->Positions.size()) << name;
        // Flat meshes have no inside for the helper to measure from, so the plane and the quad are
        // checked by the direction of their first triangle after the loop.
        const bool flat = std::string(name) == "plane" || std::string(name) == "quad";
        if (!flat) {
            EXPECT_EQ(TrianglesFacingIn(*mesh), 0) << name;
        }
    }
    const auto plane = Mesh::Named("plane"), quad = Mesh::Named("quad");
    EXPECT_GT(glm::cross(plane->Positions[plane->Indices[1]] - plane->Positions[plane->Indices[0]],
                         plane->Positions[plane->Indices[2]] - plane->Positions[plane->Indices[0]]).y, 0.f)
        << "the plane faces up";
    EXPECT_LT(glm::cross(quad->Positions[quad->Indices[1]] - quad->Positions[quad->Indices[0]],
                         quad->Positions[quad->Indices[2]] - quad->Positions[quad->Indices[0]]).z, 0.f)
        << "the quad faces -z, towards a camera looking along +z";
}

TEST(Meshes, ObjFilesLoadByNameMirroredIntoTheGamesFrame) {
    TestWorld w = TestWorld::Empty(RenderData());
    auto wedge = Mesh::Named("wedge");
    ASSERT_TRUE(wedge);
    // A quad is fanned into two triangles, so 2 + 3 * 2 = 8 triangles with three indices each make
    // 24.
    EXPECT_EQ(wedge->Indices.size(), 8u * 3u) << "two triangles and three quads, fanned";
    ExpectNear(wedge->LocalBounds().Min, {-1, 0, 0}, 1e-6f, "x is mirrored");
    ExpectNear(wedge->LocalBounds().Max, {0, 1, 2}, 1e-6f, "y and z are kept");
    // Mirroring one axis turns each triangle inside out unless its corner order is reversed too.
    // This check fails if the loader negates x and forgets the order.
    EXPECT_EQ(TrianglesFacingIn(*wedge), 0);
    // Compares the pointers, not the contents: both calls must hand out the same mesh object.
    EXPECT_EQ(Mesh::Named("wedge"), wedge) << "a file loads once";
    // A name that nothing answers to gives null, while a file that exists but is broken throws, as
    // the next test shows. Callers have to handle the two differently.
    EXPECT_EQ(Mesh::Named("nosuch"), nullptr);
}

TEST(Meshes, BrokenDataIsRefusedWithWhereAndWhat) {
    TestWorld w = TestWorld::Empty(RenderData());
    try {
        Mesh::Named("broken");
        // Reached only when the load did not throw, which would otherwise let the test pass
        // without checking a thing.
        ADD_FAILURE() << "a face with a corner past the vertices loaded";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.obj:3"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
    }
    struct Case {
        const char* Renderer;
        const char* Says;
    };
    const Case cases[] = {
        {R"({"Mesh": "nosuch"})", "no mesh \"nosuch\""},
        {R"({"Mesh": "broken"})", "broken.obj:3"},
        {R"({"Material": {"Colour": [1, 0, 0]}})", "material Colour: unknown key"},
        {R"({"Material": {"Floats": {"_Exposure": "bright"}}})", "_Exposure: expected a number"},
        {R"({"Material": {"Tiling": [1]}})", "material Tiling"},
    };
    const fs::path file = Scratch("bad_renderer.json");
    for (const Case& c : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the scene is loaded. Opening it also empties the file, so each case replaces the
        // one before.
        std::ofstream(file) << R"({"objects": [{"name": "Thing", "components": {"MeshRenderer": )" << c.Renderer << "}}]}";
        try {
            w->LoadSceneNow(file.string());
            ADD_FAILURE() << c.Renderer << " loaded";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
            // The message must name the object as well as the fault, so that whoever edits a large
            // scene can find the place.
            EXPECT_NE(std::string(e.what()).find("Thing"), std::string::npos) << e.what();
        }
    }
}

// --- particles and trails ----------------------------------------------------------------------

struct Emitter {
    // Members are initialised in the order they are declared: the world, then the object in it,
    // then the system on that object. Reordering them would use a reference before it is bound.
    TestWorld W = TestWorld::Empty();
    Object& O = W->CreateObject("Smoke");
    ParticleSystem& P = Made();
    ParticleSystem& Made() {
        // The object is switched off before the component is added, so nothing plays yet. A test
        // can then set the bursts, rates and PlayOnAwake and start the system by activating the
        // object.
        O.SetActive(false);
        auto& p = *O.AddComponent<ParticleSystem>();
        p.StartLifetime = 2.f;
        // With no rate, particles come only from Emit or a burst unless a test sets a rate, which
        // keeps the counts exact.
        p.RateOverTime = 0.f;
        return p;
    }
};

TEST(Particles, EmitAddsThatManyUpToTheCapAndEachDiesAtItsLifetime) {
    Emitter e;
    e.P.PlayOnAwake = false;
    e.O.SetActive(true);
    e.P.Emit(25);
    EXPECT_EQ(e.P.ParticleCount(), 25);
    // The lifetime is 2 s: at 1.9 s all 25 still live, and the next 0.2 s takes them to 2.1 s,
    // past their end.
    e.W.Seconds(1.9);
    EXPECT_EQ(e.P.ParticleCount(), 25);
    e.W.Seconds(0.2);
    EXPECT_EQ(e.P.ParticleCount(), 0);
    // The first batch is dead by now, so the cap is filled from empty: of 250 asked for, 100 come
    // and the rest are dropped.
    e.P.MaxParticles = 100;
    e.P.Emit(250);
    EXPECT_EQ(e.P.ParticleCount(), 100);
}

TEST(Particles, SwitchingOnPlaysTheBurstThenTheRateUntilStopped) {
    Emitter e;
    e.P.BurstCount = 10;
    e.P.RateOverTime = 30.f;
    // The lifetime outlasts the two seconds run below, so no particle dies during the count, and
    // the long duration keeps the system from coming round to its burst again.
    e.P.StartLifetime = 10.f;
    e.P.Duration = 100.f;
    EXPECT_EQ(e.P.ParticleCount(), 0);
    e.O.SetActive(true);
    EXPECT_TRUE(e.P.IsPlaying());
    EXPECT_EQ(e.P.ParticleCount(), 10) << "the burst comes at once";
    e.W.Seconds(1.0);
    // The burst of 10 and one second at 30 a second make 40. The margin of one allows for where
    // the frames fall against the emission times.
    EXPECT_NEAR(e.P.ParticleCount(), 40, 1);
    e.P.Stop();
    e.W.Seconds(1.0);
    EXPECT_NEAR(e.P.ParticleCount(), 40, 1) << "stopped: the living ones stay, no new ones come";
    EXPECT_TRUE(e.P.IsAlive());
    e.O.SetActive(false);
    EXPECT_EQ(e.P.ParticleCount(), 0) << "switched off, it is cleared";
}

TEST(Particles, AOnceOnlySystemStopsAfterItsDuration) {
    Emitter e;
    e.P.Looping = false;
    e.P.Duration = 0.5f;
    e.P.RateOverTime = 20.f;
    e.O.SetActive(true);
    e.W.Seconds(1.0);
    EXPECT_FALSE(e.P.IsPlaying());
    // Half a second at 20 a second gives 10. They live 2 s, so all are still there at 1 s although
    // emission ended at 0.5 s.
    EXPECT_NEAR(e.P.ParticleCount(), 10, 1);
}

TEST(Particles, FallWithGravityAndStayInTheWorldWhenTheEmitterMoves) {
    Emitter e;
    e.P.PlayOnAwake = false;
    e.P.StartSpeed = 0.f;
    e.P.GravityModifier = 1.f;
    e.O.SetActive(true);
    e.P.Emit(1);
    // Moved after the particle was emitted. Were particles kept relative to the emitter, this one
    // would be found at x = 10 and not at 0.
    e.O.GetTransform().SetPosition({10, 0, 0});
    e.W.Seconds(1.0);
    ASSERT_EQ(e.P.ParticleCount(), 1);
    const Vector3 p = e.P.Particles()[0].Position;
    EXPECT_NEAR(p.x, 0.f, 1e-5f);
    // Half of 9.8 times one second squared is 4.9. The margin leaves room for stepping frame by
    // frame: with 30 steps a second a simple integration is off by about 0.16.
    EXPECT_NEAR(p.y, -4.9f, 0.3f) << "half g t squared";
}

struct Tracer {
    TestWorld W = TestWorld::Empty();
    Object& O = W->CreateObject("Bullet");
    TrailRenderer& T = *O.AddComponent<TrailRenderer>();
    void Fly(int frames, float metresPerFrame) {
        for (int i = 0; i < frames; ++i) {
            // The object moves before the frame runs, so the trail meets each new position exactly
            // once and a step is never skipped.
            O.GetTransform().SetPosition(O.GetTransform().Position() + Vector3(0, 0, metresPerFrame));
            W.Frames(1);
        }
    }
};

TEST(Trails, AMovingObjectLaysPointsThatLastTheirLifetime) {
    Tracer t;
    t.T.Lifetime = 0.5f;
    t.T.MinVertexDistance = 0.5f;
    t.Fly(30, 1.f);
    // One metre a frame is over the spacing of 0.5, so each frame lays a point, and at 30 frames a
    // second half a second holds 15.
    EXPECT_NEAR(t.T.PositionCount(), 15, 1) << "half a second of points at a frame each";
    t.Fly(30, 0.1f);
    // The 30 slow frames last one second, long enough for the fast points to expire. In the last
    // half second the object covers 15 * 0.1 = 1.5 m, which at a spacing of 0.5 is three points,
    // with one to spare.
    EXPECT_LE(t.T.PositionCount(), 4) << "moving less than the spacing lays fewer points";
    t.T.Emitting = false;
    // The object keeps moving, so just Emitting holds back new points, while one second is twice
    // the lifetime and clears the old ones.
    t.Fly(30, 1.f);
    EXPECT_EQ(t.T.PositionCount(), 0) << "not emitting, the ribbon runs out";
}

TEST(Trails, ClearingOrSwitchingOffForgetsTheRibbon) {
    Tracer t;
    t.Fly(10, 1.f);
    ASSERT_GT(t.T.PositionCount(), 0);
    t.T.Clear();
    EXPECT_EQ(t.T.PositionCount(), 0);
    t.Fly(10, 1.f);
    t.T.SetEnabled(false);
    EXPECT_EQ(t.T.PositionCount(), 0);
    t.T.SetEnabled(true);
    t.Fly(1, 1.f);
    // More than one point would mean that the ribbon had been joined to where it was before the
    // trail was switched off.
    EXPECT_EQ(t.T.PositionCount(), 1) << "a fresh ribbon starts where it is";
}

// --- animation ---------------------------------------------------------------------------------

// Counts the calls the soldier's clips make.
class Stepper : public Component {
public:
    int Steps = 0, Shots = 0;
    void FootStep() { ++Steps; }
    void Shot() { ++Shots; }
    static void Describe(TypeInfo<Stepper>& t) {
        // The clips call these methods by name, so the strings have to match the names written in
        // the animation data.
        t.Method("FootStep", &Stepper::FootStep);
        t.Method("Shot", &Stepper::Shot);
    }
};
// The comma expression is there for its side effect: it registers the type while the program
// starts, before a test loads the soldier's scene with this component on its body. The value
// itself is not used.
const bool stepperRegistered = (TypeRegistry::Of<Stepper>(), true);

// The scene comes first because the references below are looked up in it as they are initialised,
// and they stay good only as long as this world does.
struct Soldier {
    TestWorld W = TestWorld::Load("tests/scenes/render/Soldier.json", RenderData());
    Animator& A = *W.Find("Body").GetComponent<Animator>();
    Stepper& S = *W.Find("Body").GetComponent<Stepper>();
    Transform& Head = W.Find("Head").GetTransform();
    Transform& Arm = W.Find("Arm").GetTransform();
    Transform& Hand = W.Find("Hand").GetTransform();
};

TEST(Animation, TheFirstStateWhoseConditionsHoldPlaysAndATriggerPlaysItsClipOnce) {
    Soldier s;
    s.W.Frames(1);
    EXPECT_EQ(s.A.CurrentState(), "Rest");
    s.A.SetBool("Walk", true);
    s.W.Frames(1);
    EXPECT_EQ(s.A.CurrentState(), "Walk");
    s.A.SetTrigger("Fire");
    s.W.Frames(1);
    EXPECT_EQ(s.A.CurrentState(), "Fire");
    EXPECT_EQ(s.S.Shots, 1) << "the event at its start";
    // The clip's end falls between the two readings, at about 0.4 and 0.6 s after the trigger, so
    // the first finds it playing and the second finds it over.
    s.W.Seconds(0.4);
    EXPECT_EQ(s.A.CurrentState(), "Fire") << "a triggered clip plays to its end";
    s.W.Seconds(0.2);
    EXPECT_EQ(s.A.CurrentState(), "Walk") << "then the trigger is spent";
    // Still one shot: the event fired once and did not come again while the clip ran on or when
    // the state changed back.
    EXPECT_EQ(s.S.Shots, 1);
    // Walk is still true here, so Reload can win only by being tried before it. Both conditions
    // are undone below, which leaves Rest.
    s.A.SetInteger("Ammo", 0);
    s.W.Frames(1);
    EXPECT_EQ(s.A.CurrentState(), "Reload");
    s.A.SetInteger("Ammo", 5);
    s.A.SetBool("Walk", false);
    s.W.Frames(1);
    EXPECT_EQ(s.A.CurrentState(), "Rest");
}

TEST(Animation, ClipsMoveChildrenAndCallMethodsAtTheirTimes) {
    Soldier s;
    s.A.SetBool("Walk", true);
    s.W.Seconds(0.25);
    EXPECT_NEAR(s.Head.LocalPosition().y, 1.75f, 0.01f) << "halfway to the top of the bob";
    EXPECT_NEAR(s.Hand.LocalEulerAngles().x, 22.5f, 2.f) << "a quarter of the swing";
    s.W.Seconds(1.8);
    // The clip has run 0.25 + 1.8 = 2.05 s and loops each second, so the step at half a second was
    // passed at 0.5 and 1.5.
    EXPECT_EQ(s.S.Steps, 2) << "a step each time round, at half a second";
    s.A.SetFloat("WalkSpeed", 2.f);
    s.W.Seconds(1.0);
    // At double speed one second moves the clip from about 2.05 to 4.05, past the steps at 2.5 and
    // 3.5, so two more are counted.
    EXPECT_EQ(s.S.Steps, 4) << "twice as fast";

    s.A.SetEnabled(false);
    // Copied by value before time runs on, so the later comparison is against the old pose and not
    // the live one.
    const Vector3 held = s.Head.LocalPosition();
    s.W.Seconds(1.0);
    EXPECT_EQ(s.S.Steps, 4) << "a disabled animator calls nothing";
    EXPECT_EQ(s.Head.LocalPosition(), held) << "and holds its pose";
}

TEST(Animation, WrongParametersAreProgrammingErrorsAndBadControllersFailTheLoad) {
    {
        Soldier s;
        s.A.SetFloat("Walk", 1.f);
        // A wrong call does not throw: the setter returns, and the message is then looked for
        // through the world. This differs from bad data, which throws a DataError during the load.
        s.W.ExpectProgrammingError("parameter \"Walk\" is a bool, not a float");
        s.A.SetBool("Run", true);
        s.W.ExpectProgrammingError("has no parameter \"Run\"");
    }
    struct Case {
        const char* Controller;
        const char* Says;
    };
    const Case cases[] = {
        {R"({"States": [{"Name": "A", "Clip": "none"}]})", "no clip \"none\""},
        {R"({"Parameters": {"Walk": false}, "States": [{"When": [{"Float": "Walk", "Above": 1}]}]})", "no Float parameter \"Walk\""},
        {R"({"Parameters": {"Walk": false}, "States": [{"When": [{"Bool": "Walk"}]}]})", "a bool needs \"Is\""},
        {R"({"Clips": {"c": {"Tracks": [{"Position": [[0, 1, 2]]}]}}})", "each key is [time, x, y, z]"},
        {R"({"Clips": {"c": {"Length": 0}}})", "Length must be above zero"},
        {R"({"Stats": []})", "unknown key \"Stats\""},
    };
    const fs::path dir = Scratch("animation_data");
    fs::create_directories(dir / "animations");
    // The scratch folder becomes the data folder, so a controller name in the scene is looked up
    // as a file in its animations folder.
    TestWorld w = TestWorld::Empty({.DataDir = dir.string()});
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a file name of its own, so a controller read for an earlier case cannot
        // stand in for this one, and the message can be checked for the right file.
        const std::string name = "bad" + std::to_string(n++);
        std::ofstream(dir / "animations" / (name + ".json")) << c.Controller;
        std::ofstream(dir / "scene.json") << R"({"objects": [{"name": "Body", "components": {"Animator": {"Controller": ")"
                                          << name << R"("}}}]})";
        try {
            w->LoadSceneNow((dir / "scene.json").string());
            ADD_FAILURE() << c.Controller << " loaded";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(name + ".json"), std::string::npos) << e.what();
        }
    }
}

// --- drawing with OpenGL, off-screen -------------------------------------------------------

TEST_F(Drawing, TheFixtureShowsTheBoxOnTheGroundUnderTheSkyWithThePanelAndItsText) {
    TestWorld w = TestWorld::Load("tests/scenes/render/Field.json");
    // The fixed pixel positions in the drawing tests go with a picture of 320 by 240, whose centre
    // is (160, 120).
    Small();
    w.Frames(2);
    Grab();
    Keep("field.png");
    Camera* cam = Camera::Main();
    ASSERT_TRUE(cam);

    const Rgb box = At(cam->WorldToScreenPoint({0.3f, 1.2f, -1.f}));         // the box's face towards us
    // A ratio between channels holds however brightly the face is lit, where a fixed value would
    // break with each change of light.
    EXPECT_GT(box.R, 2 * box.G) << "red box";
    EXPECT_GT(box.R, 2 * box.B);
    const Rgb ground = At(cam->WorldToScreenPoint({6, 0, -2}));
    EXPECT_GT(ground.G, ground.R) << "green ground";
    EXPECT_GT(ground.G, ground.B);
    const Rgb sky = At(cam->WorldToScreenPoint({20, 20, 200}));
    EXPECT_GT(sky.B, sky.R + 40) << "blue sky";

    UiSystem* ui = w->GetSystem<UiSystem>();
    ASSERT_TRUE(ui);
    const ScreenRect panel = ui->RectOf(w.Find("Panel"));
    // Three pixels in from the corner avoids the panel's blended edge and keeps away from the
    // text.
    const Rgb corner = At(panel.Min + Vector2(3, 3));
    EXPECT_GT(corner.R, 200) << "yellow panel";
    EXPECT_GT(corner.G, 180);
    EXPECT_LT(corner.B, 80);
    // Counting dark pixels proves that text was drawn without tying the test to the shape of the
    // font. Blue is left out of the check because the yellow panel is low in blue already.
    int ink = 0;
    for (float x = panel.Min.x; x < panel.Max.x; x += 1.f)
        for (float y = panel.Min.y; y < panel.Max.y; y += 1.f)
            if (const Rgb c = At({x, y}); c.R < 90 && c.G < 90) ++ink;
    EXPECT_GT(ink, 40) << "dark letters on the panel";
}

TEST_F(Drawing, CamerasDrawByDepthEachIntoItsViewport) {
    TestWorld w = TestWorld::Empty();
    Small();
    Camera& world = AddCamera(w);
    world.ClearMode = 1;
    world.BackgroundColor = {0, 0, 1, 1};
    // Looks straight down, but the world is empty, so all that either camera shows is its
    // background colour.
    Camera& map = AddCamera(w, {0, 50, 0}, {90, 0, 0});
    map.Depth = 1;
    map.ClearMode = 1;
    map.BackgroundColor = {1, 0, 0, 1};
    map.Viewport = {0.5f, 0.f, 0.5f, 1.f};
    w.Frames(1);
    Grab();
    // One pixel in the middle of each half. Were the order reversed, the full-screen camera would
    // clear the right half to blue after the map had been drawn.
    const Rgb left = At({80, 120}), right = At({240, 120});
    EXPECT_GT(left.B, 200);
    EXPECT_LT(left.R, 50);
    EXPECT_GT(right.R, 200) << "the higher camera draws over its half";
    EXPECT_LT(right.B, 50);
}

TEST_F(Drawing, AMaterialsTextureFollowsItsTilingAndOffset) {
    TestWorld w = TestWorld::Empty(RenderData());
    Small();
    Camera& cam = AddCamera(w);
    MeshRenderer& quad = AddBox(w, {0, 0, 1.2f}, "quad");        // fills the view, facing the camera
    quad.Material.Texture.Name = "halves";                        // red on the left, blue on the right
    // There is no light in this world, and shading would shift the colours away from the plain red
    // and blue being checked.
    quad.Material.Unlit = true;
    const auto colourAt = [&](float u) {
        w.Frames(1);
        Grab();
        // The quad is one unit wide and centred, so a fraction u across it lies at x = u - 0.5.
        return At(cam.WorldToScreenPoint({u - 0.5f, 0, 1.2f}));
    };
    struct Case {
        Vector2 Tiling, Offset;
        float U;
        bool Red;
    };
    // The texture is read at u * tiling + offset. With offset 0.5, u = 0.25 reads 0.75 and is
    // blue; with tiling 2, u = 0.125 reads 0.25 and is red, while 0.375 reads 0.75 and is blue.
    const Case cases[] = {
        {{1, 1}, {0, 0}, 0.25f, true},   {{1, 1}, {0, 0}, 0.75f, false},
        {{1, 1}, {0.5f, 0}, 0.25f, false}, {{2, 1}, {0, 0}, 0.125f, true}, {{2, 1}, {0, 0}, 0.375f, false},
    };
    for (const Case& c : cases) {
        quad.Material.Tiling = c.Tiling;
        quad.Material.Offset = c.Offset;
        const Rgb got = colourAt(c.U);
        // The pair of checks demands one clear colour: a blend of the two, or a blank picture,
        // fails whichever of them expects true.
        EXPECT_EQ(got.R > 200 && got.B < 50, c.Red) << "tiling " << c.Tiling.x << ", offset " << c.Offset.x << ", u " << c.U;
        EXPECT_EQ(got.B > 200 && got.R < 50, !c.Red) << "tiling " << c.Tiling.x << ", offset " << c.Offset.x << ", u " << c.U;
    }
}

TEST_F(Drawing, TheSkyTheAmbientTheSunAndTheFogShadeTheScene) {
    TestWorld w = TestWorld::Empty();
    Small();
    AddCamera(w, {0, 1, 0});
    MeshRenderer& box = AddBox(w, {0, 1, 3});
    box.Material.Color = {1, 1, 1, 1};
    auto& settings = *w->CreateObject("Air").AddComponent<RenderSettings>();
    const auto brightness = [](Rgb c) { return c.R + c.G + c.B; };
    w.Frames(1);
    Grab();
    // Taken before the settings change, since the next grab replaces the picture. They show that
    // the blackness below comes from the settings and not from a picture that was never drawn.
    const int dayBox = brightness(At({160, 120})), daySky = brightness(At({10, 230}));
    settings.Sky.SetFloat("_AtmosphereThickness", 0.f);
    settings.AmbientIntensity = 0.f;
    w.Frames(1);
    Grab();
    EXPECT_LT(brightness(At({10, 230})), 10) << "no atmosphere: a black sky";
    EXPECT_LT(brightness(At({160, 120})), 10) << "no ambient and no sun: a dark box";
    EXPECT_GT(daySky, 200);
    EXPECT_GT(dayBox, 200);

    Object& sun = w->CreateObject("Sun");
    // The face the camera sees looks along -z, so light travelling along +z meets it head on.
    sun.GetTransform().SetEulerAngles({0, 0, 0});                // shining along +z, onto the box's face
    sun.AddComponent<Light>();
    w.Frames(1);
    Grab();
    EXPECT_GT(brightness(At({160, 120})), 400) << "the sun lights the box";
    sun.SetActive(false);
    w.Frames(1);
    Grab();
    EXPECT_LT(brightness(At({160, 120})), 10) << "and hidden, no longer";

    settings.Fog = true;
    settings.FogColor = {0, 1, 0, 1};
    settings.FogStart = 0.f;
    // The box's near face is 2.5 m from the camera, beyond the fog's end at 2 m, so none of its
    // own colour is left. The sun is off by now, so the green cannot come from lighting.
    settings.FogEnd = 2.f;
    w.Frames(1);
    Grab();
    const Rgb fogged = At({160, 120});
    EXPECT_GT(fogged.G, 240) << "past the fog's end the box is the fog's colour";
    EXPECT_LT(fogged.R + fogged.B, 20);
}

TEST_F(Drawing, ParticlesATrailAndWorldTextShow) {
    TestWorld w = TestWorld::Empty();
    Small();
    Camera& cam = AddCamera(w);
    cam.ClearMode = 1;
    cam.BackgroundColor = {0, 0, 0, 1};
    Object& smoke = w->CreateObject("Smoke");
    smoke.GetTransform().SetPosition({-2, 0, 8});
    auto& p = *smoke.AddComponent<ParticleSystem>();
    p.PlayOnAwake = false;
    // Without speed the five puffs stay where they were emitted and overlap, which makes the spot
    // bright enough to measure.
    p.StartSpeed = 0.f;
    p.StartSize = 2.f;
    p.Emit(5);
    Object& bullet = w->CreateObject("Bullet");
    bullet.GetTransform().SetPosition({2, -3, 8});
    auto& trail = *bullet.AddComponent<TrailRenderer>();
    trail.StartWidth = trail.EndWidth = 0.5f;
    trail.Lifetime = 10.f;
    trail.StartColor = trail.EndColor = {0, 1, 0, 1};
    Object& label = w->CreateObject("Label");
    label.GetTransform().SetPosition({0, 2.5f, 8});
    auto& text = *label.AddComponent<TextMesh>();
    text.Text = "HHHH";
    text.CharacterSize = 1.5f;
    // One point is laid a frame as the bullet climbs from y = -3 to 2. It passes y = 0 on the
    // fourth, so the pixel read there lies inside the ribbon and not at its end.
    for (int i = 0; i < 6; ++i) {
        bullet.GetTransform().SetPosition({2, -3.f + i, 8});
        w.Frames(1);
    }
    Grab();
    Keep("effects.png");
    int letters = 0;
    const Vector3 middle = cam.WorldToScreenPoint({0, 2.5f, 8});
    for (float x = middle.x - 40; x < middle.x + 40; x += 1.f)
        for (float y = middle.y - 12; y < middle.y + 12; y += 1.f)
            if (const Rgb c = At({x, y}); c.R > 200 && c.G > 200 && c.B > 200) ++letters;
    EXPECT_GT(letters, 100) << "white letters over the puff";
    const Rgb puff = At(cam.WorldToScreenPoint({-2, 0, 8}));
    EXPECT_GT(puff.R + puff.G + puff.B, 300) << "a white puff";
    const Rgb ribbon = At(cam.WorldToScreenPoint({2, 0, 8}));
    EXPECT_GT(ribbon.G, 200) << "a green ribbon";
    EXPECT_LT(ribbon.R, 60);
}

TEST_F(Drawing, TheTerrainBlendsItsLayersAndStandsItsTreesAndGrass) {
    TestWorld w = TestWorld::Empty(RenderData());
    Small();
    Camera& cam = AddCamera(w, {0, 6, -20}, {12, 0, 0});
    Object& sun = w->CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({60, 20, 0});
    sun.AddComponent<Light>();
    // 80 m square around the origin: plain grass on the left half, bare earth on the right.
    auto data = std::make_shared<TerrainData>(TerrainData::Settings{.HeightmapResolution = 65, .Size = {80.f, 10.f, 80.f},
                                                                    .AlphamapResolution = 16, .DetailResolution = 32});
    data->SetLayers({TerrainLayer{}, TerrainLayer{}});
    SplatBlock splat(16, 16, 2);
    // The 16 columns span 80 m, 5 m each, so column 8 begins 40 m in, which is x = 0 once the
    // ground is moved by -40. Each cell gives its full weight to a single layer.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) splat(r, c, c < 8 ? 0 : 1) = 1.f;
    data->SetAlphamaps(splat);
    data->SetTreePrototypes({TreePrototype{TemplateRef{"Tree", ObjectRef(&w->Template("Tree"))}, 1.f}});
    // Tree positions are fractions of the terrain's size: 0.625 * 80 - 40 = 10 and 0.5 * 80 - 40 =
    // 0.
    data->AddTreeInstance({.Position = {0.625f, 0.f, 0.5f}});          // at (10, 0, 0)
    DetailPrototype grass;
    grass.HealthyColor = grass.DryColor = {0.8f, 0.8f, 0.2f, 1.f};
    data->SetDetailPrototypes({grass});
    DetailBlock tufts(32, 32);
    // Each of the 32 cells is 2.5 m wide, so rows 10 and 11 cover z from -15 to -10 and columns 14
    // to 17 cover x from -5 to 5. The pixels are counted around the middle of that patch, (0,
    // -12.5).
    for (int r = 10; r < 12; ++r)
        for (int c = 14; c < 18; ++c) tufts(r, c) = 16;                 // a patch of yellow grass ahead
    data->SetDetailLayer(0, tufts);
    Object& ground = w->CreateObject("Ground");
    ground.GetTransform().SetPosition({-40, 0, -40});
    ground.AddComponent<Terrain>()->SetData(data);
    w.Frames(1);
    Grab();
    Keep("terrain.png");

    const Rgb left = At(cam.WorldToScreenPoint({-15, 0, 10})), right = At(cam.WorldToScreenPoint({18, 0, 10}));
    EXPECT_GT(left.G, left.R) << "grass green on the left";
    EXPECT_GT(right.R, right.G) << "earth brown on the right";
    const Rgb crown = At(cam.WorldToScreenPoint({10, 4.5f, 0}));
    EXPECT_GT(crown.G, 2 * crown.R) << "the tree's dark green crown";
    EXPECT_LT(crown.G, 120);
    int yellow = 0;
    const Vector3 patch = cam.WorldToScreenPoint({0, 0.6f, -12.5f});
    for (float x = patch.x - 15; x < patch.x + 15; x += 1.f)
        for (float y = patch.y - 6; y < patch.y + 6; y += 1.f)
            if (const Rgb c = At({x, y}); c.R > 120 && c.G > 120 && c.B < 80) ++yellow;
    EXPECT_GT(yellow, 30) << "yellow grass blades on the patch";

    // Trees stop at their distance, which the quality level scales.
    ground.GetComponent<Terrain>()->TreeDistance = 40.f;         // the tree stands 22 m away
    // The quality level belongs to the whole process, so it is put back at the end or later tests
    // would run at level 0. The checks in between are non-fatal and cannot skip that.
    const int quality = Application::QualityLevel();
    // At level 4 the distance still reaches the tree. At level 0 it must shrink to under 22.4 m,
    // so to less than 0.56 of the 40 m set above.
    for (const int level : {4, 0}) {
        Application::SetQualityLevel(level);
        w.Frames(1);
        Grab();
        const Rgb seen = At(cam.WorldToScreenPoint({10, 4.5f, 0}));
        EXPECT_EQ(seen.G > 2 * seen.R && seen.G < 120, level == 4) << "quality " << level;
    }
    Application::SetQualityLevel(quality);
}

// The file's first bytes: the PNG signature, then the header's width and height.
bool PngSize(const fs::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    // The signature takes 8 bytes, the header chunk's length and type 4 each, and then come width
    // and height with 4 each: 24 in all, with the width at 16 and the height at 20.
    std::array<unsigned char, 24> head{};
    // A file that is absent or shorter than 24 bytes fails here, and width and height are left as
    // the caller set them.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, head.begin())) return false;
    // PNG stores numbers with the highest byte first. The bytes 0, 0, 5, 0 make 5 * 256 = 1280,
    // whatever the byte order of the machine.
    width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    height = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    return true;
}

TEST_F(Drawing, TheProgramWritesAScreenshotOffScreenAndRefusesABadPath) {
    const char* program = std::getenv("FRONTLINE_BIN");
    // Skipping also leaves the test at once, so the null path never reaches the command line
    // below.
    if (!program) GTEST_SKIP() << "FRONTLINE_BIN is not set (ctest sets it)";
    const fs::path shot = Scratch("proving.png");
    // A picture left over from an earlier run would otherwise pass for a new one. Removing a file
    // that is not there is no error.
    fs::remove(shot);
    // The run keeps the leak check: a leak of the game's fails it.
    const std::string run = std::string("SDL_VIDEODRIVER=offscreen \"") + program +
                            "\" --scene Proving --seconds 0.5 --seed 1";
    EXPECT_EQ(std::system((run + " --screenshot \"" + shot.string() + "\"").c_str()), 0);
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(shot, w, h)) << "no PNG at " << shot;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // The refusals are read from the exit status alone, so the error text these runs are expected
    // to print is thrown away to keep the test log readable.
    EXPECT_NE(std::system((run + " --screenshot /no/such/folder/x.png 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((run + " --screenshot picture.jpg 2>/dev/null").c_str()), 0);
}

} // namespace
