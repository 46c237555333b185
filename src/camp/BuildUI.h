#pragma once
#include "platform/Component.h"

// The hammer's construction menu: its category buttons open a category's panel over the HUD, the
// rotate button adds a quarter turn to what is built next, the build button hands the build to the
// active category's manager and puts the hammer away, and 32 legacy buttons choose the legacy
// builder's item. The items, prices and checks are the managers'; ground digging is the terrain's.
class BuildUI : public Component {
public:
    static BuildUI* Instance;

    ObjectRef BuildDefenseUI, BuildGERUI, BuildRUSUI, BuildOILUI, BuildAGROUI;
    float BuildRotation = 0.f;                 // degrees added to his heading; never wraps

    void OnCreate() override;
    void OnDestroy() override;

    void BuildDefenseTypeButtonClick();
    void BuildUnitsTypeButtonClick();
    void BuildOilTypeButtonClick();
    void BuildAgroTypeButtonClick();
    void BuildBackButtonClick();
    void RotateClick();
    void BuildMainButtonClick();
    // Lowers the ground 2 m ahead of the player and paints it dug, whatever is chosen; free.
    void DigButtonClick();
    void BuildButton1Click();
    void BuildButton2Click();
    void BuildButton3Click();
    void BuildButton4Click();
    void BuildButton5Click();
    void BuildButton6Click();
    void BuildButton7Click();
    void BuildButton8Click();
    void BuildButton9Click();
    void BuildButton10Click();
    void BuildButton11Click();
    void BuildButton12Click();
    void BuildButton13Click();
    void BuildButton14Click();
    void BuildButton15Click();
    void BuildButton16Click();
    void BuildButton17Click();
    void BuildButton18Click();
    void BuildButton19Click();
    void BuildButton20Click();
    void BuildButton21Click();
    void BuildButton22Click();
    void BuildButton23Click();
    void BuildButton24Click();
    void BuildButton25Click();
    void BuildButton26Click();
    void BuildButton27Click();
    void BuildButton28Click();
    void BuildButton29Click();
    void BuildButton30Click();
    void BuildButton31Click();
    void BuildButton32Click();

    static void Describe(TypeInfo<BuildUI>& t);

private:
    void OpenPanel(const ObjectRef& panel);
    void LegacyButton(int button);
};
