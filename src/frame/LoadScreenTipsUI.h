#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// The tips shown on the loading screen of a resumed game; the main menu draws one.
class LoadScreenTipsUI : public Component {
public:
    static LoadScreenTipsUI* Instance;

    std::vector<std::string> Tips;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<LoadScreenTipsUI>& t);
};
