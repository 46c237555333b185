#pragma once
#include "platform/Component.h"

class NuclearReactorControlRoom;

// The nuclear programme: the reactor's control room, whether the player has inspected the site, and
// the stock of finished warheads, which the ballistic launcher draws on. Nothing of it is saved; a
// scene starts from its data. 200 s into a scene whose programme has not started, the intel inbox
// reports the reactor finished.
class NuclearManager : public Component {
public:
    static NuclearManager* Instance;

    Ref<NuclearReactorControlRoom> RefReactorControlRoom;
    bool NuclearProgramMsgDisplayed = false;   // the completion report has gone out
    bool NuclearSiteInspected = false;         // the core runs only once he has been in the control room
    bool NuclearProgramStarted = false;        // set at scene start: no report
    int NuclearWarheadsReady = 0;

    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

    void DisplayNuclearProgramMsg();

    static void Describe(TypeInfo<NuclearManager>& t);
};
