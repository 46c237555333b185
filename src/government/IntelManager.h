#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

class Text;

// The intel inbox: the reports the foreign powers, the rebels, the armies and the oil fields send
// the player, each under the capital's name and the year. Reading and sorting them is the inbox
// panel's work.
class IntelManager : public Component {
public:
    static IntelManager* Instance;

    std::vector<int> IntelTypes;               // 100: foreign powers, rebels, armies and oil
    std::vector<std::string> IntelHeaders;     // "Quelmira City, <year>:"
    std::vector<std::string> IntelReports;
    Ref<Text> IntelCountText;                  // how many reports the inbox holds
    ObjectRef IntelButton;                     // opens the inbox; shown by every new report

    void OnCreate() override;
    void OnDestroy() override;

    void NewIntel(int type, const std::string& intel);

    static void Describe(TypeInfo<IntelManager>& t);
};

// Posts to the scene's inbox; nothing when the scene has none.
void PostIntel(int type, const std::string& intel);
