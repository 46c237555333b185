// The tools in the player's hands as he sees them: his eye, the long arms (the automatic weapons and
// launchers among them), the musket's ramrod, the sabre and the revolver each play a state for every
// parameter the game sets on their animators, and the states move the held models and the view,
// never the fire controls' hit colliders nor the objects the launchers fire from.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/ranks.h"
#include "frame/right_stick.h"
#include "infantry/bullet_range.h"
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/ui.h"
#include "player/MusketToolControl.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "player/RevolverToolControl.h"
#include "player/SaberToolControl.h"
#include "support/TestWorld.h"

namespace {

nlohmann::json Controller(const std::string& name) {
    std::ifstream file(TestWorld::SourcePath("data/animations/" + name + ".json"));
    return nlohmann::json::parse(file, nullptr, true, true);
}

// Every parameter back to the controller's default, as the tool is first taken.
void ToDefaults(Animator& animator, const nlohmann::json& controller) {
    for (auto it = controller["Parameters"].begin(); it != controller["Parameters"].end(); ++it) {
        if (it->is_boolean()) animator.SetBool(it.key(), it->get<bool>());
        else animator.SetFloat(it.key(), it->get<float>());
    }
}

// How far a part stands from a pose: centimetres or degrees, whichever is more.
struct Pose {
    Vector3 At;
    Quaternion Turn;
};

Pose PoseOf(Object& part) { return {part.GetTransform().LocalPosition(), part.GetTransform().LocalRotation()}; }

float Away(const Pose& a, const Pose& b) {
    const float cm = glm::length(a.At - b.At) * 100.f;
    const float degrees = glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a.Turn, b.Turn)))));
    return std::max(cm, degrees);
}

// The long arm's fire control and its hit colliders, which no held model's pose may carry along.
const std::vector<const char*> FireControl = {"MusketToolControl", "MusketMeleeAttackCol", "MusketBayonetAttackCol"};

class CollidersStayPut {
public:
    explicit CollidersStayPut(TestWorld& w) {
        for (const char* name : FireControl) at.emplace_back(&w.Find(name), PoseOf(w.Find(name)));
    }
    void Check(const char* after) const {
        for (const auto& [collider, pose] : at) EXPECT_LT(Away(PoseOf(*collider), pose), 1e-3f) << collider->Name << " moved " << after;
    }

private:
    std::vector<std::pair<Object*, Pose>> at;
};

// The pose of a long arm's held part once it has settled in his hands, resting.
Pose SettledPose(TestWorld& w, Object& held) {
    w.Seconds(0.3);
    EXPECT_EQ(MusketToolControl::Instance->MusketAnimator->CurrentState(), "Hold");
    return PoseOf(held);
}

// The tools, each in hand the way a player takes it.
TestWorld MusketInHand() {
    TestWorld w = EnterRange();
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    return w;
}

// The sniper rifle comes with the rank that unlocks its button.
TestWorld SniperRifleInHand() {
    TestWorld w = EnterRange();
    Promote(6);
    TakeFromToolMenu(w, "SniperButton");
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 7);
    return w;
}

// Taken out empty and loaded by the reload button: the ramrod comes out half a second later.
TestWorld RamRodInTheMuzzle() {
    TestWorld w = EnterRange();
    MusketToolControl::Instance->MusketReadyToFire = false;
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    ui::Click(w.Find("MusketReloadButton"));
    w.Seconds(0.6);
    EXPECT_TRUE(w.Find("RamRod").ActiveInHierarchy());
    return w;
}

// The light machine gun comes with the rank that unlocks the automatic weapon's button; the
// Finnish side's starts loaded.
TestWorld LightMachineGunInHand() {
    TestWorld w = EnterRange([](GameManager& gm) { gm.UnionFaction = false; });
    Promote(4);
    TakeFromToolMenu(w, "RepeaterButton");
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 8);
    return w;
}

// On the Finnish side, the automatic weapon still locked, the next weapon after the rifle is the
// machine gun.
TestWorld MachineGunInHand() {
    TestWorld w = EnterRange([](GameManager& gm) { gm.UnionFaction = false; });
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    TakeFromToolMenu(w, "ChangeWeaponButton");
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 10);
    return w;
}

TestWorld LauncherFromToolMenu(const char* button, int tool) {
    TestWorld w = EnterRange();
    TakeFromToolMenu(w, button);
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, tool);
    return w;
}

