// The models the game draws: made by tools/make_models.py (and the files in data/ are what it makes),
// people and beasts jointed of generated parts at their real size, and the animations their
// animators play for every parameter the game sets on them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "frame/nation_layer.h"
#include "frame/squad_near.h"
#include "government/HumanMotor.h"
#include "infantry/SoldierMotor.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "support/offscreen.h"
#include "vehicles/HorseManager.h"
#include "vehicles/horse_mounted.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).generic_string()] = Bytes(entry.path());
    return files;
}

bool IsPrimitive(const std::string& mesh) {
    static const std::set<std::string> primitives{"box", "sphere", "capsule", "cylinder", "plane", "quad"};
    return primitives.count(mesh) > 0;
}

// Every renderer of an object and its children, switched on or not.
std::vector<MeshRenderer*> RenderersUnder(Object& root) {
    std::vector<MeshRenderer*> found;
    std::vector<Object*> open{&root};
    while (!open.empty()) {
        Object* o = open.back();
        open.pop_back();
        if (MeshRenderer* r = o->GetComponent<MeshRenderer>()) found.push_back(r);
        for (Object* child : o->GetTransform().Children()) open.push_back(child);
    }
    return found;
}

Object* ChildNamed(Object& root, const std::string& name) {
    for (Object* child : root.GetTransform().Children())
        if (child->Name == name) return child;
    return nullptr;
}

// The parts an animation turns, by their paths under the figure.
const char* const JointPaths[] = {"Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL", "Hips/Torso/ArmL/ForearmL",
                                  "Hips/Torso/ArmL/ForearmL/HandL", "Hips/Torso/ArmR", "Hips/Torso/ArmR/ForearmR",
                                  "Hips/Torso/ArmR/ForearmR/HandR", "Hips/LegL", "Hips/LegL/ShinL", "Hips/LegL/ShinL/FootL",
                                  "Hips/LegR", "Hips/LegR/ShinR", "Hips/LegR/ShinR/FootR"};

Object* AtPath(Object& root, const std::string& path) {
    Object* at = &root;
    std::stringstream parts(path);
    for (std::string name; at && std::getline(parts, name, '/');) at = ChildNamed(*at, name);
    return at;
}

// The local turns of every joint, to tell one pose from another.
std::vector<Quaternion> Pose(Object& figure) {
    std::vector<Quaternion> pose;
    for (const char* path : JointPaths) {
        Object* part = AtPath(figure, path);
        pose.push_back(part ? part->GetTransform().LocalRotation() : Quaternion(1.f, 0.f, 0.f, 0.f));
    }
    return pose;
}

// The largest turn, in degrees, between two poses' joints among those whose paths hold the word.
float Moved(const std::vector<Quaternion>& a, const std::vector<Quaternion>& b, const std::string& word = "") {
    float most = 0.f;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::string(JointPaths[i]).find(word) != std::string::npos)
            most = std::max(most, glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a[i], b[i]))))));
    return most;
}

} // namespace

TEST(Models, TheCommittedFilesAreWhatTheGeneratorMakesEveryTime) {
    const fs::path scratch = fs::temp_directory_path() / ("frontline_models_" + std::to_string(getpid()));
    fs::remove_all(scratch);
    std::map<std::string, std::string> runs[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path out = scratch / std::to_string(run);
        const std::string command = "python3 \"" + TestWorld::SourcePath("tools/make_models.py") + "\" --out \"" + out.string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        runs[run] = FilesUnder(out);
    }
    fs::remove_all(scratch);
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]) << "two runs made different bytes";
    const fs::path data = TestWorld::SourcePath("data");
    for (const auto& [path, bytes] : runs[0])
        EXPECT_TRUE(Bytes(data / path) == bytes) << "data/" << path << " is not what tools/make_models.py makes: run it";
    // Every mesh file is the generator's, so none goes stale when a part is renamed.
    for (const auto& [path, bytes] : FilesUnder(data / "meshes"))
        EXPECT_TRUE(runs[0].count("meshes/" + path)) << "data/meshes/" << path << " is made by nothing";
}

