/*
 * Keeps the player's one standing order, from the sheet that announces it to the headline that
 * closes it. The ground orders choose their texts and go through Issue, which sets the order's
 * state, fills the sheet and shows it; the naval order sets the same state itself. Endings that
 * bring XP or a headline go through End, which calls ResetOrder before paying out. Target markers
 * are set by separate calls but cleared by ResetOrder. The casualty report is built here too,
 * independently of any order.
 */
#include "front/OrdersManager.h"

#include <array>
#include <charconv>

#include "camp/ResManager.h"
#include "front/OrdersUI.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/LanguageManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "frame/TimeManager.h"
#include "naval/IroncladControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"

OrdersManager* OrdersManager::Instance = nullptr;

namespace {

// The commanders-in-chief who sign the sheets and reports.
const char* const SovietCommander = "Arkady Volkov";
const char* const FinnishCommander = "Eero Halonen";

// Without a GameManager the player counts as Soviet and the language as 1, which is English.
bool PlayerSoviet() { return !GameManager::Instance || GameManager::Instance->UnionFaction; }
// Values up to 1 mean English and 2 means Russian. With any other value the attack, counter-attack
// and defend sheets keep the body text they had.
int Language() { return GameManager::Instance ? GameManager::Instance->Language : 1; }

// An unassigned text is skipped, so callers need not test each one. They must still check
// FromOrdersUI or the HUD before reaching into it for the text.
void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// Gives the shortest form that reads back as the same float: 80 becomes "80" and 92.5 becomes
// "92.5", where std::to_string would add zeros up to six decimals. The buffer has room for any
// float in this form. No terminator is written, so the length comes from result.ptr.
std::string Plain(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Any k other than 0 or 1 gives the third text; callers draw from 0 to 2. The result refers to one
// of the arguments and must not outlive them.
const std::string& Pick(int k, const std::string& a, const std::string& b, const std::string& c) {
    return k == 0 ? a : k == 1 ? b : c;
}

// Takes a pointer to member, so a caller can name a clip without knowing whether SoundClips
// exists; the clip is looked up only once both instances are found.
void Bugle(ClipRef SoundClips::*clip) {
    if (SoundSources2D::Instance && SoundClips::Instance)
        SoundSources2D::Instance->PlayBugleSound(SoundClips::Instance->*clip, 0.25f, 1.f);
}

// A target without a StrongpointControl gives an empty name, and the sheet is then written without
// one.
std::string StrongholdNameOf(Object& target) {
    const StrongpointControl* point = target.GetComponent<StrongpointControl>();
    return point ? point->StrongholdName : std::string();
}

} // namespace

void OrdersManager::OnCreate() { Instance = this; }

void OrdersManager::OnStart() {
    // Started before the check for the sheet, so the loop runs even when no OrdersUI is linked.
    StartRoutine("MainTimer");
    if (!FromOrdersUI) return;
    // The font is set whatever the language is at this moment, and this class does not change it
    // again.
    if (LanguageManager::Instance && FromOrdersUI->OrderMainText)
        FromOrdersUI->OrderMainText->Font = LanguageManager::Instance->RussianCyricllicCourrierNew;
    // The report's signature is written only here, so it keeps the side the player has at the
    // start. The officer on the order sheet is written anew by SetOrderPlaceTime.
    Write(ReportSignaureText, PlayerSoviet() ? SovietCommander : FinnishCommander);
}

void OrdersManager::OnDestroy() {
    // Only the current instance clears the pointer, so a replacement that has already registered
    // itself stays reachable.
    if (Instance == this) Instance = nullptr;
}

Routine OrdersManager::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        // Every pass during game hour 4 clears the flag that CasualtyReport sets. The game hour
        // has to last longer than the one-second wait, or the loop could step over it.
        if (TimeManager::Instance && TimeManager::Instance->GameHours == 4) CasualtyReportSet = false;
    }
}

