// Each side planner's moves of the player to a sector's first camp: beside it, 2 m off in x and z,
// his heading kept; a sector without a camp leaves him where he stands. On
// tests/scenes/front/sector_camps.json.
#include <gtest/gtest.h>

#include "front/ConfederacyStrategyManager.h"
#include "front/UnionStrategyManager.h"
#include "platform/Object.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

TEST(SectorCamps, ThePlayerIsPutBesideTheFirstCampOfTheSectorOrStaysWithoutOne) {
    struct Case {
        const char* Name;
        void (*Move)();
        Vector3 To;                                    // where his feet end up; y 1: where he stood
    };
    const Case cases[] = {
        {"Soviet 3", [] { UnionStrategyManager::Instance->TransformPlayerToSector3(); }, {102, 0, 52}},
        {"Soviet 4, the first of two", [] { UnionStrategyManager::Instance->TransformPlayerToSector4(); }, {-198, 0, 302}},
        {"Soviet 5", [] { UnionStrategyManager::Instance->TransformPlayerToSector5(); }, {302, 0, -98}},
        {"Finnish 3", [] { ConfederacyStrategyManager::Instance->TransformPlayerToSector3(); }, {-98, 0, -48}},
        {"Finnish 4 has no camp", [] { ConfederacyStrategyManager::Instance->TransformPlayerToSector4(); }, {0, 1, 0}},
        {"Finnish 5", [] { ConfederacyStrategyManager::Instance->TransformPlayerToSector5(); }, {52, 0, 252}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load("tests/scenes/front/sector_camps.json");
        w.Frames(2);
        Transform& player = PlayerMotor::Player->GetTransform();
        const Vector3 start = player.Position();
        const float heading = player.EulerAngles().y;
        c.Move();
        const Vector3 at = player.Position();
        EXPECT_NEAR(at.x, c.To.x, 1e-3f);
        EXPECT_NEAR(at.z, c.To.z, 1e-3f);
        EXPECT_NEAR(at.y, c.To.y == 0.f ? 0.f : start.y, 1e-3f) << "at the camp's height";
        EXPECT_FLOAT_EQ(player.EulerAngles().y, heading);
    }
}

} // namespace
