#include "squad/SoldierManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonAI.h"
#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/Gun42PounderAI.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarControl.h"
#include "artillery/RocketControl.h"
#include "camp/CampManager.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/StrongholdManager.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundClipsFIN.h"
#include "frame/SoundClipsRUS.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"
#include "rivals/ArmyNaviInf.h"
#include "squad/CavalryAI.h"
#include "squad/CavalryMotor.h"
#include "squad/FormationManager.h"
#include "squad/OfficerAI.h"
#include "squad/SoldierCutTrees.h"

SoldierManager* SoldierManager::Instance = nullptr;

namespace {

// The player's side: 2 while he fights for the Soviet side, 1 otherwise.
bool SovietSide() { return GameManager::Instance && GameManager::Instance->UnionFaction; }
int PlayerSide() { return SovietSide() ? 2 : 1; }

enum class Voice { Follow, Stay, Charge, RiderCharge };

// One uniform draw over a set; an empty entry is a draw that says nothing.
template <std::size_t N> const ClipRef* Draw(const std::array<const ClipRef*, N>& set) {
    return set[static_cast<std::size_t>(Random::Range(0, static_cast<int>(N)))];
}

// The answers and cries of the player's side, by the squad's voice tables.
const ClipRef* DrawVoice(Voice kind) {
    const SoundClips* all = SoundClips::Instance;
    if (SovietSide()) {
        const SoundClipsRUS* r = SoundClipsRUS::Instance;
        switch (kind) {
        case Voice::Follow:
            if (!r) return nullptr;
            return Draw(std::array{&r->Yes1, &r->Yes2, &r->YesSir1, &r->YesSir2, &r->Okay1, &r->Okay2,
                                   &r->Affirmative1, &r->Affirmative2, &r->Go3, &r->IamTired2, &r->Hmm2, &r->Forward3});
        case Voice::Stay:
            if (!r) return nullptr;
            return Draw(std::array{&r->Yes1, &r->Yes2, &r->YesSir1, &r->YesSir2, &r->Okay1, &r->Okay2,
                                   &r->Affirmative1, &r->Affirmative2, &r->IamTired1, &r->IamTired2,
                                   &r->WhereAreWe2, &r->WhereAreWe3});
        case Voice::Charge:
            if (!r || !all) return nullptr;
            return Draw(std::array{&r->Charge1, &r->Charge2, &r->Charge3, &r->ForMotherRussia1,
                                   &r->ForMotherRussia2, &r->ForMotherRussia3, &r->GoGoGo1, &r->GoGoGo2,
                                   &r->DavaiDavai1, &r->DavaiDavai2, &r->Attack1, &r->Forward1, &r->Cheer3,
                                   &r->Cheer3, &all->DeepScream1, &all->DeepScream2});
        case Voice::RiderCharge:
            if (!all) return nullptr;
            return Draw(std::array{&all->GoGoGo, &all->YesSir, &all->WatchOurFlanks});
        }
        return nullptr;
    }
    const SoundClipsFIN* f = SoundClipsFIN::Instance;
    switch (kind) {
    case Voice::Follow:
        if (!f) return nullptr;
        return Draw(std::array{&f->YesSir, &f->Okay, &f->Affirmative, &f->Yes, &f->ForTheFatherland, &f->ComeOn});
    case Voice::Stay:
        if (!f) return nullptr;
        return Draw(std::array{&f->YesSir, &f->Okay, &f->Affirmative, &f->Yes});
    case Voice::Charge:
        if (!f || !all) return nullptr;
        return Draw(std::array{&f->Charge, &f->ForTheFatherland, &f->Forward, &f->Attack, &f->Go, &f->Cheering1,
                               &all->DeepScream1, &all->DeepScream2, &f->PerkeleSatanaOldMan});
    case Voice::RiderCharge:
        if (!all) return nullptr;
        return Draw(std::array<const ClipRef*, 8>{&all->GoGoGo, &all->YesSir, &all->WatchOurFlanks, &all->RebelYell1,
                                                  &all->RebelYell2, &all->RebelYell3, &all->ChargeThemBoysChargeThem,
                                                  nullptr});
    }
    return nullptr;
}

void Play(AudioSource* voice, const ClipRef* clip) {
    if (voice && clip && *clip) voice->PlayOneShot(*clip);
}

// Women answer no order and give no battle cry.
void Speak(SoldierMotor& soldier, Voice kind) {
    if (!soldier.Female) Play(soldier.MainAudioSource.Get(), DrawVoice(kind));
}

// A rider answers a stay order three times in five.
void RiderStayAnswer(CavalryMotor& rider) {
    const SoundClips* all = SoundClips::Instance;
    if (Random::Value() <= 0.4f || !all) return;
    Play(rider.MainAudioSource.Get(), Random::Value() > 0.5f ? &all->YesSir : &all->Ok);
}

// The living body of a listed person, or none.
SoldierMotor* LivingBody(const ObjectRef& person) {
    SoldierMotor* body = person ? person->GetComponent<SoldierMotor>() : nullptr;
    return body && !body->Dead ? body : nullptr;
}

CavalryMotor* LivingRider(const ObjectRef& rider) {
    CavalryMotor* body = rider ? rider->GetComponent<CavalryMotor>() : nullptr;
    return body && !body->Dead ? body : nullptr;
}

bool Listed(const std::vector<ObjectRef>& list, const ObjectRef& person) {
    return std::find(list.begin(), list.end(), person) != list.end();
}

// A charge goal: its own point of the 16 m square centred 100 m ahead of the player.
Vector3 ChargeGoal() {
    const Object* player = PlayerMotor::Player.Get();
    const Vector3 at = player ? player->GetTransform().Position() : PlayerMotor::PlayerPos;
    const Vector3 ahead = player ? player->GetTransform().Forward() : Vector3(0.f, 0.f, 1.f);
    const float x = Random::Range(-8.f, 8.f);
    const float z = Random::Range(-8.f, 8.f);
    return at + Vector3(x, 0.f, z) + 100.f * ahead;
}

} // namespace