TEST(Models, PeopleAndBeastsAreJointedFiguresOfGeneratedPartsAtTheirSize) {
    // Whatever a template's root moves as a person is a jointed figure.
    const fs::path templates = TestWorld::SourcePath("data/templates");
    int people = 0;
    for (const auto& entry : fs::directory_iterator(templates)) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        auto w = TestWorld::Empty();
        Object& root = w->Template(name);
        // The soldier template of no side yet is completed by a side's, which gives the figure.
        const SoldierMotor* soldier = root.GetComponent<SoldierMotor>();
        const bool person = (soldier && soldier->SoldierMesh) || root.GetComponent<HumanMotor>();
        if (!person) continue;
        ++people;

        // The jointed figure: every joint an animation turns, standing 1.8 m from the feet.
        Object* figure = nullptr;
        for (Object* child : root.GetTransform().Children())
            if (AtPath(*child, "Hips/Torso/Head")) figure = child;
        ASSERT_TRUE(figure) << "no jointed figure under the root";
        for (const char* path : JointPaths) EXPECT_TRUE(AtPath(*figure, path)) << "no " << path;
        Bounds all{Vector3(1e9f), Vector3(-1e9f)};
        for (MeshRenderer* r : RenderersUnder(*figure)) {
            const Bounds b = r->WorldBounds();
            all.Min = glm::min(all.Min, b.Min);
            all.Max = glm::max(all.Max, b.Max);
        }
        const float feet = root.GetTransform().Position().y;
        EXPECT_NEAR(all.Min.y - feet, 0.f, 0.03f) << "feet on the origin";
        EXPECT_NEAR(all.Max.y - feet, 1.8f, 0.06f) << "a man's height";
    }
    EXPECT_GT(people, 0);

    // The beasts, by their templates: four legs that the gaits swing.
    for (const char* name : {"HorseT1", "Reindeer", "ReindeerTransport", "CamelTraffic", "Donkey", "Goat", "Camel", "WildAnimal"}) {
        SCOPED_TRACE(name);
        auto w = TestWorld::Empty();
        Object& root = w->Template(name);
        // The legs hang from the figure wherever it sits (a reindeer's body lies under its switch).
        int legs = 0;
        std::function<void(Object&)> walk = [&](Object& at) {
            for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) legs += ChildNamed(at, leg) ? 1 : 0;
            for (Object* child : at.GetTransform().Children()) walk(*child);
        };
        walk(root);
        EXPECT_EQ(legs, 4);
    }
}

