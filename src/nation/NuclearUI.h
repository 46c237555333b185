#pragma once
#include "platform/Component.h"

class Text;

// The control room's panel: power, plutonium, depleted uranium, rods and core temperature, and the
// rod buttons. It opens as the player comes within 10 m of the room and refreshes every 2 s until
// he leaves.
class NuclearUI : public Component {
public:
    static NuclearUI* Instance;

    ObjectRef NuclearReactorControlRoomMainUI;
    Ref<Text> PowerOutputDisplay, PU239Display, DU238Display, ControlRodsDisplay, CoreTemperatureDisplay;

    void OnCreate() override;
    void OnDestroy() override;

    // He has come within reach: the refresh runs, the panel shows, filled.
    void Open();
    // He has left: the refresh stops, the panel hides.
    void Close();
    Routine MainTimer();                       // every 2 s

    void ControlRoadsIncrease();
    void ControlRoadsDecrease();
    void BackButton();
    void UpdateNuclearUI();

    static void Describe(TypeInfo<NuclearUI>& t);
};
