#pragma once
#include "platform/Component.h"

// The defence page of the construction menu: 32 item buttons, each choosing its structure (and its
// preview) for the build button and closing the page. It keeps no data of its own.
class BuildDefenseUI : public Component {
public:
    // Item n of the page.
    void BuildButtonClick(int n);

    template <int N> void Click() { BuildButtonClick(N); }
    static void Describe(TypeInfo<BuildDefenseUI>& t);
};
