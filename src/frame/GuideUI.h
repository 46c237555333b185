#pragma once
#include "platform/Component.h"

// The nation layer's guide: a panel of nine pages, opened from the tool menu, one page shown at a
// time. The panel keeps the page it was left on.
class GuideUI : public Component {
public:
    static GuideUI* Instance;

    ObjectRef GuideMainUI;
    ObjectRef General, Dinars, Oil, Water, Farming, Civilian, Soldier, Rebel, Map;

    void OnCreate() override;
    void OnDestroy() override;

    void HelpButton();
    void BackButton();
    void GeneralButton();
    void DinarsButton();
    void OilButton();
    void WaterButton();
    void FarmingButton();
    void CivilianButton();
    void SoldierButton();
    void RebelButton();
    void MapButton();

    static void Describe(TypeInfo<GuideUI>& t);

private:
    void ShowPage(const ObjectRef& page);
};
