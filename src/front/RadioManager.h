#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// The field radio's tuning and the artillery modes it calls. A frequency of 4.6 to 6.6 MHz in
// 0.1 MHz steps is one of 21 channels, each with a name and a transmit flag from the scene data.
// Saving ammunition and fast fire each last 180 s; the field guns of the player's side read them.
class RadioManager : public Component {
public:
    static RadioManager* Instance;

    static constexpr int ChannelCount = 21;

    ObjectRef ActiveRadio;                     // the set whose panel is shown
    int ActiveRadioChannel = 10;               // 0 to 20
    std::vector<std::string> ChannelNames;
    std::vector<bool> ChannelTransmitable;
    float Frequency = 5.5f;                    // MHz
    float FrequencyMin = 4.6f, FrequencyMax = 6.6f;
    bool SelectAirstrikeTarget = false;        // the map's icons ignore taps while set
    bool SelectBarrageTarget = false;          // the next stronghold tapped on the map is the barrage's
    bool SavingAmmo = false;
    bool FastFire = false;
    bool FastFireAvailable = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // One 0.1 MHz step, from the lowest to the highest and back round.
    void FrequencyDown();
    void FrequencyUp();
    void ChannelUpdate();
    void SaveAmmoStart();
    void SaveAmmoEnd();
    void FastFireStart();
    void FastFireEnd();
    // The channel's name and flag; a channel the scene data leaves out has no name and no transmit.
    std::string ChannelName(int channel) const;
    bool Transmitable(int channel) const;

    static void Describe(TypeInfo<RadioManager>& t);
};