// The reloadable launcher's button comes with the rockets of the crate he stands at.
TestWorld ReloadableLauncherInHand() {
    TestWorld w = EnterRange();
    const Transform& at = PlayerMotor::Player->GetTransform();
    w.Spawn("PanzerschreckSupply", at.Position() + 1.5f * at.Forward());
    w.Seconds(1.1);
    TakeFromToolMenu(w, "PanzerschreckRPzB54Button");
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 89);
    return w;
}

TestWorld SabreInHand() {
    TestWorld w = EnterRange();
    Promote(2);
    TakeFromToolMenu(w, "OfficerWeaponsButton");
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 3);
    return w;
}

} // namespace

// Each parameter the game sets on a tool's animator, the state it plays and the parts that leave
// the resting pose; a float that paces a clip is checked by the clip's own clock. The long arms share
// one animator on their holder, which moves the held part of each of them.
TEST(ToolAnimations, EveryParameterTheGameSetsOnAToolPlaysItsState) {
    struct Case {
        const char* Parameter;
        std::function<void(Animator&)> Set;
        const char* State;
        bool Walks;                     // the stick held ahead, half way, for the case
        bool Moves;                     // the part leaves the resting pose
        const char* PacedBy;            // the float whose value the clip's clock runs at
    };
    struct Tool {
        const char* Controller;
        std::function<TestWorld()> Take;
        std::function<Animator*()> Of;
        std::vector<const char*> Parts;
        const char* Resting;
        std::vector<Case> Cases;
        std::vector<const char*> Still;     // what the poses never carry along
    };
    const auto set = [](const char* name) { return [name](Animator& a) { a.SetBool(name, true); }; };
    const auto longArm = [] { return MusketToolControl::Instance->MusketAnimator.Get(); };
    const std::vector<Case> longArmCases = {
        {"Aiming", set("Aiming"), "Aim", false, true, ""},
        {"Hipfire", set("Hipfire"), "Hipfire", false, true, ""},
        {"Reload", set("Reload"), "Reload", false, true, ""},
        {"ReloadSpeed", [](Animator& a) { a.SetBool("Reload", true); a.SetFloat("ReloadSpeed", 0.2f); }, "Reload", false, true, "ReloadSpeed"},
        {"Melee", set("Melee"), "Melee", false, true, ""},
        {"Bayonet", set("Bayonet"), "Bayonet", false, true, ""},
        {"Melee", [](Animator& a) { a.SetBool("Melee", true); a.SetBool("Aiming", true); }, "Melee", false, true, ""},
        // Standing, the game paces the sway by his speed.
        {"Speed", [](Animator&) {}, "Hold", false, false, "Speed"}};
    const std::vector<const char*> launchPoints = {"Panzerfaust", "SA7", "SA7IRLockDetect"};
    const Tool tools[] = {
        // No button brings out the repeaters, but their parts are held like the musket's.
        {"PlayerRifle", MusketInHand, longArm, {"MusketHeld", "HenryRepeaterHeld", "SpencerRepeaterHeld"}, "Hold", longArmCases, FireControl},
        {"PlayerRifle", SniperRifleInHand, longArm, {"WhitworthRifleHeld"}, "Hold", longArmCases, FireControl},
        // Nor the submachine guns, held like the light machine gun.
        {"PlayerRifle", LightMachineGunInHand, longArm, {"DP27Held", "SuomiKP31Held", "MP40Held", "PPSh41Held"}, "Hold", longArmCases, FireControl},
        {"PlayerRifle", MachineGunInHand, longArm, {"MG42Held"}, "Hold", longArmCases, FireControl},
        {"PlayerRifle", [] { return LauncherFromToolMenu("PanzerfaustButton", 88); }, longArm, {"PanzerfaustHeld"}, "Hold", longArmCases, launchPoints},
        {"PlayerRifle", ReloadableLauncherInHand, longArm, {"PanzerschreckRPzB54Held"}, "Hold", longArmCases, launchPoints},
        {"PlayerRifle", [] { return LauncherFromToolMenu("SA7Button", 11); }, longArm, {"SA7Held"}, "Hold", longArmCases, launchPoints},
        {"PlayerHead", MusketInHand, [] { return PlayerMotor::Instance->HeadAnimator.Get(); }, {"HeadCamera"}, "Rest",
         {{"Aim", set("Aim"), "Aim", false, true, ""},
          {"Walk", [](Animator&) {}, "Walk", true, true, ""},
          {"WalkSpeed", [](Animator&) {}, "Walk", true, false, "WalkSpeed"}}},
        {"PlayerRevolver", SabreInHand, [] { return RevolverToolControl::Instance->RevolverAnimator.Get(); }, {"RevolverHeld"}, "Hold",
         {{"Aim", set("Aim"), "Aim", false, true, ""},
          // Standing, the game paces the sway by his speed.
          {"WalkSpeed", [](Animator&) {}, "Hold", false, false, "WalkSpeed"}}},
        {"PlayerRamRod", RamRodInTheMuzzle, [] { return MusketToolControl::Instance->RamRodAnimator.Get(); }, {"RamRodStroke"}, "Rest",
         {{"Reload", set("Reload"), "Reload", false, true, ""},
          {"ReloadSpeed", [](Animator& a) { a.SetBool("Reload", true); a.SetFloat("ReloadSpeed", 0.5f); }, "Reload", false, true, "ReloadSpeed"}}},
        {"PlayerSaber", SabreInHand, [] { return SaberToolControl::Instance->SaberAnimator.Get(); }, {"SaberBlade"}, "Hold",
         {{"AttackRaise", set("AttackRaise"), "AttackRaise", false, true, ""},
          {"AttackRaiseAlt", set("AttackRaiseAlt"), "AttackRaiseAlt", false, true, ""},
          {"AttackStrike", set("AttackStrike"), "AttackStrike", false, true, ""},
          {"AttackStrikeAlt", set("AttackStrikeAlt"), "AttackStrikeAlt", false, true, ""},
          {"AttackSpeed", [](Animator& a) { a.SetBool("AttackStrike", true); a.SetFloat("AttackSpeed", 0.5f); }, "AttackStrike", false, true, "AttackSpeed"},
          {"Parry", set("Parry"), "Parry", false, true, ""},
          {"CommandCharge", set("CommandCharge"), "CommandCharge", false, true, ""},
          // The strike comes after the raise it ends.
          {"AttackStrike", [](Animator& a) { a.SetBool("AttackRaise", true); a.SetBool("AttackStrike", true); }, "AttackStrike", false, true, ""}}},
    };

    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.Controller);
        const nlohmann::json controller = Controller(tool.Controller);
        for (auto it = controller["Parameters"].begin(); it != controller["Parameters"].end(); ++it)
            EXPECT_TRUE(std::any_of(tool.Cases.begin(), tool.Cases.end(), [&](const Case& c) { return it.key() == c.Parameter; }))
                << "no case plays \"" << it.key() << "\"";

        TestWorld w = tool.Take();
        Animator* animator = tool.Of();
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->Controller.Name, tool.Controller);
        std::vector<Object*> parts;
        for (const char* name : tool.Parts) parts.push_back(&w.Find(name));
        std::vector<std::pair<Object*, Pose>> still;
        for (const char* name : tool.Still) still.emplace_back(&w.Find(name), PoseOf(w.Find(name)));
        for (const Case& c : tool.Cases) {
            SCOPED_TRACE(c.Parameter);
            ToDefaults(*animator, controller);
            w.Seconds(0.2);
            EXPECT_EQ(animator->CurrentState(), tool.Resting);
            std::vector<Pose> rest;
            for (Object* part : parts) rest.push_back(PoseOf(*part));
            const Vector2 stick = ui::Center(w.Find("LeftStick"));
            if (c.Walks) {
                w.FingerDown(1, stick);
                w.FingerMove(1, stick + Vector2(0.f, 40.f));
            }
            c.Set(*animator);
            std::vector<float> moved(parts.size(), 0.f);
            float last = animator->StateTime();
            for (int step = 0; step < 8; ++step) {
                w.Seconds(0.1);
                EXPECT_EQ(animator->CurrentState(), c.State);
                for (std::size_t p = 0; p < parts.size(); ++p) moved[p] = std::max(moved[p], Away(PoseOf(*parts[p]), rest[p]));
                for (const auto& [object, pose] : still) EXPECT_LT(Away(PoseOf(*object), pose), 1e-3f) << object->Name << " moved";
                // The clip's clock against the pacing float, on steps that neither wrap a loop nor end a clip.
                const float now = animator->StateTime(), advanced = now - last;
                if (*c.PacedBy && step > 0 && step < 3 && advanced > 0.f) {
                    EXPECT_NEAR(advanced / 0.1f, animator->GetFloat(c.PacedBy), 0.05f * animator->GetFloat(c.PacedBy));
                }
                last = now;
            }
            if (c.Walks) w.FingerUp(1, stick + Vector2(0.f, 40.f));
            if (*c.PacedBy) {
                EXPECT_NE(animator->GetFloat(c.PacedBy), 1.f) << "paced at the default, the case shows nothing";
            }
            if (c.Moves) {
                for (std::size_t p = 0; p < parts.size(); ++p) {
                    EXPECT_GT(moved[p], 2.f) << tool.Parts[p] << " keeps the resting pose";
                }
            }
        }
    }
}