void SoldierManager::OnCreate() { Instance = this; }

void SoldierManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SoldierManager::SoldiersNearFollowCommand() {
    DropMissing(SoldiersNear);
    for (const ObjectRef& person : SoldiersNear) {
        SoldierMotor* soldier = LivingBody(person);
        if (!soldier || soldier->Sailor || soldier->InFormation || Listed(SoldiersFollowing, person)) continue;
        soldier->Opmode1();
        SoldiersFollowing.push_back(person);
        Speak(*soldier, Voice::Follow);
    }
    // Riders follow without a word.
    DropMissing(CavalryNear);
    for (const ObjectRef& person : CavalryNear) {
        CavalryMotor* rider = LivingRider(person);
        if (!rider || rider->InFormation || Listed(CavalryFollowing, person)) continue;
        rider->Opmode1();
        CavalryFollowing.push_back(person);
    }
}

void SoldierManager::SoldiersStayCommand() {
    for (const ObjectRef& person : SoldiersFollowing) {
        SoldierMotor* soldier = LivingBody(person);
        if (!soldier) continue;
        soldier->Opmode0();
        Speak(*soldier, Voice::Stay);
    }
    SoldiersFollowing.clear();
    for (const ObjectRef& person : CavalryFollowing) {
        CavalryMotor* rider = LivingRider(person);
        if (!rider) continue;
        RiderStayAnswer(*rider);
        rider->Opmode0();
    }
    CavalryFollowing.clear();
}

void SoldierManager::SoldiersChargeForward() {
    for (const ObjectRef& person : SoldiersFollowing) {
        const Vector3 goal = ChargeGoal();
        SoldierMotor* soldier = LivingBody(person);
        if (!soldier) continue;
        // The goal first: the new state turns him towards it at once.
        if (soldier->Officer) {
            if (OfficerAI* officer = soldier->FromOfficerAI.Get()) officer->Waypoint = goal;
        } else if (SoldierAI* brain = soldier->FromSoldierAI.Get()) {
            brain->Waypoint = goal;
        }
        soldier->Opmode3();
        soldier->Aiming = false;
        Speak(*soldier, Voice::Charge);
    }
    SoldiersFollowing.clear();
    for (const ObjectRef& person : CavalryFollowing) {
        const Vector3 goal = ChargeGoal();
        CavalryMotor* rider = LivingRider(person);
        if (!rider) continue;
        if (CavalryAI* brain = person->GetComponent<CavalryAI>()) brain->Waypoint = goal;
        rider->Opmode3();
        rider->Aiming = false;
        Play(rider->MainAudioSource.Get(), DrawVoice(Voice::RiderCharge));
    }
    CavalryFollowing.clear();
}

void SoldierManager::SoldiersNearCutTreesCommand() {
    if (FormationManager::Instance) FormationManager::Instance->BreakFormation();
    if (PlayerMotor* player = PlayerMotor::Instance; player && player->CommandDetectCol) {
        player->CommandDetectCol->SetEnabled(false);
        player->CommandDetectCol->SetEnabled(true);
    }
    Invoke("DelaySoldiersCutTrees", 0.5f);
}