std::string OrdersManager::OrderDate(int gameMonths, int gameDays) {
    // The campaign clock has months of 30 days; the sheet reads the calendar.
    int day = 30, month = 11, year = 1939;
    // Walks forward one day at a time from 30 November 1939. A count of zero or less gives that
    // date itself; 1 month and 2 days are 32 steps and give "1/1/1940.".
    for (int left = gameMonths * 30 + gameDays; left > 0; --left) {
        static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The Gregorian rule, needed because the campaign runs into 1940: 3 months and 1 day are
        // 91 steps and end on "2/29/1940.".
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int length = month == 2 && leap ? 29 : Days[month - 1];
        // Within the month only the day advances. Going past its length falls through to the first
        // of the next month, and from December to January of the next year.
        if (++day <= length) continue;
        day = 1;
        if (++month > 12) month = 1, ++year;
    }
    return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year) + ".";
}

// Fills the heading of a ground order: rank, officer, date and place. Rank and officer are written
// before the sector is looked at, so they are the same in every branch.
void OrdersManager::SetOrderPlaceTime() {
    if (!FromOrdersUI) return;
    OrdersUI& sheet = *FromOrdersUI;
    const bool soviet = PlayerSoviet();
    Write(sheet.RankOfOfficerText, "General,");
    Write(sheet.OfficerNameText, soviet ? SovietCommander : FinnishCommander);
    const std::string english = soviet ? "The Red Army, VII Corps, D70" : "Army II Corps, D5";
    // Sector 6 has a fixed date and the English place line, whatever the clock and the language
    // say.
    if (WarManager::Instance && WarManager::Instance->ActiveSector == 6) {
        Write(sheet.OrderDateText, "11/30/1939.");
        Write(sheet.OrderLocationText, english);
        return;
    }
    const TimeManager* clock = TimeManager::Instance;
    // Without a clock both counts are 0, which OrderDate turns into its starting date.
    Write(sheet.OrderDateText, OrderDate(clock ? clock->GameMonths : 0, clock ? clock->GameDays : 0));
    // A language that is neither English nor Russian leaves the place line as it was.
    if (Language() <= 1) Write(sheet.OrderLocationText, english);
    else if (Language() == 2)
        Write(sheet.OrderLocationText, soviet ? "Красная Армия, VII род войск, D70" : "Финская армия II род войск, D5");
}

// Fills only the date and the place, the latter in English in every language.
void OrdersManager::SetOrderPlaceTimeNavy() {
    if (!FromOrdersUI) return;
    const TimeManager* clock = TimeManager::Instance;
    const int months = clock ? clock->GameMonths : 0, days = clock ? clock->GameDays : 0;
    Write(FromOrdersUI->OrderDateText, std::to_string(months + 5) + "." + std::to_string(days + 1) + ".1863.");
    Write(FromOrdersUI->OrderLocationText, PlayerSoviet() ? "The Soviet Airforce, H.Q." : "Airforce, H.Q.");
}

// The common path of all ground orders. The state is replaced outright, so a standing order needs
// no reset first, but its marker stays until NewOrderMarker or ResetOrder deals with it. With
// written false the order still stands and the sheet is still shown; only its body keeps the
// earlier text.
void OrdersManager::Issue(int type, int maxRuntime, const std::string& target, const std::string& intro,
                          const std::string& mid, const std::string& end, const std::string& post, bool written) {
    // A new order replaces the naval one, whose reset would otherwise end it.
    CancelInvoke("CancelNavyOrder");
    OrderRead = false;
    OrderStanding = true;
    OrderType = type;
    // The time starts again from 0 with each order, so nothing of the previous order's time counts
    // against the new limit.
    OrderTimeCounter = 0;
    MaxOrderRuntime = maxRuntime;
    SetOrderPlaceTime();
    TargetName = target;
    IntroText = intro;
    MidText = mid;
    EndText = end;
    PostText = post;
    // The five parts are joined without separators, so each block has to bring its own spaces and
    // punctuation.
    if (written && FromOrdersUI) Write(FromOrdersUI->OrderMainText, IntroText + TargetName + MidText + EndText + PostText);
    if (GameMainUI::Instance) Show(GameMainUI::Instance->OrdersUI, true);
}

