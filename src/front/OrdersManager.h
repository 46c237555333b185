/*
 * Holds a single order's state in public fields and declares the calls that open and close it. An
 * order begins in one of the Issue methods, chosen by the kind of order, while completion,
 * failure, retreat and cancelling have calls of their own. Other components reach the fields
 * through Instance, as the timer in OrdersUI does with OrderRead and ReportRead. The long run of
 * strings holds the sheet's phrases, split so that a place or ship name fits between them.
 */
#pragma once
#include <string>

#include "platform/Component.h"

class IroncladControl;
class Object;
class OrdersUI;
class Text;

// The player's one standing order from headquarters: it writes the order sheet, shows the HUD's
// order panel, marks the target in the world and on the map, and ends the order with its reward,
// headline and bugle. The planners issue attack and defence orders and the capture code completes
// them; deciding when to attack is the planners' work. Also fills the casualty report.
class OrdersManager : public Component {
public:
    // Can be null, so test it before use: OrdersUI fetches it anew on each pass and stills both
    // icons while there is no manager.
    static OrdersManager* Instance;

    Ref<OrdersUI> FromOrdersUI;
    // Two marked-target fields because the types differ: a stronghold is a plain Object, a ship an
    // IroncladControl. NewOrderMarker and NewNavalOrderMarker split the same way.
    ObjectRef OrderMarkedStronghold;
    Ref<IroncladControl> OrderMarkedShip;
    int OrderTimeCounter = 0;
    int MaxOrderRuntime = 0;                   // seconds
    // While this is false OrdersUI pulses the order icon; once true, the icon settles at normal
    // size on the next 0.5 s pass. ReportRead does the same for the report icon.
    bool OrderRead = false;
    bool ReportRead = false;
    std::string TargetName;
    std::string IntroText, MidText, RiskText, EndText, PostText;
    bool CasualtyReportSet = false;
    Ref<Text> ConfederateReportText, UnionReportText, ReportSignaureText;
    bool OrderStanding = false;
    // A plain int, so these codes are a convention between the code that sets it and the code that
    // reads it; a new kind of order needs a number not yet listed.
    int OrderType = 0;                         // 0 none, 1 attack, 2 defence, 3 and 4 transfer, 5 report, 6 naval
    ObjectRef TransferStronghold;
    bool AtDefendStronghold = false;

