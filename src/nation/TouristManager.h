#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class ArmyNavi;
class SoldierMotor;

// Tourism's hub: it makes the tourists who step out of hotels and terminals and the tourist convoys
// that leave the capital's airport, counts their visits and has the tourism ministry book each
// one's spending. It keeps the totals the ministry rates and its panel shows: the tourists who came
// and those killed (a dying tourist adds one), the rating, what they spent, and the counts of
// hotels, resorts and attractions.
class TouristManager : public Component {
public:
    static TouristManager* Instance;

    std::vector<Ref<SoldierMotor>> TouristsSpawned;       // every tourist made here; only added to
    std::vector<Ref<ArmyNavi>> TouristConvoysSpawned;     // a convoy leaves it when it leaves play
    int TouristConvoysDestroyedTotal = 0;                 // lost to rebel raids
    int TouristConvoysReturnedTotal = 0;                  // back at the capital airport
    int TouristVisitedTotal = 0;
    int TouristKilledTotal = 0;
    float TouristRating = 1.f;                 // 1..10
    float TouristIncomeTotal = 0.f;            // millions
    int Hotels = 0, Resorts = 0, Attractions = 0;
    std::vector<TemplateRef> CivilianTouristPrefabs;      // at least six: entries 0 to 5 are drawn
    TemplateRef TouristConvoyPrefab;
    TemplateRef TouristPrefab;                 // the one drawn last
    ObjectRef Tourist, TouristConvoy;          // the last made

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // One tourist at `posobj`, booked as a visit and paid for; none (and nothing booked) when the
    // drawn template is missing.
    SoldierMotor* SpawnNewTourists(const Object& posobj);
    // A convoy of 4 to 8 tourists from the capital's airport, all booked at once; none without the
    // airport's road node or with no visas issued.
    void SpawnTourstConvoy();

    Routine MainTimer();                       // every 30 s

    static void Describe(TypeInfo<TouristManager>& t);

private:
    const Object* ConvoyStart() const;
};