// An order of type 1 with a limit of 240. One draw picks the opening among three wordings, and the
// Russian and English texts share it, so the same k means the matching variant in both.
void OrdersManager::IssueAttackOrder(Object& target) {
    const int k = Random::RangeInclusive(0, 2);
    const bool russian = Language() == 2;
    if (russian)
        Issue(1, 240, StrongholdNameOf(target), Pick(k, AttackOrderText1aRUS, AttackOrderText1bRUS, AttackOrderText1cRUS),
              AttackOrderTextRiskMaxRUS, "", PlannedAttackTextRUS, true);
    else
        Issue(1, 240, StrongholdNameOf(target), Pick(k, AttackOrderText1a, AttackOrderText1b, AttackOrderText1c),
              AttackOrderTextRiskMax, "", PlannedAttackText, Language() <= 1);
}

// Carries the same type 1 and limit as a planned attack, so OrderType alone does not tell them
// apart. The sheet differs in its opening and in ending with the AttackNow text.
void OrdersManager::IssueCounterAttackOrder(Object& target) {
    const int k = Random::RangeInclusive(0, 2);
    if (Language() == 2)
        Issue(1, 240, StrongholdNameOf(target),
              Pick(k, CounterAttackOrderText1aRUS, CounterAttackOrderText1bRUS, CounterAttackOrderText1cRUS),
              AttackOrderTextRiskMaxRUS, "", AttackNowTextRUS, true);
    else
        Issue(1, 240, StrongholdNameOf(target), Pick(k, CounterAttackOrderText1a, CounterAttackOrderText1b, CounterAttackOrderText1c),
              AttackOrderTextRiskMax, "", AttackNowText, Language() <= 1);
}

// An order of type 2. Its closing text depends on the player's side, its opening only on the draw
// and the language.
void OrdersManager::IssueDefendOrder(Object& target) {
    const int k = Random::RangeInclusive(0, 2);
    const bool soviet = PlayerSoviet();
    if (Language() == 2)
        Issue(2, 240, StrongholdNameOf(target),
              Pick(k, DefendOrderTextIntro1aRUS, DefendOrderTextIntro1bRUS, DefendOrderTextIntro1cRUS),
              DefendOrderTextRiskMaxRUS, "", soviet ? DefendOrderUnionTextEndRUS : DefendOrderCSATextEndRUS, true);
    else
        Issue(2, 240, StrongholdNameOf(target), Pick(k, DefendOrderTextIntro1a, DefendOrderTextIntro1b, DefendOrderTextIntro1c),
              DefendOrderTextRiskMax, "", soviet ? DefendOrderUnionTextEnd : DefendOrderCSATextEnd, Language() <= 1);
}

// Written in English in every language, hence the fixed true at the end. The ". " closes the
// sentence after the stronghold's name, before the line about further orders.
void OrdersManager::IssueTransferOrderSameSector(Object& target) {
    const int k = Random::RangeInclusive(0, 2);
    Issue(3, 180, StrongholdNameOf(target), Pick(k, SectorTransferOrderText1a, SectorTransferOrderText1b, SectorTransferOrderText1c),
          "", ". ", "Further orders will be issued on arrival.", true);
}

// Built like the transfer within a sector, but as type 4 and with twice its limit, 360 instead of
// 180.
void OrdersManager::IssueTransferOrderNewSector(Object& target) {
    const int k = Random::RangeInclusive(0, 2);
    Issue(4, 360, StrongholdNameOf(target),
          Pick(k, NewSectorTransferOrderText1a, NewSectorTransferOrderText1b, NewSectorTransferOrderText1c), "", ". ",
          "Further orders will be given at the new sector.", true);
}

void OrdersManager::IssueReportToHqOrder(int divisionnr) {
    std::string target = TargetName;               // another division keeps the last order's name
    if (divisionnr == 1) target = PlayerSoviet() ? "VII Corps, Division 70" : "II Corps, Division 5";
    // For division 1 on the Finnish side the opening is followed by "II Corps, Division 5
    // immediately. ". The name is held in a local copy because Issue overwrites TargetName.
    Issue(5, 180, target, ReportToHqOrderText1a, " immediately", ". ", "", true);
}

