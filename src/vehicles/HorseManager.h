#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// The horse the player rides or stands at, and the player's own horse. Mounting, dismounting and
// spawning move the player, so they come with the player's body.
class HorseManager : public Component {
public:
    static HorseManager* Instance;

    ObjectRef Activehorse;             // the horse whose mount panel is shown
    ObjectRef Horse;                   // the player's own horse
    ObjectRef CavalryHorse;
    TemplateRef HorseT1;               // the player's horse

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<HorseManager>& t);
};