void SoldierManager::DelaySoldiersCutTrees() {
    DropMissing(SoldiersNear);
    for (const ObjectRef& person : SoldiersNear) {
        SoldierMotor* soldier = LivingBody(person);
        if (!soldier || soldier->InFormation || soldier->CanNotWork || Listed(SoldiersFollowing, person)) continue;
        SoldierCutTrees* detail = soldier->RefSoldierCutTrees.Get();
        SoldierAI* brain = soldier->FromSoldierAI.Get();
        // Until his detail finds him a tree he waits where he stands, not at his last order's goal:
        // a step ahead, where the body neither walks nor backs off.
        if (detail && brain && !detail->TreeSelected) {
            const Transform& at = soldier->GetTransform();
            brain->Waypoint = at.Position() + 1.1f * at.Forward();
        }
        soldier->Opmode6();
        if (detail) detail->CuttingTrees = true;
        // Women answer this order too.
        Play(soldier->MainAudioSource.Get(), DrawVoice(Voice::Follow));
    }
}

template <typename Gun> void SoldierManager::CrewGun(Object& piece) {
    Gun* found = piece.GetComponent<Gun>();
    if (!found) return;
    Gun& gun = *found;
    const int side = PlayerSide();
    const bool capture = gun.Faction != side;
    if (capture && (gun.CrewGunner || gun.CrewArtillerist)) return;   // an enemy gun still manned

    std::vector<SoldierMotor*> crew;
    for (const ObjectRef& person : SoldiersNear) {
        SoldierMotor* soldier = LivingBody(person);
        const SoldierAI* brain = soldier ? soldier->FromSoldierAI.Get() : nullptr;
        if (brain && !brain->CannonCrewPos && !soldier->InFormation) crew.push_back(soldier);
    }
    if (crew.size() < 2) return;

    // The artillerist's place first, as the soldiers' own sensors take them.
    struct Place {
        ObjectRef Gun::*Holder;
        ObjectRef Gun::*Post;
    };
    const Place places[] = {{&Gun::CrewArtillerist, &Gun::CrewPosArtillerist}, {&Gun::CrewGunner, &Gun::CrewPosGunner}};
    auto next = crew.begin();
    for (const Place& place : places) {
        Object* post = (gun.*place.Post).Get();
        if (gun.*place.Holder || !post || next == crew.end()) continue;
        SoldierMotor& soldier = **next++;
        SoldierAI& brain = *soldier.FromSoldierAI;
        gun.*place.Holder = &soldier.GetObject();
        brain.CannonCrewPos = post;
        brain.ArtilleristOperate();
    }
    if (!capture) return;
    gun.Faction = side;
    if (SkillManager::Instance) SkillManager::Instance->CannonCapturedSkillGain();
}

template <typename Gun> bool SoldierManager::ManPiece(Object& piece) {
    Gun* found = piece.GetComponent<Gun>();
    if (!found) return false;
    Gun& gun = *found;
    const int side = PlayerSide();
    const bool capture = gun.Faction != side;
    if (capture && (gun.CrewGunner || gun.CrewArtillerist)) return false;   // an enemy gun still manned

    // The first two near him, the gunner's post first; with one alone nobody goes.
    if (SoldiersNear.size() >= 2) {
        for (std::size_t i = 0; i < 2; ++i) {
            SoldierMotor* soldier = LivingBody(SoldiersNear[i]);
            if (!soldier) continue;
            ObjectRef Gun::*holder = !gun.CrewGunner ? &Gun::CrewGunner : !gun.CrewArtillerist ? &Gun::CrewArtillerist : nullptr;
            if (!holder) continue;
            Object* post = (holder == &Gun::CrewGunner ? gun.CrewPosGunner : gun.CrewPosArtillerist).Get();
            if (!post) continue;
            SoldierAI* brain = soldier->FromSoldierAI.Get();
            if (!brain) continue;
            brain->CannonCrewPos = post;
            gun.*holder = &soldier->GetObject();
            brain->ArtilleristOperate();
        }
    }
    // The piece is his side's now, whoever came.
    gun.Faction = side;
    if (capture && SkillManager::Instance) SkillManager::Instance->CannonCapturedSkillGain();
    return true;
}

