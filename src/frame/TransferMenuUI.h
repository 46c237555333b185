#pragma once
#include <vector>

#include "platform/Component.h"

class Text;

// The officers' quarter's transfer panel: the player steps through the start sectors 1 to 7 and is
// sent there, to his side's start place in the main battle scene or to the sector's own scene; from
// the nation layer, where no sector of the front is active, to the main menu's sector menu. One sent
// into another scene arrives at his side's start place of the chosen sector. The chosen sector is
// the game state's; showing the panel is the quarter's.
class TransferMenuUI : public Component {
public:
    static TransferMenuUI* Instance;

    ObjectRef TransferMenuFinnishMainUI, TransferMenuSovietMainUI;
    Ref<Text> StartSectorCSADisplay, StartSectorUSADisplay;
    Ref<Text> StartRegionNameCSADisplay, StartRegionNameUSADisplay;
    std::vector<ObjectRef> SectorSelectTexCSA, SectorSelectTexUSA;   // entry k - 1 for sector k
    ObjectRef StartSectorUpButton, StartSectorDownButton;             // the Finnish panel's
    ObjectRef StartSectorUpUSAButton, StartSectorDownUSAButton;       // the Soviet panel's
    ObjectRef LockedIconCSA, LockedIconUSA;
    ObjectRef GoToFrontCSAButton, GoToFrontUnionButton;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void UpdateStartSectorDisplay();
    void UpdateSectorTexCSA(int sector);
    void UpdateSectorTexUSA(int sector);
    void StartSectorUpClick();
    void StartSectorDownClick();
    void PlayButtonClick();

    static void Describe(TypeInfo<TransferMenuUI>& t);

private:
    bool arrivedByTransfer = false;
};