// Each parameter the game sets on a person's animator and the state it plays; the rest is at rest.
TEST(Models, EveryParameterTheGameSetsOnAPersonPlaysItsState) {
    struct Case {
        const char* Parameter;
        std::function<void(Animator&)> Set;
        const char* State;
        const char* Moves;              // the joints that leave the resting pose
    };
    const Case cases[] = {
        {"Aim", [](Animator& a) { a.SetBool("Aim", true); }, "Aim", "ArmR"},
        {"AimCrouching", [](Animator& a) { a.SetBool("AimCrouching", true); }, "AimCrouching", "LegL"},
        {"BayonetCharge", [](Animator& a) { a.SetBool("BayonetCharge", true); a.SetFloat("WalkSpeed", 3.f); }, "BayonetCharge", "LegR"},
        {"AxeSwing", [](Animator& a) { a.SetBool("AxeSwing", true); }, "AxeSwing", "ArmL"},
        {"Cheer", [](Animator& a) { a.SetBool("Cheer", true); }, "Cheer", "ArmR"},
        {"WalkSpeed", [](Animator& a) { a.SetFloat("WalkSpeed", 0.75f); }, "Walk", "LegL"},
        {"WalkSpeed", [](Animator& a) { a.SetFloat("WalkSpeed", 2.f); }, "Run", "ShinR"},
        {"MusketLoaded", [](Animator& a) { a.SetBool("MusketLoaded", false); }, "Reload", "ArmR"},
        {"Saber", [](Animator& a) { a.SetBool("Saber", true); }, "Saber", "ArmR"},
        {"ArtilleristAttack", [](Animator& a) { a.SetBool("ArtilleristAttack", true); }, "ArtilleristAttack", "ArmL"},
        {"", [](Animator&) {}, "Rest", ""},
    };

    // The table covers every parameter of the controller.
    std::ifstream file(TestWorld::SourcePath("data/animations/Human.json"));
    const nlohmann::json controller = nlohmann::json::parse(file, nullptr, true, true);
    for (auto it = controller["Parameters"].begin(); it != controller["Parameters"].end(); ++it)
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return it.key() == c.Parameter; }))
            << "no case plays \"" << it.key() << "\"";

    std::vector<Quaternion> rest;
    {
        TestWorld w = TestWorld::Load("tests/scenes/models/figure.json");
        w.Seconds(0.3);
        rest = Pose(w.Find("Figure"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.State);
        TestWorld w = TestWorld::Load("tests/scenes/models/figure.json");
        Animator& animator = *w.Find("Body").GetComponent<Animator>();
        w.Frames(1);
        c.Set(animator);
        // Over a second, the most each joint left the resting pose.
        float moved = 0.f, any = 0.f;
        for (int step = 0; step < 10; ++step) {
            w.Seconds(0.1);
            EXPECT_EQ(animator.CurrentState(), c.State);
            const std::vector<Quaternion> now = Pose(w.Find("Figure"));
            if (*c.Moves) moved = std::max(moved, Moved(now, rest, c.Moves));
            any = std::max(any, Moved(now, rest));
        }
        if (*c.Moves) {
            EXPECT_GT(moved, 10.f) << c.Moves << " keeps the resting pose";
        } else {
            EXPECT_LT(any, 0.01f);
        }
    }
}

// A man follows the player, who walks off by the left stick: the man walks after him, his legs
// swinging, and stops once he has caught up. Shot, he falls and lies.
TEST(Models, AFollowerWalksAfterThePlayerAndLiesWhereHeFalls) {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    Object& man = ManWalksUp(w, {3.f, 0.f, -2.f});
    ui::Click(w.Find("FollowButton"));
    w.Frames(2);
    ASSERT_FALSE(SoldierManager::Instance->SoldiersFollowing.empty());
    Animator& animator = *man.GetComponent<Animator>();
    Object& figure = *man.GetComponent<SoldierMotor>()->SoldierMesh.Get();
    const std::vector<Quaternion> standing = Pose(figure);

    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    std::set<std::string> states;
    float legs = 0.f;
    for (int i = 0; i < 20; ++i) {
        w.HoldStick(stick, {0.f, 100.f}, 0.25);
        states.insert(animator.CurrentState());
        legs = std::max(legs, Moved(Pose(figure), standing, "Leg"));
    }
    EXPECT_TRUE(states.count("Walk") || states.count("Run")) << "he never walked after the player";
    EXPECT_GT(legs, 15.f) << "his legs never swung";

    w.Seconds(8);
    EXPECT_NE(animator.CurrentState(), "Walk") << "caught up, he stops";
    EXPECT_NE(animator.CurrentState(), "Run");

    const float feet = man.GetTransform().Position().y;
    man.GetComponent<SoldierMotor>()->SoldierDeath();
    w.Seconds(5);
    Object* head = AtPath(figure, "Hips/Torso/Head");
    ASSERT_TRUE(head);
    EXPECT_LT(head->GetTransform().Position().y - feet, 0.8f) << "the dead man still stands";
}

