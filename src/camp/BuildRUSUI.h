#pragma once
#include "platform/Component.h"

// The Soviet side's unit page of the construction menu: 32 item buttons, each choosing its unit for
// the build button and closing the page. It keeps no data of its own.
class BuildRUSUI : public Component {
public:
    // Item n of the page.
    void BuildButtonRUSClick(int n);

    template <int N> void Click() { BuildButtonRUSClick(N); }
    static void Describe(TypeInfo<BuildRUSUI>& t);
};
