// The HUD's squad buttons: the orders to the men near the player, his formations and the cavalry
// rally. The squad and formation managers carry the orders out; these handlers only enable the order
// buttons, pass the order on and answer with the player's own voice or a bugle.
#include <array>
#include <cstddef>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "frame/SoundClipsFIN.h"
#include "frame/SoundClipsRUS.h"
#include "frame/SoundSources2D.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/UnionStrategyManager.h"
#include "platform/Button.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "squad/FormationManager.h"
#include "squad/SoldierManager.h"

namespace {

// With no GameManager in the scene this answers false, so the Finnish voice and the Confederate
// rally point are the fallback.
bool SovietSide() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

// Picks one entry at random. N comes from the array itself, so a clip can be added to a list below
// without touching a count. The draw relies on Range leaving out its upper bound: with four clips
// the index runs from 0 to 3. The result points into the clip holder and is not a copy.
template <std::size_t N> const ClipRef* Draw(const std::array<const ClipRef*, N>& set) {
    return set[static_cast<std::size_t>(Random::Range(0, static_cast<int>(N)))];
}

// The orders that have a spoken answer; a new one needs a case in both of the switches in
// OrderVoice, or it stays silent.
enum class Order { Follow, Stay, Charge };

// The player's spoken order, in his side's language.
const ClipRef* OrderVoice(Order order) {
    // The side is read anew for each order. Either branch gives null when its own clip holder is
    // absent; it does not borrow the other side's voice.
    if (SovietSide()) {
        const SoundClipsRUS* r = SoundClipsRUS::Instance;
        if (!r) return nullptr;
        switch (order) {
        case Order::Follow:
            return Draw(std::array{&r->FollowMe1, &r->FollowMe2, &r->FollowMe3, &r->ThisWay1, &r->ThisWay2,
                                   &r->ThisWay3, &r->ComeOn1, &r->ComeOn2, &r->ComeOn3, &r->DavaiDavai1,
                                   &r->DavaiDavai2, &r->DavaiDavai3, &r->Go1, &r->Go2, &r->Go3});
        case Order::Stay:
            return Draw(std::array{&r->Stay1, &r->Stay2, &r->Stay3, &r->StayHere1, &r->StayHere2, &r->StayHere3,
                                   &r->Wait1, &r->Wait2, &r->Wait3, &r->AtEaseSoldiers1, &r->AtEaseSoldiers2,
                                   &r->AtEaseSoldiers3, &r->Okay1, &r->Okay2, &r->Hmm1, &r->ISmellSausages1});
        case Order::Charge:
            // DavaiDavai1 and DavaiDavai2 stand in the follow list too, so the same shout can
            // answer either order.
            return Draw(std::array{&r->Charge1, &r->Charge2, &r->DavaiDavai1, &r->DavaiDavai2, &r->GoGoGo1,
                                   &r->GoGoGo2, &r->ForMotherRussia1, &r->Forward1});
        }
        return nullptr;
    }
    const SoundClipsFIN* f = SoundClipsFIN::Instance;
    if (!f) return nullptr;
    switch (order) {
    case Order::Follow: return Draw(std::array{&f->FollowMe, &f->ThisWay, &f->ComeOn, &f->Go, &f->GetInLine});
    case Order::Stay: return Draw(std::array{&f->StayHere, &f->Stay, &f->Wait, &f->AtEaseSoldiers, &f->ThankYou});
    case Order::Charge: return Draw(std::array{&f->Charge, &f->Go, &f->Forward, &f->Attack});
    }
    return nullptr;
}

void Say(Order order) {
    // OrderVoice may give null, and the clip it points at may itself be empty. Both are tested, so
    // a missing recording leaves only the answer silent: the handlers have passed the order on
    // before they call this.
    const ClipRef* clip = OrderVoice(order);
    if (clip && *clip && SoundSources2D::Instance) SoundSources2D::Instance->PlaySound(*clip, 1.f, 1.f);
}

// The call is named by a member pointer, so the clip is read only once SoundClips is known to
// exist. At 0.25 it plays at a quarter of the volume given to the voice, which in a charge starts
// right after it.
void Bugle(ClipRef SoundClips::*call) {
    if (SoundClips::Instance && SoundSources2D::Instance)
        SoundSources2D::Instance->PlayBugleSound(SoundClips::Instance->*call, 0.25f, 1.f);
}

// The button stays on screen and only stops or starts taking taps, unlike Show, which the
// formation handlers use to swap buttons. An unset reference is passed over.
void SetUsable(const Ref<Button>& button, bool usable) {
    if (Button* b = button.Get()) b->Interactable = usable;
}

} // namespace

void GameMainUI::SoldiersNearFollowButtonClick() {
    // Stay and charge are opened here and shut by either of those orders, so among these handlers
    // a new follow order is what makes them usable again.
    SetUsable(StayButton, true);
    SetUsable(ChargeButton, true);
    // The formation button needs rank 2 or higher. At rank 1, or with no SkillManager, it is left
    // as it was and not switched off.
    if (SkillManager::Instance && SkillManager::Instance->Rank > 1) SetUsable(CommandFormationButton, true);
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersNearFollowCommand();
    if (FormationManager::Instance) FormationManager::Instance->FormationFollow();
    Say(Order::Follow);
}