// Does not go through Issue, which would write the ground heading and cancel the timed reset.
// MidText, EndText and PostText are not used for this sheet and keep the values of the last ground
// order.
void OrdersManager::IssueNavalMapNavyAttackOrder(IroncladControl& target) {
    OrderRead = false;
    OrderStanding = true;
    OrderType = 6;
    OrderTimeCounter = 0;
    MaxOrderRuntime = 360;
    SetOrderPlaceTimeNavy();
    TargetName = target.ShipName;
    const int k = Random::RangeInclusive(0, 2);
    IntroText = PlayerSoviet() ? Pick(k, NavalAttackOrderUnionText1a, NavalAttackOrderUnionText1b, NavalAttackOrderUnionText1c)
                               : Pick(k, NavalAttackOrderCSNText1a, NavalAttackOrderCSNText1b, NavalAttackOrderCSNText1c);
    if (FromOrdersUI) Write(FromOrdersUI->OrderMainText, IntroText + TargetName + NavalAttackOrderTextRiskMax);
    if (GameMainUI::Instance) Show(GameMainUI::Instance->OrdersUI, true);
    // An earlier reset is dropped before the new one is set. Otherwise a second naval order given
    // 200 seconds after the first would be ended after only 100.
    CancelInvoke("CancelNavyOrder");
    Invoke("CancelNavyOrder", 300.f);
}

void OrdersManager::NewOrderMarker(Object& stronghold) {
    // The old marker is hidden before the new one is shown. In the other order, marking the same
    // stronghold twice would leave it without a marker.
    if (const StrongpointControl* old = OrderMarkedStronghold ? OrderMarkedStronghold->GetComponent<StrongpointControl>() : nullptr) {
        Show(old->OrderMarker, false);
        Show(old->MapOrderMarker, false);
    }
    if (const StrongpointControl* point = stronghold.GetComponent<StrongpointControl>()) {
        Show(point->OrderMarker, true);
        Show(point->MapOrderMarker, true);
    }
    OrderMarkedStronghold = &stronghold;
}

void OrdersManager::NewNavalOrderMarker(IroncladControl& ship) {
    Show(ship.OrderMarker, true);
    OrderMarkedShip = &ship;
}

// Returns to having no order, and may be called when none stands. TargetName and the text parts
// are left alone, which is why a later report order can still use the last name.
void OrdersManager::ResetOrder() {
    // Whatever ends the order ends the naval order's pending reset with it.
    CancelInvoke("CancelNavyOrder");
    OrderStanding = false;
    OrderRead = false;
    OrderType = 0;
    OrderTimeCounter = 0;
    TransferStronghold = nullptr;
    if (const StrongpointControl* point = OrderMarkedStronghold ? OrderMarkedStronghold->GetComponent<StrongpointControl>() : nullptr;
        point && point->OrderMarker) {
        Show(point->OrderMarker, false);
        Show(point->MapOrderMarker, false);
        OrderMarkedStronghold = nullptr;
    }
    // The ship is forgotten once its marker is hidden, so a second reset does not touch it again.
    if (OrderMarkedShip && OrderMarkedShip->OrderMarker) {
        Show(OrderMarkedShip->OrderMarker, false);
        OrderMarkedShip = nullptr;
    }
    if (GameMainUI::Instance) Show(GameMainUI::Instance->OrdersUI, false);
}

// Closes the order and then hands out what it earned. An xp of 0 skips the rank update as well,
// and an empty English text means no headline. englishEverywhere serves endings that have no
// Russian text; without it, a language other than English or Russian shows no headline.
void OrdersManager::End(float xp, const std::string& english, const std::string& russian, bool englishEverywhere, bool recall) {
    ResetOrder();
    if (xp > 0.f && SkillManager::Instance) {
        SkillManager::Instance->Xp += xp;
        SkillManager::Instance->UpdateRank();
    }
    if (QuickTextUI::Instance && !english.empty()) {
        if (englishEverywhere || Language() <= 1) QuickTextUI::Instance->SetHeadlineText(english);
        else if (Language() == 2) QuickTextUI::Instance->SetHeadlineText(russian);
    }
    if (recall) Bugle(&SoundClips::BugleTheRecall);
}

