#pragma once
#include "platform/Component.h"

class SoldierAI;

// The trigger sensor of a soldier brain, on a child object of the person. The brain switches it on
// for one physics step in a pulse; every collider inside it then is classified here by tag, side and
// war state: enemies go to the brain's Targets, practice targets to TargetDummies, and an
// artilleryman touching a gun takes a free crew post or an abandoned enemy gun.
class SoldierDetect : public Component {
public:
    Ref<SoldierAI> FromSoldierAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<SoldierDetect>& t);

private:
    void SideOneContact(Collider& other, SoldierAI& brain);
    void SideTwoContact(Collider& other, SoldierAI& brain);
    void CrewPostContact(Object& gun, SoldierAI& brain);
    void SpotPlayer(Object& player, SoldierAI& brain);
};