// The horse's legs by its pace: standing, it rests; ridden ahead at full stick it gallops, its legs
// reaching; let go, it slows out of the gallop.
TEST(Models, TheHorseGallopsUnderTheRidersStickAndRestsStanding) {
    TestWorld w = Mounted();
    Object& horse = *HorseManager::Instance->Horse;
    Animator& animator = *horse.GetComponent<Animator>();
    Object& model = *ChildNamed(horse, "HorseModel");     // his own horse's, of the horses about
    auto legs = [&] {
        std::vector<Quaternion> turns;
        for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) turns.push_back(ChildNamed(model, leg)->GetTransform().LocalRotation());
        return turns;
    };
    w.Seconds(1);
    EXPECT_EQ(animator.CurrentState(), "Rest");
    const std::vector<Quaternion> standing = legs();

    // The stick stays held while the legs are watched: each lift of the finger lets the horse
    // slow, and a string of short holds would drop it out of the gallop it is watched in.
    const Vector2 stick = ui::Center(w.Find("LeftStick")), pushed = stick + Vector2(0.f, 200.f);
    w.FingerDown(1, stick);
    w.Frames(1);
    w.FingerMove(1, pushed);
    w.Seconds(3.0);
    EXPECT_EQ(animator.CurrentState(), "Gallop");
    // Watched over a whole stride, whatever phase the gallop is in when the watch begins.
    float reach = 0.f;
    for (int i = 0; i < 30; ++i) {
        w.Seconds(0.05);
        const std::vector<Quaternion> now = legs();
        for (std::size_t k = 0; k < now.size(); ++k)
            reach = std::max(reach, glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(now[k], standing[k]))))));
    }
    EXPECT_EQ(animator.CurrentState(), "Gallop");
    w.FingerUp(1, pushed);
    EXPECT_GT(reach, 30.f) << "the legs never reached out";
    w.Seconds(5);
    EXPECT_NE(animator.CurrentState(), "Gallop");
}

// Every template's renderers draw generated models, the parts the game turns, shows or hides (a
// turret, a barrel, a wheel, a propeller, a rudder, a crown) among them; only marks and effects
// keep a plain shape: the order and map markers, the tracers and balls in flight, a jet's flame.
TEST(Models, EveryTemplateDrawsGeneratedModelsBarMarksAndEffects) {
    const auto plainByRight = [](const std::string& object) {
        for (const char* mark : {"OrderMarker", "MapOrderMarker", "MapIconFlag", "Icon", "BulletMesh", "ShellMesh", "BallMesh",
                                 "ExhaustFlameMesh"})
            if (object.find(mark) != std::string::npos) return true;
        return false;
    };
    for (const auto& entry : fs::directory_iterator(TestWorld::SourcePath("data/templates"))) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        auto w = TestWorld::Empty();
        Object& root = w->Template(name);
        for (MeshRenderer* r : RenderersUnder(root))
            if (!plainByRight(r->GetObject().Name)) {
                EXPECT_FALSE(IsPrimitive(r->Mesh.Name)) << r->GetObject().Name << " is drawn as a plain " << r->Mesh.Name;
            }
    }
}

TEST(Models, TheDesertRoundTheCapitalGrowsPalmsAndScrubOfTheirOwnModels) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1.0);
    const Vector3 start = w.Find("Player").GetTransform().Position();
    const struct {
        const char* Tree;
        std::set<std::string> Meshes;
    } cases[] = {{"Palm1", {"palm_trunk", "palm_fronds"}}, {"Scrub1", {"scrub"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tree);
        Object& tree = w.Find(c.Tree);
        std::set<std::string> drawn;
        for (MeshRenderer* r : RenderersUnder(tree)) drawn.insert(r->Mesh.Name);
        EXPECT_EQ(drawn, c.Meshes);
        EXPECT_NEAR(tree.GetTransform().Position().y, start.y, 1.0f) << "the tree does not stand on the sand";
    }
    // A new game starts at the capital's hospital: the palm grove stands in sight of it.
    float nearest = 1e9f;
    for (int i = 1; Object* palm = w.TryFind("Palm" + std::to_string(i)); ++i)
        nearest = std::min(nearest, glm::length(palm->GetTransform().Position() - start));
    EXPECT_LT(nearest, 100.f);
}

