#pragma once
#include "platform/Component.h"

// The Finnish side's unit page of the construction menu: 32 item buttons, each choosing its unit
// for the build button and closing the page. It keeps no data of its own.
class BuildGERUI : public Component {
public:
    // Item n of the page.
    void BuildButtonGERClick(int n);

    template <int N> void Click() { BuildButtonGERClick(N); }
    static void Describe(TypeInfo<BuildGERUI>& t);
};
