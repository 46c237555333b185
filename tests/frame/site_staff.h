#pragma once
// The staff a nation-layer site brings out once the player is on it (the space centre's and the
// reactor's scientists and military police). A new game starts within reach of both sites, so they
// are out from its first seconds; by the time he walks up, the rebels' road vehicles and the
// raiders of the camp site north of the space centre may have shot some of them, so who still
// stands is left to the fight.
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Ref.h"

// Every one the site was to make came out, a scientist or a military policeman, and is at work.
inline void ExpectStaffOut(const std::vector<Ref<SoldierMotor>>& staff, std::size_t made) {
    ASSERT_EQ(staff.size(), made) << "the site made its staff and keeps them at work";
    for (const Ref<SoldierMotor>& person : staff) {
        ASSERT_TRUE(person);
        const Object& body = person->GetObject();
        SCOPED_TRACE(body.Name);
        EXPECT_TRUE(body.Name == "CivilianScientistT1" || body.Name == "PoliceMGRegimeMPT1");
        EXPECT_TRUE(body.ActiveInHierarchy()) << "switched on while he is on the site";
    }
}