// Worth 100 XP, with the headline in the player's language and the recall on the bugle.
void OrdersManager::AttackOrderComplete() { End(100.f, "Attack order completed!", "Заказ атаки завершен!", false, true); }

// Brings no XP, and the wording depends on the player's side. recall is false because the retreat
// call is sounded here instead, and the two would otherwise play together.
void OrdersManager::AttackStopRetreatOrder() {
    if (PlayerSoviet()) End(0.f, "Soviet forces in retreat!", "Советские войска отступают!", false, false);
    else End(0.f, "Axis forces in retreat!", "Финские войска отступают!", false, false);
    Bugle(&SoundClips::BugleRetreat);
}

void OrdersManager::DefendOrderComplete() {
    if (PlayerStats::Instance) PlayerStats::Instance->OrdersCompleted += 1;
    // Being at the stronghold decides the reward: 100 XP there, 25 elsewhere. ResetOrder does not
    // change AtDefendStronghold.
    End(AtDefendStronghold ? 100.f : 25.f, "Defend order completed!", "Защитить заказ завершен!", false, true);
}

// The order ends without XP, headline or bugle.
void OrdersManager::DefendOrderFailed() { ResetOrder(); }

// The Russian text is empty, so englishEverywhere has to be true, or a Russian player would get a
// blank headline.
void OrdersManager::TransferOrderSameSectorComplete() { End(50.f, "Redeployment completed.", "", true, true); }

// Worth twice the transfer within a sector, and closed without the recall.
void OrdersManager::TransferOrderNewSectorComplete() { End(100.f, "Sector transfer completed.", "", true, false); }

// The target of the timed call set by the naval order. It resets whatever order stands at that
// moment, so a pending call must not survive into a newer order.
void OrdersManager::CancelNavyOrder() { ResetOrder(); }

void OrdersManager::OrderButtonClicked() { OrderRead = true; }

void OrdersManager::ReportButtonClicked() { ReportRead = true; }

void OrdersManager::CasualtyReport() {
    const WarManager* war = WarManager::Instance;
    const int sector = war ? war->ActiveSector : 0;
    // A sector the lists hold no entry for reports no losses rather than reading past them.
    const auto lost = [&](const std::vector<int> WarManager::*list) {
        // The list is given as a pointer to member and is read only when a WarManager exists, so
        // one lambda serves all six counts and gives 0 without one.
        return std::to_string(war ? WarManager::DeathsIn(war->*list, sector) : 0);
    };
    // The labels differ from the list names: the Confederate lists are printed as Axis losses,
    // those ending in Cav as Tanks and those ending in Art as Air.
    Write(ConfederateReportText, "Axis losses: \n Inf.: " + lost(&WarManager::ConfederateSectorDeathsInf) + ", Tanks: " +
                                     lost(&WarManager::ConfederateSectorDeathsCav) + ", Air: " +
                                     lost(&WarManager::ConfederateSectorDeathsArt));
    Write(UnionReportText, "Soviet losses: \n Inf.: " + lost(&WarManager::UnionSectorDeathsInf) + ", Tanks: " +
                               lost(&WarManager::UnionSectorDeathsCav) + ", Air: " + lost(&WarManager::UnionSectorDeathsArt));
    GameMainUI* hud = GameMainUI::Instance;
    if (hud) {
        const float wood = ResManager::Instance ? ResManager::Instance->WoodProductionDaily : 0.f;
        const float iron = ResManager::Instance ? ResManager::Instance->IronProductionDaily : 0.f;
        // Fixed amounts of 80 wood and 40 iron are added to the daily production. With 12.5 and 3
        // the line reads 92.5 and 43; without a ResManager it reads 80 and 40.
        Write(hud->DailyResourceProductionText,
              "Daily Resource Production: \n Wood: " + Plain(wood + 80.f) + "  Iron: " + Plain(iron + 40.f));
    }
    // Set even when there is no HUD to show the report on; MainTimer clears it again.
    CasualtyReportSet = true;
    if (hud) {
        // Shown last, when all the texts are already filled in.
        Show(hud->ReportsUI, true);
        Show(hud->ReportButton, true);
    }
}

