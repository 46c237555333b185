#pragma once
#include "platform/Component.h"

class Text;

// The foreign-affairs panel: the standing of the foreign powers, declarations of war (also the road
// by which the player's own weapons start wars), peace treaties and embassies, and the war with the
// Nations United that a war crime brings. The ministry building opens it as the player walks up.
class MinistryOfForeignAffairsUI : public Component {
public:
    static MinistryOfForeignAffairsUI* Instance;

    ObjectRef MinistryOfForeignAffairsMainUI;
    Ref<Text> RelationBlueEmpire, RelationRedEmpire, RelationNationNW, RelationNationW, RelationNationSW,
        RelationNationSE, RelationNationE, RelationNationNE;
    Ref<Text> EmbassyBlueEmpire, EmbassyRedEmpire, EmbassyNationNW, EmbassyNationW, EmbassyNationSW,
        EmbassyNationSE, EmbassyNationE, EmbassyNationNE;
    ObjectRef DeclareWarButtonBlueEmpire, DeclareWarButtonRedEmpire, DeclareWarButtonNW, DeclareWarButtonW,
        DeclareWarButtonSW, DeclareWarButtonSE, DeclareWarButtonE, DeclareWarButtonNE;
    // Shown when a power offers peace; the treaty itself is signed on the panel.
    ObjectRef MakePeaceButtonBlueEmp, MakePeaceButtonRedEmpire, MakePeaceButtonNW, MakePeaceButtonW,
        MakePeaceButtonSW, MakePeaceButtonSE, MakePeaceButtonE, MakePeaceButtonNE;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Callers test the war flag first; these do not, and the flag is set when they return.
    void DeclareWarOnNationNW();
    void DeclareWarOnNationW();
    void DeclareWarOnNationSW();
    void DeclareWarOnNationSE();
    void DeclareWarOnNationE();
    void DeclareWarOnNationNE();
    void DeclareWarOnBlueEmpire();
    void DeclareWarOnRedEmpire();
    // Treaties: only the buttons sign them; a neighbour's brings the Nations United to its border.
    void MakePaceBlueEmpire();
    void MakePaceRedEmpire();
    void MakePaceNationNW();
    void MakePaceNationW();
    void MakePaceNationSW();
    void MakePaceNationSE();
    void MakePaceNationE();
    void MakePaceNationNE();
    // An embassy opens or closes, unless the power is at war.
    void EmbassyAllowBlueEmpire();
    void EmbassyAllowRedEmpire();
    void EmbassyAllowNW();
    void EmbassyAllowW();
    void EmbassyAllowSW();
    void EmbassyAllowSE();
    void EmbassyAllowE();
    void EmbassyAllowNE();
    // The war crime: the war with the Nations United ends by itself 600 s later.
    void DeclareWarOnNationsUnited();
    void NationsUnitedPeace();
    // The player's weapons killing or wounding one of a power's people start the war with it, unless
    // it already runs; neighboursOnly leaves all but the six neighbours (factions 3 to 8) at peace.
    static void DeclareWarOver(int faction, bool neighboursOnly);

    void UpdateForeignRelationsUI();
    void BackButton();                                 // hides the panel
    Routine MainTimer();                               // every 1 s: the labels of a shown panel

    static void Describe(TypeInfo<MinistryOfForeignAffairsUI>& t);

private:
    void DeclareWar(int power);
    void MakePeace(int power);
    void EmbassyToggle(int power);
};