void SoldierManager::ManCannon() {
    const ArtilleryManager* artillery = ArtilleryManager::Instance;
    Object* cannon = artillery ? artillery->ActiveCannon.Get() : nullptr;
    if (!cannon) return;
    DropMissing(SoldiersNear);
    switch (artillery->CannonType) {
    // The crew's old targets were seen for the other side, or before the crew came.
    case 0:
        if (ManPiece<CannonControl>(*cannon))
            if (CannonAI* crew = cannon->GetComponent<CannonControl>()->FromCannonAI.Get()) crew->Targets.clear();
        break;
    case 1:
        if (ManPiece<Gun42PounderControl>(*cannon))
            if (Gun42PounderAI* crew = cannon->GetComponent<Gun42PounderControl>()->FromGun42PounderAI.Get()) crew->Targets.clear();
        break;
    case 2: ManPiece<MortarControl>(*cannon); break;
    case 3: CrewGun<GatlingGunControl>(*cannon); break;
    // The rocket battery's panel offers its crew order too, so its squad mans it as the machine gun.
    case 4: CrewGun<RocketControl>(*cannon); break;
    default: break;
    }
}

void SoldierManager::SetArmyTarget() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const ObjectRef target = StrongholdManager::Instance ? StrongholdManager::Instance->ActiveStronghold : ObjectRef();
    if (gm->UnionFaction) {
        if (UnionStrategyManager::Instance) UnionStrategyManager::Instance->ObjectivePrimary = target;
    } else if (ConfederacyStrategyManager::Instance) {
        ConfederacyStrategyManager::Instance->ObjectivePrimary = target;
    }
}

void SoldierManager::SoldiersMoveToMapTarget() {
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (!regime) return;
    // A group of the nation's infantry within 250 m of him keeps a far target from forming another.
    bool groupNear = false;
    if (PlayerMotor::Player) {
        const Vector3 him = PlayerMotor::Player->GetTransform().Position();
        for (const Ref<ArmyNaviInf>& group : regime->InfantryArmyGroups) {
            if (!group) continue;
            const Vector3 d = group->GetTransform().Position() - him;
            if (glm::dot(d, d) < 250.f * 250.f) groupNear = true;
        }
    }
    // A follower that is gone is dropped, so the distance is measured from the first that exists.
    DropMissing(SoldiersFollowing);
    if (SoldiersFollowing.empty()) {
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("No Troops following");
        return;
    }
    const Vector3 target = regime->MapTargetPos;
    const Vector3 fromFirst = target - SoldiersFollowing.front()->GetTransform().Position();
    const bool far = glm::dot(fromFirst, fromFirst) >= 800.f * 800.f;
    if (far && groupNear) return;
    for (auto person = SoldiersFollowing.rbegin(); person != SoldiersFollowing.rend(); ++person) {
        SoldierMotor* soldier = LivingBody(*person);
        SoldierAI* brain = soldier ? soldier->FromSoldierAI.Get() : nullptr;
        if (!brain) continue;
        brain->Waypoint = target;
        soldier->Opmode3();
    }
    if (!far) return;
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Army group moving out.");
    regime->FormInfantryArmyGroup(target);
    SoldiersFollowing.clear();
}

namespace {

// The first camp of the player's side in the active sector; none outside sectors 1 to 5.
Object* FirstCampOfSector(const CampManager& camps, bool soviet, int sector) {
    const std::vector<ObjectRef>* const union_[] = {&camps.UnionCampsSector1, &camps.UnionCampsSector2,
                                                    &camps.UnionCampsSector3, &camps.UnionCampsSector4,
                                                    &camps.UnionCampsSector5};
    const std::vector<ObjectRef>* const confederate[] = {&camps.ConfederateCampsSector1, &camps.ConfederateCampsSector2,
                                                         &camps.ConfederateCampsSector3, &camps.ConfederateCampsSector4,
                                                         &camps.ConfederateCampsSector5};
    if (sector < 1 || sector > 5) return nullptr;
    const std::vector<ObjectRef>& list = *(soviet ? union_ : confederate)[sector - 1];
    return list.empty() ? nullptr : list.front().Get();
}

} // namespace

