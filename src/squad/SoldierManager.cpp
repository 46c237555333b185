#include "squad/SoldierManager.h"

#include <algorithm>
#include <iterator>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderControl.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/StrongholdManager.h"
#include "front/UnionStrategyManager.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClipsFIN.h"
#include "frame/SoundClipsRUS.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/SphereCollider.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"
#include "squad/FormationManager.h"

SoldierManager* SoldierManager::Instance = nullptr;

namespace {

enum class Answer { Reply, BattleCry };

// Replies and battle cries by side: side 1 speaks Finnish, every other side Russian.
const ClipRef* DrawVoice(int faction, Answer kind) {
    if (faction == 1) {
        const SoundClipsFIN* fin = SoundClipsFIN::Instance;
        if (!fin) return nullptr;
        const ClipRef* replies[] = {&fin->Yes, &fin->YesSir, &fin->Okay, &fin->Affirmative};
        const ClipRef* cries[] = {&fin->Cheering1, &fin->Cheering2, &fin->Cheering3};
        return kind == Answer::Reply ? replies[Random::Range(0, std::size(replies))]
                                     : cries[Random::Range(0, std::size(cries))];
    }
    const SoundClipsRUS* rus = SoundClipsRUS::Instance;
    if (!rus) return nullptr;
    const ClipRef* replies[] = {&rus->Yes1,  &rus->Yes2,  &rus->YesSir1,      &rus->YesSir2,
                                &rus->Okay1, &rus->Okay2, &rus->Affirmative1, &rus->Affirmative2};
    const ClipRef* cries[] = {&rus->Urrah1, &rus->Urrah2};
    return kind == Answer::Reply ? replies[Random::Range(0, std::size(replies))]
                                 : cries[Random::Range(0, std::size(cries))];
}

void Speak(SoldierMotor& soldier, Answer kind) {
    AudioSource* voice = soldier.MainAudioSource.Get();
    const SoldierAI* brain = soldier.FromSoldierAI.Get();
    if (!voice || !brain) return;
    const ClipRef* clip = DrawVoice(brain->Faction, kind);
    if (!clip || !*clip) return;
    voice->Pitch = Random::Range(0.85f, 1.15f);
    voice->PlayOneShot(*clip);
}

// The living body of a listed person, or none.
SoldierMotor* LivingBody(const ObjectRef& person) {
    SoldierMotor* body = person ? person->GetComponent<SoldierMotor>() : nullptr;
    return body && !body->Dead ? body : nullptr;
}

bool Listed(const std::vector<ObjectRef>& list, const ObjectRef& person) {
    return std::find(list.begin(), list.end(), person) != list.end();
}

int PlayerSide() { return GameManager::Instance && !GameManager::Instance->UnionFaction ? 1 : 2; }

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
        if (!soldier->Female) Speak(*soldier, Answer::Reply);
    }
    // ... riders in CavalryNear follow and join CavalryFollowing once the rider's body has its states.
}

void SoldierManager::SoldiersStayCommand() {
    for (const ObjectRef& person : SoldiersFollowing) {
        SoldierMotor* soldier = LivingBody(person);
        if (!soldier) continue;
        soldier->Opmode0();
        if (!soldier->Female) Speak(*soldier, Answer::Reply);
    }
    // ... riders in CavalryFollowing stay once the rider's body has its states.
    SoldiersFollowing.clear();
    CavalryFollowing.clear();
}

void SoldierManager::SoldiersChargeForward() {
    const Object* player = PlayerMotor::Player.Get();
    const Vector3 ahead = player ? player->GetTransform().Position() + 50.f * player->GetTransform().Forward()
                                 : PlayerMotor::PlayerPos;
    for (const ObjectRef& person : SoldiersFollowing) {
        SoldierMotor* soldier = LivingBody(person);
        if (!soldier) continue;
        if (SoldierAI* brain = soldier->FromSoldierAI.Get()) brain->Waypoint = ahead;
        soldier->Opmode3();
        Speak(*soldier, Answer::BattleCry);
    }
    // ... riders in CavalryFollowing charge once the rider's body has its states.
    SoldiersFollowing.clear();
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
        soldier->Opmode6();
        Speak(*soldier, Answer::Reply);
    }
}

template <typename Gun> void SoldierManager::CrewGun(Gun& gun) {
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
        brain.Waypoint = post->GetTransform().Position();
        soldier.Artillerist = true;
        soldier.Opmode4();
    }
    if (!capture) return;
    gun.Faction = side;
    if (SkillManager::Instance) SkillManager::Instance->CannonCapturedSkillGain();
}

void SoldierManager::ManCannon() {
    const ArtilleryManager* artillery = ArtilleryManager::Instance;
    Object* cannon = artillery ? artillery->ActiveCannon.Get() : nullptr;
    if (!cannon) return;
    DropMissing(SoldiersNear);
    switch (artillery->CannonType) {
    case 0:
        if (auto* gun = cannon->GetComponent<CannonControl>()) CrewGun(*gun);
        break;
    case 1:
        if (auto* gun = cannon->GetComponent<Gun42PounderControl>()) CrewGun(*gun);
        break;
    // ... mortars (2) and machine guns (3) get crews once they have crew posts to walk to.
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
    DropMissing(SoldiersFollowing);
    if (SoldiersFollowing.empty()) {
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("No Troops following");
        return;
    }
    const Vector3 target = RegimeStrategyManager::Instance ? RegimeStrategyManager::Instance->MapTargetPos : Vector3(0.f);
    const Vector3 first = SoldiersFollowing.front()->GetTransform().Position() - target;
    const bool far = glm::dot(first, first) > 800.f * 800.f;
    // ... a far target is refused while one of the nation's infantry army groups stands within 250 m of
    // the player; the army groups come with the rival powers' armies.
    for (const ObjectRef& person : SoldiersFollowing) {
        SoldierMotor* soldier = LivingBody(person);
        SoldierAI* brain = soldier ? soldier->FromSoldierAI.Get() : nullptr;
        if (!brain) continue;
        brain->Waypoint = target;
        soldier->Opmode3();
    }
    if (!far) return;
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Army group moving out.");
    // ... the new infantry army group at the map target comes with the army groups.
    SoldiersFollowing.clear();
}

void SoldierManager::Describe(TypeInfo<SoldierManager>& t) {
    t.Field("SoldiersNear", &SoldierManager::SoldiersNear)
        .Field("SoldiersFollowing", &SoldierManager::SoldiersFollowing)
        .Field("SoldiersCommanded", &SoldierManager::SoldiersCommanded)
        .Field("CavalryNear", &SoldierManager::CavalryNear)
        .Field("CavalryFollowing", &SoldierManager::CavalryFollowing);
    t.Method("SoldiersNearFollowCommand", &SoldierManager::SoldiersNearFollowCommand)
        .Method("SoldiersStayCommand", &SoldierManager::SoldiersStayCommand)
        .Method("SoldiersChargeForward", &SoldierManager::SoldiersChargeForward)
        .Method("SoldiersNearCutTreesCommand", &SoldierManager::SoldiersNearCutTreesCommand)
        .Method("DelaySoldiersCutTrees", &SoldierManager::DelaySoldiersCutTrees)
        .Method("ManCannon", &SoldierManager::ManCannon)
        .Method("SetArmyTarget", &SoldierManager::SetArmyTarget)
        .Method("SoldiersMoveToMapTarget", &SoldierManager::SoldiersMoveToMapTarget);
}

REGISTER_COMPONENT(SoldierManager);
