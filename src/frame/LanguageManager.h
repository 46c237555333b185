#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// Holds the Cyrillic typewriter font that the orders panel and the cockpit panel put on their
// texts when they show Russian.
class LanguageManager : public Component {
public:
    static LanguageManager* Instance;

    FontRef RussianCyricllicCourrierNew;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<LanguageManager>& t);
};