TEST(Models, TheGameStateOffersSnowLadenPinesForWinterAndGreenOnesOtherwise) {
    TestWorld w = TestWorld::Empty();
    w->LoadSceneNow("Boot", LoadMode::Single, true);
    const GameManager& gm = *GameManager::Instance;
    const struct {
        const TemplateRef& Tree;
        bool Snow;
    } cases[] = {{gm.PineTreeSnow, true}, {gm.PineTreeTallSnow, true}, {gm.PineTreeGreen, false}, {gm.PineTreeTallGreen, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tree.Name);
        ASSERT_FALSE(c.Tree.Name.empty());
        std::set<std::string> drawn;
        for (MeshRenderer* r : RenderersUnder(w->Template(c.Tree.Name))) drawn.insert(r->Mesh.Name);
        EXPECT_TRUE(drawn.count("pine_crown"));
        EXPECT_EQ(drawn.count("pine_snow") > 0, c.Snow);
    }
}

// The ground a player walks at the harbours is drawn by models that fill the boxes he walks on: the
// same width and length, the same underside, the top no lower (bollards may stand above it).
TEST(Models, ThePierQuayAndRampsAreDrawnByGeneratedModelsThatFillTheirGround) {
    const struct {
        const char* Scene;
        const char* Ground;
        const char* Model;
        const char* Mesh;
    } cases[] = {{"GameMainNew", "HarbourPier", "HarbourPierModel", "pier_deck"},
                 {"GameMainNew", "HarbourPierPiles", "HarbourPierPilesModel", "pier_piles"},
                 {"GameMainNew", "HarbourRampTop", "HarbourRampTopModel", "concrete_slab"},
                 {"Harbour", "Quay", "QuayModel", "quay"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Model);
        TestWorld w = TestWorld::Empty();
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w->LoadSceneNow(c.Scene);
        Object& ground = w.Find(c.Ground);
        MeshRenderer* model = w.Find(c.Model).GetComponent<MeshRenderer>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Mesh.Name, c.Mesh);
        const Vector3 size = ground.GetComponent<BoxCollider>()->Size, at = ground.GetTransform().Position();
        const Bounds drawn = model->WorldBounds();
        EXPECT_NEAR(drawn.Size().x, size.x, 0.05f);
        EXPECT_NEAR(drawn.Size().z, size.z, 0.05f);
        EXPECT_NEAR(drawn.Min.y, at.y - size.y / 2, 0.05f);
        EXPECT_GE(drawn.Max.y, at.y + size.y / 2 - 0.05f);
        EXPECT_LE(drawn.Max.y, at.y + size.y / 2 + 0.7f);
    }
}

// --- pictures ------------------------------------------------------------------------------------

namespace {

class ModelPictures : public Drawing {
protected:
    // Small once more for the next world: the last size is put back before the next is set.
    void SmallAgain() {
        screen.reset();
        Small();
    }

