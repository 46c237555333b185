#pragma once
#include "platform/Component.h"

// The splash of the first scene: it opens the main menu at every start of the application, always
// in English, and brings back the volume the user set in the settings.
class SplashScreenControl : public Component {
public:
    static SplashScreenControl* Instance;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<SplashScreenControl>& t);
};
