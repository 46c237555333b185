#include "nation/NuclearMeltdownCloud.h"

#include <cmath>

#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {

constexpr float PulseSeconds = 0.2f;           // a pulse's trigger lasts this long
constexpr int EndsAfterSeconds = 600;
const Quaternion Unrotated(1.f, 0.f, 0.f, 0.f);

} // namespace

void NuclearMeltdownCloud::OnStart() {
    StartRoutine("MainTimer");                 // its first wait is the template's RandTime
    RandTime = MovingCloud ? Random::RangeInclusive(2, 3) : Random::RangeInclusive(5, 19);
    FaceTheSecondCity();
    SpeedOfCloud = Random::Range(0.3f, 0.5f);
}

// With fewer than two cities, or the city straight under it, the cloud keeps the heading it was made
// with rather than aiming at nothing.
void NuclearMeltdownCloud::FaceTheSecondCity() {
    const CityManager* cities = CityManager::Instance;
    if (!cities || cities->CitiesAllInGame.size() < 2) return;
    const CityControl* city = cities->CitiesAllInGame[1].Get();
    if (!city) return;
    Vector3 towards = city->GetTransform().Position() - GetTransform().Position();
    towards.y = 0.f;
    if (towards.x * towards.x + towards.z * towards.z < 1e-6f) return;
    GetTransform().SetRotation(Math::LookRotation(towards));
}

void NuclearMeltdownCloud::OnFrame() {
    if (!MovingCloud) return;
    Transform& at = GetTransform();
    at.SetPosition(at.Position() + at.Forward() * (SpeedOfCloud * 30.f * Time::DeltaTime()));
}

int NuclearMeltdownCloud::NextWait() const { return MovingCloud ? Random::RangeInclusive(2, 3) : Random::RangeInclusive(10, 29); }

// Each pulse's trigger goes 0.2 s after it came, by the world's own delayed removal, so neither the
// cloud's end nor its next pulse leaves one standing.
Routine NuclearMeltdownCloud::MainTimer() {
    float wait = static_cast<float>(RandTime);
    for (;;) {
        co_await Wait(wait);
        TimeSinceMeltdown += RandTime;
        RandTime = NextWait();
        if (NuclearCloudDmgColPrefab) {
            DmgCol = Instantiate(NuclearCloudDmgColPrefab, GetTransform().Position(), Unrotated);
            if (DmgCol) Destroy(DmgCol.Get(), PulseSeconds);
        }
        if (TimeSinceMeltdown > EndsAfterSeconds && !MeltdownOver) {
            Show(NuclearCloudParticles, false);
            MeltdownOver = true;
            Destroy(&GetObject());
            co_return;
        }
        wait = static_cast<float>(RandTime);
    }
}

void NuclearMeltdownCloud::Describe(TypeInfo<NuclearMeltdownCloud>& t) {
    using C = NuclearMeltdownCloud;
    t.Field("NuclearCloudParticles", &C::NuclearCloudParticles)
        .Field("NuclearCloudDmgColPrefab", &C::NuclearCloudDmgColPrefab).Required()
        .Field("RandTime", &C::RandTime)
        .Field("TimeSinceMeltdown", &C::TimeSinceMeltdown)
        .Field("MeltdownOver", &C::MeltdownOver)
        .Field("MovingCloud", &C::MovingCloud)
        .Field("SpeedOfCloud", &C::SpeedOfCloud)
        .Field("DmgCol", &C::DmgCol);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(NuclearMeltdownCloud);
