#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The civilians at work in the scene and the passport checks. The check panel's handlers are the
// government subsystem's.
class CivilianManager : public Component {
public:
    static CivilianManager* Instance;

    int CiviliansDeployed = 0;                 // live civilians at work
    std::vector<ObjectRef> ActiveCitizens;     // bodies picked for a passport check
    ObjectRef ActiveCitizenMain;               // the body whose passport the panel shows
    TemplateRef RebelT1;                       // a male rebel who replaces a civilian turning rebel
    TemplateRef CivilianFemaleBlackRebel;      // a female one

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<CivilianManager>& t);
};
