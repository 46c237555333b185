#pragma once
#include "platform/Component.h"

class Text;

// The foreign-affairs panel: the standing of the foreign powers and the declarations of war, which
// are also the road by which the player's own weapons start wars. Peace treaties, embassy buttons
// and the ministry building's proximity check come with the rival powers' own work.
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
    void OnDestroy() override;

    // Callers test the war flag first; these do not, and the flag is set when they return.
    void DeclareWarOnNationNW();
    void DeclareWarOnNationW();
    void DeclareWarOnNationSW();
    void DeclareWarOnNationSE();
    void DeclareWarOnNationE();
    void DeclareWarOnNationNE();
    void DeclareWarOnBlueEmpire();
    // The war crime: the war with the Nations United ends by itself 600 s later.
    void DeclareWarOnNationsUnited();
    void NationsUnitedPeace();
    // The player's weapons killing or wounding one of a power's people start the war with it, unless
    // it already runs; neighboursOnly leaves all but the six neighbours (factions 3 to 8) at peace.
    static void DeclareWarOver(int faction, bool neighboursOnly);

    void UpdateForeignRelationsUI();
    void BackButton();                                 // hides the panel

    static void Describe(TypeInfo<MinistryOfForeignAffairsUI>& t);

private:
    void DeclareWar(int power);
};
