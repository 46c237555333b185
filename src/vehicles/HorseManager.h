#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// The horse the player rides or stands at, and the player's own horse: mounting, dismounting and
// bringing the player's horse into the battle. Riding itself is the horse's motor's.
class HorseManager : public Component {
public:
    static HorseManager* Instance;

    ObjectRef Activehorse;             // the horse whose mount panel is shown
    ObjectRef Horse;                   // the player's own horse
    ObjectRef CavalryHorse;
    TemplateRef HorseT1;               // the player's horse

    void OnCreate() override;
    void OnDestroy() override;

    void MountHorse();
    void DismountHorse();
    // A horse from HorseT1 3 m in front of the player, turned to his heading.
    void SpawnPlayerHorse();

    static void Describe(TypeInfo<HorseManager>& t);
};