// The player takes the musket, raises it with the fire button, fires, loads it through the muzzle
// (taken back empty after the sniper rifle took the bolt's load) and strikes with the butt: the musket's model comes to the eye, lowers for the loading with the
// ramrod working in the muzzle, and swings the butt, while the hit colliders keep their places.
TEST(ToolAnimations, TheButtonsMoveTheHeldMusketAndNotItsHitColliders) {
    TestWorld w = MusketInHand();
    Animator& musket = *MusketToolControl::Instance->MusketAnimator;
    Object& held = w.Find("MusketHeld");
    const CollidersStayPut colliders(w);
    const Pose holding = SettledPose(w, held);

    Object& fire = w.Find("MusketFireButton");
    ui::Press(fire);
    w.Seconds(0.4);
    EXPECT_EQ(musket.CurrentState(), "Aim");
    EXPECT_GT(held.GetTransform().LocalPosition().y - holding.At.y, 0.1f) << "not raised to the eye";
    EXPECT_EQ(PlayerMotor::Instance->HeadAnimator->CurrentState(), "Aim") << "the eye does not lean to the sights";
    colliders.Check("aiming");
    ui::Release(fire);
    w.Seconds(0.2);
    EXPECT_EQ(musket.CurrentState(), "Hold");

    // The sniper rifle, taken while the bolt works, takes the load; the musket, taken back empty,
    // offers the muzzle reload.
    Promote(6);
    TakeFromToolMenu(w, "SniperButton");
    w.Seconds(1.2);
    TakeFromToolMenu(w, "SniperButton");
    TakeFromToolMenu(w, "MusketRifleMenuButton");
    ASSERT_TRUE(w.Find("MusketReloadButton").ActiveInHierarchy());
    w.Seconds(0.2);
    EXPECT_EQ(musket.CurrentState(), "Hold");
    ui::Click(w.Find("MusketReloadButton"));
    w.Seconds(0.4);
    EXPECT_EQ(musket.CurrentState(), "Reload");
    EXPECT_GT(Away(PoseOf(held), holding), 40.f) << "not lowered and tilted for the loading";
    colliders.Check("loading");
    w.Seconds(0.3);
    Animator& ramrod = *MusketToolControl::Instance->RamRodAnimator;
    Object& stroke = w.Find("RamRodStroke");
    EXPECT_EQ(ramrod.CurrentState(), "Reload");
    float rammed = 0.f;
    const Pose out = PoseOf(stroke);
    for (int i = 0; i < 30; ++i) {
        w.Seconds(0.1);
        rammed = std::max(rammed, Away(PoseOf(stroke), out));
    }
    EXPECT_GT(rammed, 30.f) << "the ramrod never went down the barrel";

    for (int i = 0; i < 100 && !w.Find("MusketFireButton").ActiveInHierarchy(); ++i) w.Seconds(0.1);
    ui::Click(w.Find("MusketMeleeButton"));
    float swung = 0.f;
    for (int i = 0; i < 5; ++i) {
        w.Seconds(0.1);
        EXPECT_EQ(musket.CurrentState(), "Melee");
        swung = std::max(swung, Away(PoseOf(held), holding));
        colliders.Check("striking");
    }
    EXPECT_GT(swung, 30.f) << "the butt never swung";
}

