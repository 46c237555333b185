// The legacy builder's items, paid from the army stocks, and its barbed-wire fence line.
#include <algorithm>
#include <cmath>
#include <string>

#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarControl.h"
#include "camp/BuildManager.h"
#include "camp/BuildPlacement.h"
#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "front/WarManager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "squad/SoldierManager.h"
#include "vehicles/TankMotor.h"

namespace {

// Where an item stands: ahead of the player by Ahead metres, the sled on the ground plane and the
// aircraft 2 m to the registry's left.
enum class Pose { Ahead, SledAtZero, AircraftAside };
// Says which component of a new object needs data about the player's side or sector; None leaves
// the object as its template made it.
enum class Prepare { None, Cannon, Gun42Pounder, Mortar, Gatling, Vehicle };

// Pairs a stock with its price through member pointers. They are resolved against the live
// ResManager and BuildManager when an item is built, so the table can stay constant while a
// changed cost field still takes effect.
struct StockCost {
    float ResManager::*Stock;
    int BuildManager::*Cost;
};

// One row of the item table: what BuildItem has to know to test, place, charge, prepare and record
// an item.
struct LegacyStep {
    StockCost Price[2];                        // a null stock: no second price
    Pose Where;
    // Metres along the player's forward direction; a negative value, as for item 8, puts the
    // object behind him.
    float Ahead;
    // Degrees added to the player's yaw: with a yaw of 30 and a turn of -90 the object faces -60.
    float Turn;
    Prepare Side;
    // True when the finished object is also added to the record lists through
    // BuildPlacement::Record.
    bool Record;
    // The refusal shown when a stock is short; the next field holds its Russian form.
    const char* English;
    const char* Russian;
};

using B = BuildManager;
using R = ResManager;

constexpr const char* Wood = "Need more wood!";
constexpr const char* WoodRu = "Нужно больше дерева!";
constexpr const char* Needed = "Resources needed!";
constexpr const char* NeededRu = "Необходимые ресурсы!";
constexpr const char* IronRu = "Нужно больше железа!";

// Items 1 to 32; item 5 digs, 22 has no control, 28 and 29 make nothing. Item 21's price follows
// the player's side, not the aircraft the button chose.
const LegacyStep* StepOf(int item) {
    // Position decides the item number, so row 0 is item 1. Rows without an item must stay as
    // empty braces, or the later items would shift to wrong prices and poses.
    static const LegacyStep steps[32] = {
        {{{&R::Wood, &B::BarricadeWoodCost}}, Pose::Ahead, 1, 0, Prepare::None, true, Wood, WoodRu},
        {{{&R::Cotton, &B::CottonBaleCottonCost}}, Pose::Ahead, 1, 0, Prepare::None, true, "Need more cloth!", "Нужно больше ткани!"},
        {{{&R::Wood, &B::GabionWoodCost}}, Pose::Ahead, 1, 0, Prepare::None, true, Wood, WoodRu},
        {{{&R::Stone, &B::DragonTeethStoneCost}}, Pose::Ahead, 1, 0, Prepare::None, true, "Need more stones!", "Нужно больше камней!"},
        {},
        {{{&R::Wood, &B::LogFortWoodCost}}, Pose::Ahead, 0, 0, Prepare::None, true, "Need more Wood!", WoodRu},
        {{{&R::Wood, &B::MG_DugoutWoodCost}}, Pose::Ahead, 1, -180, Prepare::None, true, "Need more Wood!", WoodRu},
        {{{&R::Stone, &B::BunkerStoneCost}}, Pose::Ahead, -1, 90, Prepare::None, true, "Need more Stones!", "Нужно больше камней!"},
        {{{&R::Iron, &B::M1902_76mmHowitzerIronCost}}, Pose::Ahead, 1, 0, Prepare::Cannon, true, "Need more iron!", IronRu},
        {{{&R::Iron, &B::M1909_122mmHowitzerIronCost}}, Pose::Ahead, 1, 0, Prepare::Cannon, true, "Need more iron!", IronRu},
        {{{&R::Iron, &B::Heavy203mmHowitzerIronCost}}, Pose::Ahead, 1, 0, Prepare::Gun42Pounder, true, "Need more iron!", IronRu},
        {{{&R::Iron, &B::L39LahtiIronCost}}, Pose::Ahead, 1, 0, Prepare::None, false, "Need more iron!", IronRu},
        {{{&R::Iron, &B::Bofors40mmAAIronCost}}, Pose::Ahead, 1, 0, Prepare::None, true, Needed, NeededRu},
        {{{&R::Wood, &B::DahlgrenWoodCost}, {&R::Iron, &B::DahlgrenIronCost}}, Pose::Ahead, 1, 0, Prepare::None, false, Needed, NeededRu},
        {{{&R::Iron, &B::MortarIronCost}}, Pose::Ahead, 1, 0, Prepare::Mortar, false, Needed, NeededRu},
        {{{&R::Iron, &B::GatlingIronCost}}, Pose::Ahead, 1, 0, Prepare::Gatling, false, "Need more iron!", IronRu},
        {{{&R::Iron, &B::T26IronCost}}, Pose::Ahead, 3, -90, Prepare::Vehicle, false, "Need more Iron!", IronRu},
        {{{&R::Iron, &B::T26IronCost}}, Pose::Ahead, 3, -90, Prepare::Vehicle, false, "Need more Iron!", IronRu},
        {{{&R::Iron, &B::BM19IronCost}}, Pose::Ahead, 3, -90, Prepare::Vehicle, false, "Need more Iron!", IronRu},
        {{{&R::Wood, &B::NKL6WoodCost}, {&R::Iron, &B::NKL6IronCost}}, Pose::SledAtZero, 6, 0, Prepare::None, false, Needed, NeededRu},
        {{{&R::Iron, &B::I16IronCost}}, Pose::AircraftAside, 3, 0, Prepare::None, false, Needed, NeededRu},
        {},
        {{{&R::Iron, &B::TruckIronCost}, {&R::Wood, &B::TruckWoodCost}}, Pose::Ahead, 3, -90, Prepare::Vehicle, false, Needed, NeededRu},
        {{{&R::Iron, &B::T28IronCost}}, Pose::Ahead, 5, -90, Prepare::Vehicle, false, "Need more Iron!", IronRu},
        {{{&R::Wood, &B::CampWoodCost}, {&R::Cotton, &B::CampCottonCost}}, Pose::Ahead, 0, 0, Prepare::None, true, Needed, NeededRu},
        {{{&R::Wood, &B::OfficersTentWoodCost}, {&R::Cotton, &B::OfficersTentCottonCost}}, Pose::Ahead, 2, 0, Prepare::None, true, Needed, NeededRu},
        {{{&R::Wood, &B::HouseWoodCost}}, Pose::Ahead, 0, 0, Prepare::None, true, "Need more Wood!", WoodRu},
        {},
        {},
        {{{&R::Wood, &B::CampFireWoodCost}}, Pose::Ahead, 1, 0, Prepare::None, false, "Need more Wood!!", WoodRu},
        {{{&R::Iron, &B::FieldKitchenIronCost}, {&R::Meat, &B::FieldKitchenMeatCost}}, Pose::Ahead, 2.5f, 0, Prepare::None, true, Needed, NeededRu},
        {{{&R::Wood, &B::BalloonWoodCost}, {&R::Cotton, &B::BalloonCottonCost}}, Pose::Ahead, 1, 0, Prepare::None, true, Needed, NeededRu},
    };
    // The range is tested before the index is used. An empty row has a null first stock, so it
    // gives the same null result as a number outside the table.
    if (item < 1 || item > 32 || !steps[item - 1].Price[0].Stock) return nullptr;
    return &steps[item - 1];
}

// Without a GameManager the answer is false, so the price of item 21, the gun factions and the
// musician then follow the other side.
bool Soviet() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

// The builder speaks English up to language 1, Russian at 2, and nothing in the others.
void Say(const char* english, const char* russian) {
    const int language = GameManager::Instance ? GameManager::Instance->Language : 1;
    if (language <= 1) BuildPlacement::Say(english);
    else if (language == 2) BuildPlacement::Say(russian);
}

// Adds SkillGain to the skill named by the member pointer when the roll is below 0.15, about 15
// times in 100 for an even roll between 0 and 1. The message follows the gain, so nothing is
// announced when there is no SkillManager.
void MayLearn(float SkillManager::*skill, const char* english, const char* russian) {
    if (Random::Value() >= 0.15f) return;
    SkillManager* skills = SkillManager::Instance;
    if (!skills) return;
    skills->*skill += skills->SkillGain;
    Say(english, russian);
}

Object* PlayerBody() { return PlayerMotor::Player.Get(); }

// Looks for the gun component in the object and its children; an object without one is left
// unchanged. Faction 2 is the Soviet side and 1 the other.
template <class Gun> void SetFaction(Object& built) {
    if (Gun* gun = built.GetComponentInChildren<Gun>()) gun->Faction = Soviet() ? 2 : 1;
}

void PrepareForHisSide(Object& built, Prepare side) {
    switch (side) {
    case Prepare::Cannon: SetFaction<CannonControl>(built); break;
    case Prepare::Gun42Pounder: SetFaction<Gun42PounderControl>(built); break;
    case Prepare::Mortar: SetFaction<MortarControl>(built); break;
    case Prepare::Gatling: SetFaction<GatlingGunControl>(built); break;
    // The vehicle takes the sector that is active now; without a WarManager it keeps the one it
    // already has.
    case Prepare::Vehicle:
        if (TankMotor* motor = built.GetComponentInChildren<TankMotor>())
            motor->Sector = WarManager::Instance ? WarManager::Instance->ActiveSector : motor->Sector;
        break;
    case Prepare::None: break;
    }
}

} // namespace

