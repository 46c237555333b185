#pragma once
#include <vector>

#include "platform/Component.h"

class CityControl;

// The registry of the cities: the home nation's, the foreign ones it occupies (the tribute payers)
// and every city, whose order numbers the saved owners. Every 4 s (1 s while the player flies) it
// finds the city nearest the player among every owner's and tints the nation panel's region name in
// that owner's colour.
class CityManager : public Component {
public:
    static CityManager* Instance;

    std::vector<Ref<CityControl>> Cities;                    // the home nation's
    std::vector<Ref<CityControl>> CitiesOccupiedByQuelmira;
    std::vector<Ref<CityControl>> CitiesAllInGame;           // its order is the "CityFaction" keys'
    Ref<CityControl> CityNear;                               // nearest at the last search, any owner
    float DistanceToNearestCity = 0.f;                       // m²
    Ref<CityControl> NearestQuelmiranCity;
    float DistanceToNearestQuelmiranCity = 0.f;              // m²
    float UpdateTime = 4.f;
    // The running search, shared by both searches: a search that finds nothing keeps the last city.
    float distance = 0.f;
    Ref<CityControl> nearestcity;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    CityControl* FindCityNearestPlayer();
    CityControl* FindQuelmiranCityNearest(float x, float y, float z);
    // The first city in list order strictly within range, not the nearest.
    CityControl* CheckIfCityNear(float x, float y, float z, float range);
    void CityLostToRebels(CityControl& city);

    Routine MainTimer();

    static void Describe(TypeInfo<CityManager>& t);
};
