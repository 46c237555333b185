#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// The intel inbox: the reports the foreign powers, the rebels, the armies and the oil fields send
// the player, each under the capital's name and the year it came in. The three lists run side by
// side, the newest report last; the player reads them newest first through the inbox panel.
class IntelManager : public Component {
public:
    static IntelManager* Instance;

    std::vector<int> IntelTypes;               // 100 nearly always; 2 a seized rebel base, 3 an invasion
    std::vector<std::string> IntelHeaderTexts; // "Quelmira City, <year>:", fixed when it came in
    std::vector<std::string> IntelTexts;
    int LifetimeIntelCount = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void NewIntel(int type, const std::string& intel);
    // The newest waiting report into the panel; with none left the inbox's controls go.
    void SetNextIntelDisplay();
    void IntroductionIntel1();
    void IntroductionEarlyStartIntel1();
    void IntroductionIntel2();

    static void Describe(TypeInfo<IntelManager>& t);
};

// Posts to the scene's inbox; nothing when the scene has none.
void PostIntel(int type, const std::string& intel);