// Digging returns before the skill roll and ignores the chosen item. Otherwise the item's step is
// started by name and does its own stock test, so a call here does not mean that something gets
// built.
void BuildManager::Build() {
    if (Dig) {
        BuildPlacement::DigAhead();
        return;
    }
    MayLearn(&SkillManager::Engineering, "Engineering+", "инженерия+");
    const int item = ActivePrefabNumber;
    // Numbers without a step (none chosen, 22, past 32) do nothing.
    if (item < 1 || item > 32 || item == 22) return;
    // The text must match the numbered methods registered in Describe: item 9 invokes "Build9".
    // Items 5, 28 and 29 get this far too, and BuildItem then stops at their missing step.
    Invoke("Build" + std::to_string(item), 0.f);
}

// Tests come first, then the object is made, and payment comes last, so each early return leaves
// the stocks as they were.
void BuildManager::BuildItem(int item) {
    const LegacyStep* step = StepOf(item);
    if (!step) return;                         // the dig, and the items that make nothing
    ResManager* stocks = ResManager::Instance;
    Object* player = PlayerBody();
    if (!stocks || !player) return;
    // A copy, because the table row is constant and the next step may swap the cost of item 21.
    StockCost price[2] = {step->Price[0], step->Price[1]};
    if (item == 21 && !Soviet()) price[0].Cost = &BuildManager::FokkerXXI_IronCoast;
    // Both prices are tested before either is paid. Item 14 costs 10 wood and 20 iron by default,
    // so with 50 wood and 5 iron it is refused and the wood stays. A stock exactly equal to the
    // price is enough.
    for (const StockCost& c : price) {
        if (c.Stock && stocks->*c.Stock < static_cast<float>(this->*c.Cost)) {
            Say(step->English, step->Russian);
            // Item 25 still brings its musician when the stocks are short, but without the
            // healing.
            if (item == 25) BuildCamp(false);
            return;
        }
    }
    // An empty template would be paid for and never stand.
    if (!ActivePrefab) {
        Log::Write("BuildManager: legacy item ", item, " has no template; nothing built");
        return;
    }
    const Transform& body = player->GetTransform();
    const Vector3 p = body.Position(), f = glm::normalize(body.Forward());
    Vector3 at = p + step->Ahead * f;
    // The height is dropped before the forward step is added: for item 20, a player at (10, 3, 20)
    // facing along +z gets the sled at (10, 0, 26).
    if (step->Where == Pose::SledAtZero) at = Vector3(p.x, 0.f, p.z) + step->Ahead * f;
    else if (step->Where == Pose::AircraftAside) at -= 2.f * GetObject().GetTransform().Right();
    Object* built = Instantiate(ActivePrefab, at, Math::Euler({0.f, PlayerMotor::RotationY + step->Turn, 0.f}));
    // Nothing has been paid yet, so a failed creation costs nothing.
    if (!built) return;
    // BuildFence takes this object as the start of its next stretch, whatever kind of item it is.
    ActiveBuildObject = built;
    for (const StockCost& c : price)
        if (c.Stock) stocks->*c.Stock -= static_cast<float>(this->*c.Cost);
    PrepareForHisSide(*built, step->Side);
    // Items 9 to 16 are the guns; building one gives a second skill roll, apart from the
    // engineering roll in Build.
    if (item >= 9 && item <= 16) MayLearn(&SkillManager::Metallurgy, "Metallurgy+", "металлургия+");
    if (item == 25) BuildCamp(true);
    if (step->Record) BuildPlacement::Record(*built, item, BuildTypeNr, BuildPos, BuildRot);
}