void OrdersManager::Describe(TypeInfo<OrdersManager>& t) {
    using M = OrdersManager;
    t.Field("FromOrdersUI", &M::FromOrdersUI)
        .Field("OrderMarkedStronghold", &M::OrderMarkedStronghold)
        .Field("OrderMarkedShip", &M::OrderMarkedShip)
        .Field("OrderTimeCounter", &M::OrderTimeCounter)
        .Field("MaxOrderRuntime", &M::MaxOrderRuntime)
        .Field("OrderRead", &M::OrderRead)
        .Field("ReportRead", &M::ReportRead)
        .Field("TargetName", &M::TargetName)
        .Field("IntroText", &M::IntroText)
        .Field("MidText", &M::MidText)
        .Field("RiskText", &M::RiskText)
        .Field("EndText", &M::EndText)
        .Field("PostText", &M::PostText)
        .Field("CasualtyReportSet", &M::CasualtyReportSet)
        .Field("ConfederateReportText", &M::ConfederateReportText)
        .Field("UnionReportText", &M::UnionReportText)
        .Field("ReportSignaureText", &M::ReportSignaureText)
        .Field("OrderStanding", &M::OrderStanding)
        .Field("OrderType", &M::OrderType)
        .Field("TransferStronghold", &M::TransferStronghold)
        .Field("AtDefendStronghold", &M::AtDefendStronghold);
    // The sheet's building blocks.
    for (const auto& [name, field] : std::initializer_list<std::pair<const char*, std::string M::*>>{
             {"DefendOrderTextIntro1a", &M::DefendOrderTextIntro1a}, {"DefendOrderTextIntro1aRUS", &M::DefendOrderTextIntro1aRUS},
             {"DefendOrderTextIntro1b", &M::DefendOrderTextIntro1b}, {"DefendOrderTextIntro1bRUS", &M::DefendOrderTextIntro1bRUS},
             {"DefendOrderTextIntro1c", &M::DefendOrderTextIntro1c}, {"DefendOrderTextIntro1cRUS", &M::DefendOrderTextIntro1cRUS},
             {"DefendOrderTextRiskMax", &M::DefendOrderTextRiskMax}, {"DefendOrderTextRiskMaxRUS", &M::DefendOrderTextRiskMaxRUS},
             {"DefendOrderTextRiskMed", &M::DefendOrderTextRiskMed}, {"DefendOrderTextRiskMedRUS", &M::DefendOrderTextRiskMedRUS},
             {"DefendOrderTextLow", &M::DefendOrderTextLow}, {"DefendOrderTextLowRUS", &M::DefendOrderTextLowRUS},
             {"DefendOrderCSATextEnd", &M::DefendOrderCSATextEnd}, {"DefendOrderCSATextEndRUS", &M::DefendOrderCSATextEndRUS},
             {"DefendOrderUnionTextEnd", &M::DefendOrderUnionTextEnd}, {"DefendOrderUnionTextEndRUS", &M::DefendOrderUnionTextEndRUS},
             {"AttackOrderText1a", &M::AttackOrderText1a}, {"AttackOrderText1aRUS", &M::AttackOrderText1aRUS},
             {"AttackOrderText1b", &M::AttackOrderText1b}, {"AttackOrderText1bRUS", &M::AttackOrderText1bRUS},
             {"AttackOrderText1c", &M::AttackOrderText1c}, {"AttackOrderText1cRUS", &M::AttackOrderText1cRUS},
             {"AttackOrderTextRiskMax", &M::AttackOrderTextRiskMax}, {"AttackOrderTextRiskMaxRUS", &M::AttackOrderTextRiskMaxRUS},
             {"AttackOrderTextRiskMed", &M::AttackOrderTextRiskMed}, {"AttackOrderTextRiskMedRUS", &M::AttackOrderTextRiskMedRUS},
             {"AttackOrderTextLow", &M::AttackOrderTextLow}, {"AttackOrderTextLowRUS", &M::AttackOrderTextLowRUS},
             {"CounterAttackOrderText1a", &M::CounterAttackOrderText1a}, {"CounterAttackOrderText1aRUS", &M::CounterAttackOrderText1aRUS},
             {"CounterAttackOrderText1b", &M::CounterAttackOrderText1b}, {"CounterAttackOrderText1bRUS", &M::CounterAttackOrderText1bRUS},
             {"CounterAttackOrderText1c", &M::CounterAttackOrderText1c}, {"CounterAttackOrderText1cRUS", &M::CounterAttackOrderText1cRUS},
             {"PlannedAttackText", &M::PlannedAttackText}, {"PlannedAttackTextRUS", &M::PlannedAttackTextRUS},
             {"AttackNowText", &M::AttackNowText}, {"AttackNowTextRUS", &M::AttackNowTextRUS},
             {"SectorTransferOrderText1a", &M::SectorTransferOrderText1a}, {"SectorTransferOrderText1b", &M::SectorTransferOrderText1b},
             {"SectorTransferOrderText1c", &M::SectorTransferOrderText1c},
             {"NewSectorTransferOrderText1a", &M::NewSectorTransferOrderText1a},
             {"NewSectorTransferOrderText1b", &M::NewSectorTransferOrderText1b},
             {"NewSectorTransferOrderText1c", &M::NewSectorTransferOrderText1c},
             {"NavalAttackOrderCSNText1a", &M::NavalAttackOrderCSNText1a}, {"NavalAttackOrderCSNText1b", &M::NavalAttackOrderCSNText1b},
             {"NavalAttackOrderCSNText1c", &M::NavalAttackOrderCSNText1c},
             {"NavalAttackOrderUnionText1a", &M::NavalAttackOrderUnionText1a},
             {"NavalAttackOrderUnionText1b", &M::NavalAttackOrderUnionText1b},
             {"NavalAttackOrderUnionText1c", &M::NavalAttackOrderUnionText1c},
             {"NavalAttackOrderTextRiskMax", &M::NavalAttackOrderTextRiskMax}, {"ReportToHqOrderText1a", &M::ReportToHqOrderText1a},
             {"ReinforcementsOrderPositiveText", &M::ReinforcementsOrderPositiveText},
             {"ReinforcementsOrderNegativeText", &M::ReinforcementsOrderNegativeText}})
        t.Field(name, field);
    // OnStart starts the loop by this name, so the two strings must stay the same.
    t.Routine("MainTimer", &M::MainTimer);
    // The methods listed here take no arguments; the Issue methods need a target or a number and
    // are not registered. CancelNavyOrder must stay in the list under this name, since the naval
    // order schedules and cancels it by that string.
    t.Method("AttackOrderComplete", &M::AttackOrderComplete)
        .Method("AttackStopRetreatOrder", &M::AttackStopRetreatOrder)
        .Method("DefendOrderComplete", &M::DefendOrderComplete)
        .Method("DefendOrderFailed", &M::DefendOrderFailed)
        .Method("TransferOrderSameSectorComplete", &M::TransferOrderSameSectorComplete)
        .Method("TransferOrderNewSectorComplete", &M::TransferOrderNewSectorComplete)
        .Method("CancelNavyOrder", &M::CancelNavyOrder)
        .Method("ResetOrder", &M::ResetOrder)
        .Method("OrderButtonClicked", &M::OrderButtonClicked)
        .Method("ReportButtonClicked", &M::ReportButtonClicked)
        .Method("CasualtyReport", &M::CasualtyReport);
}

REGISTER_COMPONENT(OrdersManager);
