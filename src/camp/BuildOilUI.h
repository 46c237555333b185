#pragma once
#include "platform/Component.h"

// The oil and water page of the construction menu: 32 item buttons, each choosing its installation
// for the build button and showing its help tip the first time (the pumping stations' a second
// tip the second time), and the army checkpoint on the nearest road. It keeps no data of its own.
class BuildOilUI : public Component {
public:
    // Item n of the page: chosen for the build button, the page closed, its tip shown when due.
    void BuildButtonOilClick(int n);
    // An army checkpoint on the road node nearest the player; it costs nothing here.
    void SetupArmyCheckpoint();

    template <int N> void Click() { BuildButtonOilClick(N); }
    static void Describe(TypeInfo<BuildOilUI>& t);
};