// The player takes the sniper rifle from the tool menu and raises it with the fire button: its own
// scoped model comes to the eye as the scope's view comes up, drops back on the shot, and the bolt
// loads it for the next; the hit colliders keep their places throughout.
TEST(ToolAnimations, TheFireButtonRaisesTheSniperRifleAndNotItsHitColliders) {
    TestWorld w = SniperRifleInHand();
    Animator& rifle = *MusketToolControl::Instance->MusketAnimator;
    Object& held = w.Find("WhitworthRifleHeld");
    EXPECT_TRUE(w.Find("WhitworthRifleScope").ActiveInHierarchy()) << "the sniper rifle is not in his hands";
    EXPECT_FALSE(w.Find("MusketMesh").ActiveInHierarchy()) << "the musket came out with it";
    const CollidersStayPut colliders(w);
    const Pose holding = SettledPose(w, held);

    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        Object& fire = w.Find("MusketFireButton");
        ASSERT_TRUE(fire.ActiveInHierarchy()) << "not loaded for the shot";
        ui::Press(fire);
        w.Seconds(0.5);
        EXPECT_EQ(rifle.CurrentState(), "Aim");
        EXPECT_GT(held.GetTransform().LocalPosition().y - holding.At.y, 0.1f) << "not raised to the eye";
        EXPECT_TRUE(w.Find("ScopeTexMalcolm").ActiveInHierarchy()) << "no view through the scope";
        colliders.Check("aiming");
        ui::Release(fire);
        w.Seconds(0.2);
        EXPECT_EQ(rifle.CurrentState(), "Hold");
        EXPECT_LT(Away(PoseOf(held), holding), 5.f) << "not lowered after the shot";
        colliders.Check("firing");
        w.Seconds(1.3);
    }
}