    // Phrases carry their own edge spaces and punctuation: "Defend " + X + ", and hold it at all
    // cost." + " Soviet attack imminent!" reads as one sentence. Drop an edge space and words run
    // together.
    std::string DefendOrderTextIntro1a = "Strengthen the defenses of ", DefendOrderTextIntro1aRUS = "Усилить оборону ";
    std::string DefendOrderTextIntro1b = "Fortify your position at ", DefendOrderTextIntro1bRUS = "Укрепить свою позицию в ";
    std::string DefendOrderTextIntro1c = "Defend ", DefendOrderTextIntro1cRUS = "защищать ";
    std::string DefendOrderTextRiskMax = ", and hold it at all cost.", DefendOrderTextRiskMaxRUS = ", и держите это любой ценой.";
    std::string DefendOrderTextRiskMed, DefendOrderTextRiskMedRUS, DefendOrderTextLow, DefendOrderTextLowRUS;
    std::string DefendOrderCSATextEnd = " Soviet attack imminent!", DefendOrderCSATextEndRUS = " Советская атака неизбежна!";
    std::string DefendOrderUnionTextEnd = " Axis attack imminent!", DefendOrderUnionTextEndRUS = " Финская атака неизбежна!";
    std::string AttackOrderText1a = "Attack the enemy forces at ", AttackOrderText1aRUS = "Атакуй врага в ";
    std::string AttackOrderText1b = "Lead your forces in the assault on ", AttackOrderText1bRUS = "Веди свои силы в штурм ";
    std::string AttackOrderText1c = "Charge the enemy lines at ", AttackOrderText1cRUS = "Атакуйте линии врага в ";
    std::string AttackOrderTextRiskMax = ", and capture it at all cost.", AttackOrderTextRiskMaxRUS = ", и захватить его любой ценой.";
    std::string AttackOrderTextRiskMed, AttackOrderTextRiskMedRUS, AttackOrderTextLow, AttackOrderTextLowRUS;
    std::string CounterAttackOrderText1a = "Launch a counter attack at ", CounterAttackOrderText1aRUS = "Начать контратаку в ";
    std::string CounterAttackOrderText1b = "Rally your forces and retake ", CounterAttackOrderText1bRUS = "Собери свои силы и отбей ";
    std::string CounterAttackOrderText1c = "Mount a counter attack to retake ",
                CounterAttackOrderText1cRUS = "Сделайте контратаку, чтобы вернуть ";
    std::string PlannedAttackText = " Standby for signal to launch assault.", PlannedAttackTextRUS = " Ожидание сигнала для атаки.";
    std::string AttackNowText = " Execute at once!", AttackNowTextRUS = " Атакуй сразу!";
    // From here to the end of the list the phrases have no RUS partner, unlike the defence and
    // attack ones above.
    std::string SectorTransferOrderText1a = "You have been transferred to ", SectorTransferOrderText1b = "Redeploy your men to ",
                SectorTransferOrderText1c = "Lead your forces to ";
    std::string NewSectorTransferOrderText1a = "New sector transfer to ", NewSectorTransferOrderText1b = "March to new sector, ",
                NewSectorTransferOrderText1c = "New sector redeplyment to ";
    std::string NavalAttackOrderCSNText1a = "Attack the enemy Flagship ", NavalAttackOrderCSNText1b = "Lead your ships in the attack on ",
                NavalAttackOrderCSNText1c = "Engage the Soviet Flagship ";
    std::string NavalAttackOrderUnionText1a = "Attack the enemy Ironclad ",
                NavalAttackOrderUnionText1b = "Lead your ships in the attack on ", NavalAttackOrderUnionText1c = "Engage the Finnish Ram ";
    std::string NavalAttackOrderTextRiskMax = ", and sink her at all cost.";
    std::string ReportToHqOrderText1a = "Report to the ";
    std::string ReinforcementsOrderPositiveText, ReinforcementsOrderNegativeText;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    Routine MainTimer();                       // clears CasualtyReportSet at hour 4

    // Targets come by reference, so a caller must already hold a live object; IssueReportToHqOrder
    // takes a division number instead.
    void IssueAttackOrder(Object& target);
    void IssueCounterAttackOrder(Object& target);
    void IssueDefendOrder(Object& target);
    void IssueTransferOrderSameSector(Object& target);
    void IssueTransferOrderNewSector(Object& target);
    void IssueReportToHqOrder(int divisionnr);
    void IssueNavalMapNavyAttackOrder(IroncladControl& target);
    void NewOrderMarker(Object& stronghold);
    void NewNavalOrderMarker(IroncladControl& ship);

    void AttackOrderComplete();
    void AttackStopRetreatOrder();
    void DefendOrderComplete();
    void DefendOrderFailed();
    void TransferOrderSameSectorComplete();
    void TransferOrderNewSectorComplete();
    void CancelNavyOrder();                    // the naval order's end, 300 s after its issue
    void ResetOrder();

    void OrderButtonClicked();
    void ReportButtonClicked();
    void CasualtyReport();

    // The sheet's date: the campaign clock counted from 30 November 1939, by the calendar.
    static std::string OrderDate(int gameMonths, int gameDays);

    static void Describe(TypeInfo<OrdersManager>& t);

private:
    // Five strings stand in a row, so arguments in the wrong order still compile. None of them is
    // for RiskText.
    void Issue(int type, int maxRuntime, const std::string& target, const std::string& intro, const std::string& mid,
               const std::string& end, const std::string& post, bool written);
    void SetOrderPlaceTime();
    void SetOrderPlaceTimeNavy();
    // English goes before Russian, and englishEverywhere before recall; both pairs share a type,
    // so a swap goes unnoticed at build time.
    void End(float xp, const std::string& english, const std::string& russian, bool englishEverywhere, bool recall);
};