// A built camp heals the player; built or not, a musician of his side sits down near him.
void BuildManager::BuildCamp(bool paid) {
    if (paid) {
        // With 30 health he gets 80, with 70 he gets 100, and with 130 he stays at 130.
        if (PlayerStats* stats = PlayerStats::Instance) {
            // Up to 100, and never down: the hardy and the easy game start above it.
            stats->Health = std::max(stats->Health, std::min(stats->Health + 50, 100));
            stats->HealthBoost = true;
            stats->HealthUpdate();
        }
        Say("Health regained", "Здоровье восстановлено");
    }
    const SoldierManager* soldiers = SoldierManager::Instance;
    const Object* player = PlayerBody();
    // This part also runs for an unpaid camp, so the manager and the player are tested here and
    // not before the healing.
    if (!soldiers || !player) return;
    const TemplateRef& musician = Soviet() ? soldiers->MusicianBanjoNorth : soldiers->MusicianBanjoSouth;
    if (!musician) return;
    // The offset is up to 2 m either way on x and z, while the height stays the player's own.
    const Vector3 at = player->GetTransform().Position() + Vector3(Random::Range(-2.f, 2.f), 0.f, Random::Range(-2.f, 2.f));
    Instantiate(musician, at, Math::Euler({0.f, PlayerMotor::RotationY, 0.f}));
}