void GameMainUI::SoldiersStayButtonClick() {
    SetUsable(StayButton, false);
    SetUsable(ChargeButton, false);
    SetUsable(CommandFormationButton, false);
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersStayCommand();
    // The formations hear the stay order only while one of them is active; follow and charge are
    // passed on without that test.
    if (FormationManager* formations = FormationManager::Instance; formations && formations->ActiveFormation)
        formations->FormationStay();
    Say(Order::Stay);
}

// Everyone near is taken along before the charge.
void GameMainUI::SoldiersChargeForward() {
    // The same three buttons go dead as on a stay order, until the men are called to follow again.
    SetUsable(StayButton, false);
    SetUsable(ChargeButton, false);
    SetUsable(CommandFormationButton, false);
    if (SoldierManager* squad = SoldierManager::Instance) {
        squad->SoldiersNearFollowCommand();
        squad->SoldiersChargeForward();
    }
    if (FormationManager::Instance) FormationManager::Instance->FormationChargeForward();
    Bugle(&SoundClips::BugleChargeShort);
    Say(Order::Charge);
}

void GameMainUI::SoldiersCutTrees() {
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersNearCutTreesCommand();
}

void GameMainUI::SetArmyTarget() {
    if (SoldierManager::Instance) SoldierManager::Instance->SetArmyTarget();
}

// The flag bearer the player stands by becomes his side's cavalry rally point.
void GameMainUI::CavalryCall() {
    const PlayerStats* stats = PlayerStats::Instance;
    // With no flag bearer near him the handler leaves, and the earlier rally point stands.
    if (!stats || !stats->FlagBearerNear) return;
    if (SovietSide()) {
        if (UnionStrategyManager::Instance) UnionStrategyManager::Instance->ObjectiveSecondary = stats->FlagBearerNear;
    } else if (ConfederacyStrategyManager::Instance) {
        ConfederacyStrategyManager::Instance->ObjectiveSecondary = stats->FlagBearerNear;
    }
}

void GameMainUI::BreakFormation() {
    FormationManager* formations = FormationManager::Instance;
    if (!formations) return;
    // The refresh comes second so that the buttons are worked out from the state the break leaves
    // behind.
    formations->BreakFormation();
    formations->UddateFormationButtons();
}

void GameMainUI::FormationLine() {
    if (FormationManager::Instance) FormationManager::Instance->FormationLine();
    // The two buttons trade places, so the one on screen offers the arrangement not yet taken.
    // FormationColumn does the reverse.
    Show(FormationColumnButton, true);
    Show(FormationLineButton, false);
    Bugle(&SoundClips::BugleByRightWheel);
}

void GameMainUI::FormationColumn() {
    if (FormationManager::Instance) FormationManager::Instance->FormationColoumn();
    Show(FormationColumnButton, false);
    Show(FormationLineButton, true);
    Bugle(&SoundClips::BugleByLeftWheel);
}

void GameMainUI::Formation1Click() { ChooseFormation(0); }
void GameMainUI::Formation2Click() { ChooseFormation(1); }

// Entries count from 0. With a single formation in the list, Formation1Click takes entry 0, while
// Formation2Click asks for entry 1, fails the size test and changes nothing. This only selects the
// active formation; no order goes to the men.
void GameMainUI::ChooseFormation(int entry) {
    FormationManager* formations = FormationManager::Instance;
    if (!formations || entry >= static_cast<int>(formations->Formations.size())) return;
    formations->ActiveFormation = formations->Formations[static_cast<std::size_t>(entry)];
}

// Called from Describe. ChooseFormation takes an argument and is not listed; the two formation
// buttons reach it through their own handlers.
void GameMainUI::DescribeSquad(TypeInfo<GameMainUI>& t) {
    t.Method("SoldiersNearFollowButtonClick", &GameMainUI::SoldiersNearFollowButtonClick)
        .Method("SoldiersStayButtonClick", &GameMainUI::SoldiersStayButtonClick)
        .Method("SoldiersChargeForward", &GameMainUI::SoldiersChargeForward)
        .Method("SoldiersCutTrees", &GameMainUI::SoldiersCutTrees)
        .Method("SoldiersRetreat", &GameMainUI::SoldiersRetreat)
        .Method("SetArmyTarget", &GameMainUI::SetArmyTarget)
        .Method("CavalryCall", &GameMainUI::CavalryCall)
        .Method("BreakFormation", &GameMainUI::BreakFormation)
        .Method("FormationLine", &GameMainUI::FormationLine)
        .Method("FormationColumn", &GameMainUI::FormationColumn)
        .Method("Formation1Click", &GameMainUI::Formation1Click)
        .Method("Formation2Click", &GameMainUI::Formation2Click);
}
