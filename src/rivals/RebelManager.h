#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

// The rebels' templates.
class RebelManager : public Component {
public:
    static RebelManager* Instance;

    TemplateRef RebelSoldierRPG7;              // may replace a man turning rebel at night
    TemplateRef RebelMGSoldier;                // also the surrendered rebels sent to prison
    TemplateRef RebelSoldierSniper;
    TemplateRef StrongholdBasicFlagRebel;      // raised over a seized building
    TemplateRef RebelBMP1Convoy, RebelLeFH18Howitzer, Mi24Hind_Rebel;   // their bases' convoy, gun and helicopter
    // The armed pickups and the safari car that camps, raids and convoys bring out on the roads.
    TemplateRef RebelSumo_Samurai_APC_T1, RebelSumo_Samurai_ZU23_T1, RebelSumo_Samurai_S5U16_T1, RebelVQ_SafariSand_APC_T1;
    TemplateRef RebelInfantryArmy;             // an infantry group, dropped off by convoys and raids
    TemplateRef RebelBase, RebelWorkshop, RebelFireBase, RebelAirBase;   // the bases convoys build
    TemplateRef RebelCheckpoint;               // a road post convoys set up
    TemplateRef RebelArmy;                     // a standard convoy, raised by raids
    TemplateRef ScudLauncherRebel;             // the missile launcher
    TemplateRef ScudMissileHERebel, ScudMissileCHEMRebel;   // the raids' high-explosive and chemical missiles
    TemplateRef RebelSupplyBase, RebelRoadBlock;
    TemplateRef RebelCarBomb_VQProWhite;       // the raids' car bomb

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<RebelManager>& t);
};