void SoldierManager::NewRecuitsAtCamp() {
    const bool soviet = SovietSide();
    DropMissing(SoldiersCommanded);
    SoldiersToSpawn = MaxSoldierCommanded - static_cast<int>(SoldiersCommanded.size());
    SoldierPrefab = soviet ? SovietSoldierPrefab : FinnishSoldierPrefab;
    WarManager* war = WarManager::Instance;
    const int sector = war ? war->ActiveSector : 0;
    CampManager* camps = CampManager::Instance;
    if (camps && !camps->ActiveCamp) camps->ActiveCamp = FirstCampOfSector(*camps, soviet, sector);
    // Without a camp the recruits would have nowhere to stand: none are made then.
    const Object* camp = camps ? camps->ActiveCamp.Get() : nullptr;
    if (SoldiersToSpawn < 1 || !camp || !SoldierPrefab) return;

    const Vector3 at = camp->GetTransform().Position();
    for (int i = 1; i <= SoldiersToSpawn; ++i) {
        Object* recruit = Instantiate(SoldierPrefab, at + Vector3(static_cast<float>(i), 0.f, static_cast<float>(i / 12)),
                                      Quaternion(1.f, 0.f, 0.f, 0.f));
        if (!recruit) continue;
        Soldier = recruit;
        if (SoldierAI* brain = recruit->GetComponent<SoldierAI>()) {
            brain->CommandedByPlayer = true;
            if (brain->DisplayText) brain->DisplayText->SetActive(true);
        }
        if (SoldierMotor* body = recruit->GetComponent<SoldierMotor>()) body->Sector = sector;
        SoldiersCommanded.push_back(recruit);
    }
    if (war) {
        std::vector<int>& spawns = soviet ? war->UnionSectorSpawns : war->ConfederateSectorSpawns;
        if (sector >= 1 && sector <= static_cast<int>(spawns.size())) spawns[static_cast<std::size_t>(sector - 1)] += SoldiersToSpawn;
    }
    Invoke("DelayNewRecuitsText", 6.f);
}

// The headline is English in every language, spelled as the game has always spelled it.
void SoldierManager::DelayNewRecuitsText() {
    if (QuickTextUI::Instance)
        QuickTextUI::Instance->SetHeadlineText(std::to_string(SoldiersToSpawn) + " new recuits awaiting orders at camp.");
}

void SoldierManager::Describe(TypeInfo<SoldierManager>& t) {
    t.Field("SoldiersNear", &SoldierManager::SoldiersNear)
        .Field("SoldiersFollowing", &SoldierManager::SoldiersFollowing)
        .Field("SoldiersCommanded", &SoldierManager::SoldiersCommanded)
        .Field("CavalryNear", &SoldierManager::CavalryNear)
        .Field("CavalryFollowing", &SoldierManager::CavalryFollowing)
        .Field("MaxSoldierCommanded", &SoldierManager::MaxSoldierCommanded)
        .Field("SoldiersToSpawn", &SoldierManager::SoldiersToSpawn)
        .Field("FinnishSoldierPrefab", &SoldierManager::FinnishSoldierPrefab)
        .Field("SovietSoldierPrefab", &SoldierManager::SovietSoldierPrefab)
        .Field("MusicianBanjoNorth", &SoldierManager::MusicianBanjoNorth)
        .Field("MusicianBanjoSouth", &SoldierManager::MusicianBanjoSouth)
        .Field("SniperSovietPrefab", &SoldierManager::SniperSovietPrefab)
        .Field("OfficerSovietPrefab", &SoldierManager::OfficerSovietPrefab)
        .Field("MGSovietPrefab", &SoldierManager::MGSovietPrefab)
        .Field("FlagbearerSovietPrefab", &SoldierManager::FlagbearerSovietPrefab)
        .Field("ArtilleristFinnishPrefab", &SoldierManager::ArtilleristFinnishPrefab)
        .Field("ArtilleristSovietPrefab", &SoldierManager::ArtilleristSovietPrefab)
        .Field("CavalryFinnishPrefab", &SoldierManager::CavalryFinnishPrefab)
        .Field("CavalrySovietPrefab", &SoldierManager::CavalrySovietPrefab)
        .Field("SoldierPrefab", &SoldierManager::SoldierPrefab)
        .Field("Soldier", &SoldierManager::Soldier)
        .Field("Parachute", &SoldierManager::Parachute);
    t.Method("SoldiersNearFollowCommand", &SoldierManager::SoldiersNearFollowCommand)
        .Method("SoldiersStayCommand", &SoldierManager::SoldiersStayCommand)
        .Method("SoldiersChargeForward", &SoldierManager::SoldiersChargeForward)
        .Method("SoldiersNearCutTreesCommand", &SoldierManager::SoldiersNearCutTreesCommand)
        .Method("DelaySoldiersCutTrees", &SoldierManager::DelaySoldiersCutTrees)
        .Method("ManCannon", &SoldierManager::ManCannon)
        .Method("SetArmyTarget", &SoldierManager::SetArmyTarget)
        .Method("SoldiersMoveToMapTarget", &SoldierManager::SoldiersMoveToMapTarget)
        .Method("NewRecuitsAtCamp", &SoldierManager::NewRecuitsAtCamp)
        .Method("DelayNewRecuitsText", &SoldierManager::DelayNewRecuitsText);
}

REGISTER_COMPONENT(SoldierManager);