    // Two pictures of a fixture the same time on, the second with the change made after its first
    // frame; for each box of world points, how many pixels of the screen rectangle about it differ
    // by more than a shade, as the fixture's camera sees it.
    std::vector<int> Changed(const char* fixture, const std::function<void(TestWorld&)>& change, double seconds,
                             const std::vector<std::pair<Vector3, Vector3>>& boxes, const std::string& keep) {
        std::vector<uint8_t> before;
        std::vector<int> counts;
        for (int changed = 0; changed < 2; ++changed) {
            TestWorld w = TestWorld::Load(fixture);
            SmallAgain();
            w.Frames(1);
            if (changed) change(w);
            w.Seconds(seconds);
            Grab();
            Keep((keep + (changed ? "_changed.png" : ".png")).c_str());
            if (!changed) {
                before = pixels;
                continue;
            }
            for (const auto& [lo, hi] : boxes) counts.push_back(Differing(before, *Camera::Main(), lo, hi));
        }
        return counts;
    }

private:
    int Differing(const std::vector<uint8_t>& before, const Camera& camera, Vector3 lo, Vector3 hi) const {
        Vector2 from(1e9f), to(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
            const Vector3 at = camera.WorldToScreenPoint(p);
            from = glm::min(from, Vector2(at));
            to = glm::max(to, Vector2(at));
        }
        int count = 0;
        for (int y = std::max(0, static_cast<int>(from.y)); y < std::min(height, static_cast<int>(to.y)); ++y)
            for (int x = std::max(0, static_cast<int>(from.x)); x < std::min(width, static_cast<int>(to.x)); ++x) {
                const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
                for (int c = 0; c < 3; ++c)
                    if (std::abs(before[at + c] - pixels[at + c]) > 24) {
                        ++count;
                        break;
                    }
            }
        return count;
    }
};

} // namespace

TEST_F(ModelPictures, ASoldierWalkingDiffersFromOneAtRestWhereHisLegsAre) {
    // A quarter into the stride, the legs are far apart.
    const std::vector<int> changed = Changed(
        "tests/scenes/models/figure_shot.json",
        [](TestWorld& w) { w.Find("Body").GetComponent<Animator>()->SetFloat("WalkSpeed", 0.75f); }, 0.3,
        {{{-0.35f, 0.f, -0.3f}, {0.35f, 0.85f, 0.3f}}, {{-0.15f, 1.55f, -0.1f}, {0.15f, 1.8f, 0.1f}}}, "soldier");
    ASSERT_EQ(changed.size(), 2u);
    const int legs = changed[0], head = changed[1];
    EXPECT_GT(legs, 60) << "the legs look the same walking";
    EXPECT_LT(head * 4, legs) << "the picture changed as much away from the legs";
}

TEST_F(ModelPictures, ATankWhoseTurretTurnedDiffersWhereTheTurretIs) {
    const std::vector<int> changed = Changed(
        "tests/scenes/models/tank_shot.json",
        [](TestWorld& w) { w.Find("Turret").GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f}); }, 0.05,
        {{{-1.2f, 1.3f, -1.2f}, {1.2f, 1.9f, 1.2f}}, {{-1.2f, -0.3f, -2.3f}, {-0.6f, 0.3f, -1.0f}}}, "tank");
    ASSERT_EQ(changed.size(), 2u);
    const int turret = changed[0], tracks = changed[1];
    EXPECT_GT(turret, 100) << "the turret looks the same turned";
    EXPECT_LT(tracks * 10, turret) << "the picture changed as much at the tracks";
}

// A crowd costs draws per model, not per man: fifty soldiers of one side draw in as many calls as
// one, each part's mesh drawn once for all of them.
TEST_F(ModelPictures, ACrowdOfOneFigureDrawsInTheCallsOfOne) {
    int draws[2] = {0, 0}, parts[2] = {0, 0};
    for (int crowd = 0; crowd < 2; ++crowd) {
        TestWorld w = TestWorld::Load("tests/scenes/models/figure_shot.json");
        SmallAgain();
        Object& first = w.Find("Body");
        if (crowd)
            for (int i = 1; i < 50; ++i)
                w->Instantiate(first, {0.3f * static_cast<float>(i % 7) - 1.2f, 0.f, -1.f - 0.6f * static_cast<float>(i / 7)},
                               Quaternion(1.f, 0.f, 0.f, 0.f));
        w.Frames(2);
        draws[crowd] = Gpu::Get().Renderer->LastFrame().DrawCalls;
        parts[crowd] = Gpu::Get().Renderer->LastFrame().Instances;
    }
    EXPECT_EQ(draws[1], draws[0]);
    EXPECT_GT(parts[1], 40 * parts[0]) << "the crowd's parts were not drawn";
}