// Creates the post at the player first and then moves it into line if the previous object is near
// enough. It takes nothing from the stocks and adds nothing to the record lists.
void BuildManager::BuildFence() {
    Object* player = PlayerBody();
    if (!player || !BarbedWireTripod) return;
    // A destroyed last object leaves the reference empty: the line starts again.
    const float yaw = player->GetTransform().EulerAngles().y;
    // The previous object has to be saved before ActiveBuildObject is overwritten with the new
    // post, or the post would be measured against itself.
    if (ActiveBuildObject) LastBuildObject = ActiveBuildObject;
    else LineRotationY = yaw;
    // An angle of 90 means level ground and gives a pitch of 0, which is also the fallback without
    // a PlayerMotor; 80 gives a pitch of -10.
    const float slope = PlayerMotor::Instance ? PlayerMotor::Instance->SlopeAngle : 90.f;
    Object* post = Instantiate(BarbedWireTripod, PlayerMotor::PlayerPos, Math::Euler({-(90.f - slope), yaw, 0.f}));
    if (!post) return;
    ActiveBuildObject = post;
    // The very first post has no predecessor, so it stays where the player stands and becomes the
    // anchor itself.
    if (!LastBuildObject) {
        LastBuildObject = post;
        return;
    }
    const Transform& last = LastBuildObject->GetTransform();
    // At 6 m or more the post stays at the player and starts a new line with his heading. It is
    // already the active object, so the next post is measured from here.
    if (glm::length(PlayerMotor::PlayerPos - last.Position()) >= 6.f) {
        LineRotationY = PlayerMotor::RotationY;
        return;
    }
    Transform& t = post->GetTransform();
    // Measured before the post is moved, so the slope is that of the ground under the player. If
    // the ray misses, SlopeAngle keeps its earlier value.
    if (Physics::Raycast(t.Position(), -t.Up(), RayHitDown, 1.5f)) {
        const Vector3 forward = t.Forward();
        const Vector3 flat(forward.x, 0.f, forward.z);
        // A forward vector pointing almost straight up or down has no usable horizontal part, and
        // normalizing a zero vector would give invalid numbers.
        if (glm::length(flat) > 1e-4f) {
            // The angle lies between the ground's normal and the horizontal heading: level ground
            // gives a cosine of 0 and so 90 degrees. Rounding can push the cosine slightly past 1,
            // where acos has no result, hence the clamp on the next line.
            const float c = glm::dot(glm::normalize(RayHitDown.Normal), glm::normalize(flat));
            SlopeAngle = glm::degrees(std::acos(std::clamp(c, -1.f, 1.f)));
        }
    }
    // The spacing comes from the previous object's forward direction, not from the player: with
    // that object at the origin facing +z, the post lands at z = 5.5 even if he stands 4 m away.
    t.SetPosition(last.Position() + 5.5f * glm::normalize(last.Forward()));
    // Small turns bend the line and larger ones are ignored: from a line heading of 40 a yaw of 55
    // is taken over, while a yaw of 80 leaves it at 40.
    if (std::fabs(LineRotationY - yaw) < 30.f) LineRotationY = yaw;
    // Zero is the starting value, meaning no slope has been measured, and gives a level post.
    // Otherwise 90 becomes a pitch of 0 and 100, for ground rising ahead, becomes -10.
    const float pitch = SlopeAngle == 0.f ? 0.f : 90.f - SlopeAngle;
    t.SetEulerAngles({pitch, LineRotationY, 0.f});
}
