#pragma once
// The road a new player takes to the front, by taps, keys and time alone, from the first scene: the
// splash, the main menu, a new Soviet infantry game, the nation layer; there he backs up to the
// officers' quarter behind his start place, opens its transfer panel, steps to the sector and goes
// to the front, which opens the main menu's sector menu; its go-to-front button loads the sector's
// battle scene ("GameMain" for sectors 1 to 4). He ends there at his side's start place.
// StartANewGame is the road's first half, to the nation layer.
#include <string>

#include <gtest/gtest.h>

#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace front_road {

inline float FlatDistance(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

// Taps a button as a player would, failing the test (not crashing it) when the scene has none
// shown by that name.
inline bool Tap(TestWorld& w, const std::string& button) {
    Object* o = w.TryFind(button);
    if (!o || !o->ActiveInHierarchy()) {
        ADD_FAILURE() << "no button \"" << button << "\" shown in "
                      << (w->ActiveScene() ? w->ActiveScene()->Name : std::string("no scene"));
        return false;
    }
    ui::Click(*o);
    return true;
}

// He backs (s held) towards the quarter behind him until he stands at its door; its next check
// opens its panel.
inline bool BackUpTo(TestWorld& w, const std::string& quarter) {
    Object* door = w.TryFind(quarter);
    if (!door || !PlayerMotor::Player) {
        ADD_FAILURE() << "no " << quarter << " or no player";
        return false;
    }
    const Vector3 at = door->GetTransform().Position();
    const auto player = [] { return PlayerMotor::Player->GetTransform().Position(); };
    w.PressKey("s");
    for (int frame = 0; frame < 30 * 10 && FlatDistance(player(), at) > 1.f; ++frame) w.Frames(1);
    w.ReleaseKey("s");
    w.Seconds(1.5);
    EXPECT_LT(FlatDistance(player(), at), 2.f) << "he stands at the door of " << quarter;
    return true;
}

} // namespace front_road

// From an empty test world by the main menu's taps to a new Soviet infantry game, which starts in
// the nation layer; false (the test failed) when the road is broken.
inline bool StartANewGame(TestWorld& w) {
    using front_road::Tap;
    try {
        w->StartIn("Boot");
    } catch (const DataError& e) {
        ADD_FAILURE() << "the first scene failed: " << e.what();
        return false;
    }
    w.Seconds(1);
    for (const char* button : {"NewGameButton", "InfantryButton", "ConfirmBranchButton", "JoinArmyButton"}) {
        if (!Tap(w, button)) return false;
        w.Seconds(0.3);
    }
    w.Seconds(1.5);
    return true;
}

// From an empty test world to the battle scene of the sector (1 to 8).
inline void WalkToTheFront(TestWorld& w, int sector) {
    using front_road::Tap;
    if (!StartANewGame(w)) return;
    if (!front_road::BackUpTo(w, "OfficersQuarterStart") || !Tap(w, "TransferButton")) return;
    // The transfer panel steps up to sector 7, the menu's sector menu on to 8.
    for (int k = 1; k < sector && k < 7; ++k)
        if (!Tap(w, "StartSectorUpUSAButton")) return;
    if (!Tap(w, "GoToFrontUnionButton")) return;
    w.Seconds(0.5);
    for (int k = 7; k < sector; ++k)
        if (!Tap(w, "StartSectorUpUSAButton")) return;
    if (!Tap(w, "GoToFrontUnionButton")) return;
    w.Seconds(0.5);
}
