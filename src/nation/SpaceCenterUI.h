#pragma once
#include "platform/Component.h"

class Text;

// The control room's launch panel: the payload chosen and its price, the start button, and the
// readouts of the rocket on the pad or in flight. Once a paid rocket has flown and gone, the next
// refresh records its payload as deployed.
class SpaceCenterUI : public Component {
public:
    static SpaceCenterUI* Instance;

    ObjectRef SpaceCenterControlRoomMainUI;
    Ref<Text> RocketFuelDisplay;               // the scene data fills it
    Ref<Text> RocketConditionDisplay, RocketAltitudeDisplay;
    Ref<Text> PayloadTypeDisplay, PayloadPriceDisplay, CountdownTimerDisplay;
    ObjectRef StartCountdownButton;
    bool SatelliteDeployedMsgDisplayed = false;   // the rocket on the pad's payload is recorded
    int PayloadType = 0;                          // 0 none, 1 to 3 the satellites

    void OnCreate() override;
    void OnDestroy() override;
    Routine MainTimer();                       // every 1 s, run by the control room

    void PayloadUpButton();
    void PayloadDownButton();
    void PayloadUpdate();
    void StartLaunchCountdownTimer();
    void BackButton();
    void ResetForNextRocket();
    void UpdateSpaceCenterUI();

    // What that satellite costs in the national currency now; 0 for no payload.
    static float PriceOf(int type);
    // The altitude the panel shows for a rocket at that height.
    static int ShownAltitude(float y);

    static void Describe(TypeInfo<SpaceCenterUI>& t);
};
