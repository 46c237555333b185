#pragma once
// Hill 203 of the battle scene in Soviet hands before the player comes: its Finnish garrison is
// gone and three Soviet men have walked in, so the point is side 2's and its fort panel opens
// when he enters.
#include <vector>

#include "platform/MathTypes.h"

#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "support/TestWorld.h"

inline std::vector<SoldierMotor*> Hill203TakenBySovietMen(TestWorld& w) {
    const Vector3 hill = w.Find("Hill203").GetTransform().Position();
    for (Object* o : w->Objects()) {
        const Vector3 at = o->GetTransform().Position();
        if (o->Tag == "SoldierS" && glm::distance(Vector2(at.x, at.z), Vector2(hill.x, hill.z)) < 15.f) w.Kill(*o);
    }
    w.Frames(2);
    std::vector<SoldierMotor*> men;
    for (float x : {-3.f, 0.f, 3.f}) {
        men.push_back(w.Spawn("SoldierN", hill + Vector3(x, 0.f, 2.f), {0.f, 180.f, 0.f}).GetComponent<SoldierMotor>());
        w.Frames(2);
    }
    return men;
}
