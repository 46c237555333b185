/*
 * Keeps the space programme's shared state and links the panel with the control room and the pad
 * through its two references. StartLaunchCountdown passes the press on to the control room and
 * schedules the arms; later the panel sets the flag that SatelliteDeployed reads. The two codecs
 * refuse lists of the wrong length on loading, so that a payload type can index either one.
 */
#include "nation/SpaceManager.h"

#include <string>

#include "nation/SpaceCenterControlRoom.h"
#include "nation/SpaceLaunchPadControl.h"
#include "platform/DataError.h"
#include "platform/Describe.h"

// SatelliteFlags is a type of its own so that this length rule applies to it and not to other
// lists of flags. The length is checked before reading, so a list of 3 is refused with v
// untouched.
template <> struct FieldCodec<SatelliteFlags> {
    static constexpr const char* Kind = "list of 4 true/false (none, then the three satellites)";
    static void Read(const Json& j, SatelliteFlags& v, LoadContext& ctx) {
        if (!j.is_array() || j.size() != PayloadTypes)
            throw DataError("expected one flag for each of the 4 payload types, got " + DescribeJson(j));
        FieldCodec<std::vector<bool>>::Read(j, v, ctx);
    }
    static Json Write(const SatelliteFlags& v) { return FieldCodec<std::vector<bool>>::Write(v); }
};

template <> struct FieldCodec<SatellitePriceList> {
    static constexpr const char* Kind = "list of 4 prices (none, then the three satellites)";
    static void Read(const Json& j, SatellitePriceList& v, LoadContext& ctx) {
        if (!j.is_array() || j.size() != PayloadTypes)
            throw DataError("expected one price for each of the 4 payload types, got " + DescribeJson(j));
        FieldCodec<std::vector<float>>::Read(j, v, ctx);
        for (float price : v)
            if (!(price >= 0.f)) throw DataError("a satellite price below 0: " + DescribeJson(j));
    }
    static Json Write(const SatellitePriceList& v) { return FieldCodec<std::vector<float>>::Write(v); }
};

SpaceManager* SpaceManager::Instance = nullptr;

void SpaceManager::OnCreate() { Instance = this; }

void SpaceManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool SpaceManager::StartLaunchCountdown() {
    SpaceCenterControlRoom* room = RefSpaceCenterControlRoom.Get();
    const bool started = room && room->StartLaunchCountdown();
    // Invoke is given names, so both methods must stay registered in Describe under these strings.
    Invoke("LaunchPadArmsOpen", 10.f);
    Invoke("LaunchPadArmsClose", 60.f);
    return started;
}

void SpaceManager::LaunchPadArmsOpen() {
    if (SpaceLaunchPadControl* pad = RefSpaceLaunchPadControl.Get()) pad->LaunchPadArmsOpen();
}

void SpaceManager::LaunchPadArmsClose() {
    if (SpaceLaunchPadControl* pad = RefSpaceLaunchPadControl.Get()) pad->LaunchPadArmsClose();
}

// Static, so callers need not look for a manager; without one, nothing counts as deployed. The
// range is tested before the cast, which would turn a negative type into a huge index.
bool SpaceManager::SatelliteDeployed(int type) {
    const SpaceManager* space = Instance;
    return space && type >= 0 && type < static_cast<int>(space->SatelliteTypesDeployed.size()) &&
           space->SatelliteTypesDeployed[static_cast<std::size_t>(type)];
}

void SpaceManager::Describe(TypeInfo<SpaceManager>& t) {
    using S = SpaceManager;
    t.Field("RefSpaceLaunchPadControl", &S::RefSpaceLaunchPadControl)
        .Field("RefSpaceCenterControlRoom", &S::RefSpaceCenterControlRoom)
        .Field("SatelliteTypesDeployed", &S::SatelliteTypesDeployed)
        .Field("SatellitePrices", &S::SatellitePrices)
        .Field("SoyuzRocket", &S::SoyuzRocket);
    t.Method("LaunchPadArmsOpen", &S::LaunchPadArmsOpen)
        .Method("LaunchPadArmsClose", &S::LaunchPadArmsClose);
}

REGISTER_COMPONENT(SpaceManager);