// The sabre's strike button: the press raises the blade, the release cuts, the parry button lays it
// across; the blade's hit collider stays where it is.
TEST(ToolAnimations, TheSabreButtonsSwingTheBladeAndNotItsHitCollider) {
    TestWorld w = SabreInHand();
    Animator& sabre = *SaberToolControl::Instance->SaberAnimator;
    Object& blade = w.Find("SaberBlade");
    Object& collider = w.Find("SaberDmgCol");
    const Pose colliderAt = PoseOf(collider);
    w.Seconds(0.3);
    EXPECT_EQ(sabre.CurrentState(), "Hold");
    const Pose holding = PoseOf(blade);

    Object& strike = w.Find("SaberStrikeButton");
    ui::Press(strike);
    w.Seconds(0.3);
    const std::string raised = sabre.CurrentState();
    EXPECT_TRUE(raised == "AttackRaise" || raised == "AttackRaiseAlt") << raised;
    EXPECT_GT(Away(PoseOf(blade), holding), 30.f);
    ui::Release(strike);
    w.Seconds(0.1);
    EXPECT_EQ(sabre.CurrentState(), raised == "AttackRaise" ? "AttackStrike" : "AttackStrikeAlt");
    EXPECT_LT(Away(PoseOf(collider), colliderAt), 1e-3f);
    w.Seconds(1);
    EXPECT_EQ(sabre.CurrentState(), "Hold");

    Object& parry = w.Find("SaberParryButton");
    ui::Press(parry);
    w.Seconds(0.3);
    EXPECT_EQ(sabre.CurrentState(), "Parry");
    EXPECT_GT(Away(PoseOf(blade), holding), 30.f);
    ui::Release(parry);
    w.Seconds(0.1);
    EXPECT_EQ(sabre.CurrentState(), "Hold");
    EXPECT_LT(Away(PoseOf(collider), colliderAt), 1e-3f);
}

// The Finnish light machine gun, taken from the tool menu: held fire on the right stick drops it to
// the hip while its bullets leave, the release brings it back, and its panel's aim button raises it
// to the eye and lowers it again; the fire control stays where it is.
TEST(ToolAnimations, TheLightMachineGunsFireAndAimMoveItsHeldModel) {
    TestWorld w = LightMachineGunInHand();
    EXPECT_TRUE(w.Find("DP27Mesh").ActiveInHierarchy()) << "the light machine gun is not in his hands";
    Animator& holder = *MusketToolControl::Instance->MusketAnimator;
    Object& held = w.Find("DP27Held");
    const CollidersStayPut colliders(w);
    const Pose holding = SettledPose(w, held);

    const int full = MusketToolControl::Instance->AmmoInMagazineMG;
    RightStickFireDown(w);
    w.Seconds(0.5);
    EXPECT_EQ(holder.CurrentState(), "Hipfire");
    EXPECT_GT(Away(PoseOf(held), holding), 5.f) << "not dropped to the hip";
    EXPECT_LT(MusketToolControl::Instance->AmmoInMagazineMG, full) << "no bullet left the hip";
    colliders.Check("firing from the hip");
    RightStickFireUp(w);
    w.Seconds(0.3);
    EXPECT_EQ(holder.CurrentState(), "Hold");

    ui::Click(w.Find("AimMGButton"));
    w.Seconds(0.4);
    EXPECT_EQ(holder.CurrentState(), "Aim");
    EXPECT_GT(held.GetTransform().LocalPosition().y - holding.At.y, 0.1f) << "not raised to the eye";
    colliders.Check("aiming");
    ui::Click(w.Find("AimMGButton"));
    w.Seconds(0.4);
    EXPECT_EQ(holder.CurrentState(), "Hold");
    EXPECT_LT(Away(PoseOf(held), holding), 5.f) << "not lowered again";
}
