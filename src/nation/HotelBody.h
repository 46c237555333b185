#pragma once
// What a hotel does, written once for both kinds of hotel building (HotelQuelmiraControl,
// HotelResortControl), which differ only in their fields' order: guests and staff held as counts
// until the player first comes within 125 m, then made once (guests booked as visits), and
// switched off as he leaves and on again as he comes back by day.
template <typename T> class TypeInfo;

namespace hotel_body {

template <typename Hotel> void CheckPlayerInArea(Hotel& hotel);
template <typename Hotel> void SpawnSimulatedTourists(Hotel& hotel);
template <typename Hotel> void TouristExitBuilding(Hotel& hotel);
template <typename Hotel> void SpawnSimulatedWorkers(Hotel& hotel);
template <typename Hotel> void SpawnMaleWorker(Hotel& hotel);
template <typename Hotel> void SpawnFemaleWorker(Hotel& hotel);
template <typename Hotel> void EnableTourists(Hotel& hotel);
template <typename Hotel> void DisableTourists(Hotel& hotel);
template <typename Hotel> void EnableWorkers(Hotel& hotel);
template <typename Hotel> void DisableWorkers(Hotel& hotel);
// The fields, methods and timer every hotel shows by name.
template <typename Hotel> void Describe(TypeInfo<Hotel>& t);

inline constexpr float CheckSeconds = 5.f;

} // namespace hotel_body
