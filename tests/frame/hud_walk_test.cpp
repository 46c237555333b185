// The battle screen as a player sees it in each panel and mode he can open, reached by taps from
// the first scene, on a desktop's 1280 x 720 and a phone's 2400 x 1080: no two things he can tap
// or read lie over each other or off the screen, a panel hides what is under it whole or not at all
// (a page drawn over the HUD hides what it covers), and a tap at a button's centre presses that
// button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/CameraManager.h"
#include "frame/GameManager.h"
#include "frame/front_road.h"
#include "frame/labour_camp.h"
#include "frame/squad_near.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Joystick.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/Rigidbody.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiSystem.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"

namespace {

struct Screen {
    int Width, Height;
};

// What the screen shows: things a player taps or reads, and the backdrops of pages and panels
// (anything drawn that catches touches), in drawing order.
struct Seen {
    const Object* Element;
    ScreenRect Rect;
    bool Backdrop;
    bool Page;                                     // a backdrop that is a canvas of its own
};

template <typename T> const T* Live(const Object& o) {
    const T* c = o.GetComponent<T>();
    return c && c->Enabled() ? c : nullptr;
}

bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

bool Readable(const Object& o) {
    const Text* t = Live<Text>(o);
    return t && t->Color.A > 0.05f && !Blank(t->Value);
}

bool Tappable(const Object& o) { return Live<Button>(o) || Live<Joystick>(o) || Live<Slider>(o); }

bool CatchingBackdrop(const Object& o) {
    if (const Image* i = Live<Image>(o); i && i->RaycastTarget && i->Color.A > 0.f) return true;
    const RawImage* r = Live<RawImage>(o);
    return r && r->RaycastTarget && r->Color.A > 0.f;
}

bool Within(const Object& o, const Object& ancestor) {
    for (const Object* up = &o; up; up = up->GetTransform().Parent())
        if (up == &ancestor) return true;
    return false;
}

bool Related(const Seen& a, const Seen& b) { return Within(*a.Element, *b.Element) || Within(*b.Element, *a.Element); }

constexpr float Slack = 0.5f;                      // rounding: things that only touch are apart

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.Min.x + Slack < b.Max.x && b.Min.x + Slack < a.Max.x && a.Min.y + Slack < b.Max.y && b.Min.y + Slack < a.Max.y;
}

bool Contains(const ScreenRect& outer, const ScreenRect& inner) {
    return inner.Min.x + Slack >= outer.Min.x && inner.Min.y + Slack >= outer.Min.y && inner.Max.x <= outer.Max.x + Slack &&
           inner.Max.y <= outer.Max.y + Slack;
}

bool Empty(const ScreenRect& r) { return r.Size().x <= Slack || r.Size().y <= Slack; }

std::string Describe(const ScreenRect& r) {
    std::ostringstream s;
    s << "[" << r.Min.x << ", " << r.Min.y << " .. " << r.Max.x << ", " << r.Max.y << "]";
    return s.str();
}

// Everything shown that a player taps or reads, with the backdrops; what lies inside a tappable
// thing (a button's label, a stick's handle) is part of it.
std::vector<Seen> OnScreen(const UiSystem& ui) {
    std::vector<Seen> out;
    std::vector<const Object*> tappables;
    ui.ForEachShown([&](const UiSystem::Shown& s) {
        const Object& o = *s.Element;
        if (Empty(s.Layout.Rect)) return;
        for (const Object* t : tappables)
            if (Within(o, *t)) return;
        if (Tappable(o)) tappables.push_back(&o);
        if (Tappable(o) || Readable(o)) out.push_back({&o, s.Layout.Rect, false, false});
        else if (CatchingBackdrop(o)) out.push_back({&o, s.Layout.Rect, true, Live<Canvas>(o) != nullptr});
    });
    return out;
}

// What a tap at a point presses: the element hit or the nearest of its parents that acts on touches.
const Object* PressedAt(const UiSystem& ui, Vector2 at) {
    for (const Object* o = ui.ElementAt(at); o; o = o->GetTransform().Parent())
        if (Tappable(*o)) return o;
    return nullptr;
}

// The whole check of one screen, failures naming the mode.
void ExpectReadable(TestWorld& w, const std::string& mode) {
    w.Frames(1);
    const UiSystem& ui = *w->GetSystem<UiSystem>();
    const std::vector<Seen> seen = OnScreen(ui);
    const ScreenRect screen{Vector2(0.f), ui.ScreenSize()};
    // A page (a canvas of its own over the rest) hides what it covers, whole or in part; a later
    // panel hides what it covers whole, and one it covers in part is a fault.
    std::vector<bool> hidden(seen.size(), false);
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t k = i + 1; k < seen.size() && !hidden[i]; ++k)
            if (seen[k].Backdrop && !Related(seen[i], seen[k]) &&
                (Contains(seen[k].Rect, seen[i].Rect) || (seen[k].Page && Overlap(seen[k].Rect, seen[i].Rect))))
                hidden[i] = true;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (hidden[i]) continue;
        const Seen& a = seen[i];
        if (!a.Backdrop)
            EXPECT_TRUE(Contains(screen, a.Rect)) << mode << ": " << a.Element->Name << " runs off the screen " << Describe(a.Rect);
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const Seen& b = seen[j];
            if (hidden[j] || (a.Backdrop && b.Backdrop && !Overlap(a.Rect, b.Rect)) || Related(a, b)) continue;
            if (a.Backdrop && b.Backdrop && Contains(a.Rect, b.Rect)) continue;       // a panel on a page
            EXPECT_FALSE(Overlap(a.Rect, b.Rect)) << mode << ": " << b.Element->Name << " " << Describe(b.Rect)
                                                  << " lies over " << a.Element->Name << " " << Describe(a.Rect);
        }
        const Button* button = a.Backdrop ? nullptr : Live<Button>(*a.Element);
        if (button && button->Interactable) {
            const Object* pressed = PressedAt(ui, a.Rect.Center());
            EXPECT_EQ(pressed, a.Element) << mode << ": a tap on " << a.Element->Name << "'s centre presses "
                                          << (pressed ? pressed->Name : std::string("nothing"));
        }
    }
}

bool Tap(TestWorld& w, const char* button) {
    const bool shown = front_road::Tap(w, button);
    w.Frames(2);
    return shown;
}

// --- the roads -------------------------------------------------------------------------------------

const char* const Tools[] = {"MusketRifleMenuButton", "RepeaterButton", "SniperButton", "OfficerWeaponsButton",
                             "PanzerfaustButton", "WeldingToolButton", "LampButton", "BinocularsButton",
                             "FlareGunButton", "ChangeWeaponButton"};

// The tool button opens and shuts the tool menu.
void ToolMenu(TestWorld& w, bool open) {
    if (w.Find("ToolMenuUI").ActiveInHierarchy() != open) Tap(w, "ToolButton");
}

void BattleScreens(TestWorld& w, const std::string& at) {
    ExpectReadable(w, at + ", the battle");
    ToolMenu(w, true);
    ExpectReadable(w, at + ", the tool menu");
    for (const char* tool : Tools) {
        ToolMenu(w, true);
        Tap(w, tool);
        ExpectReadable(w, at + ", in hand from " + tool + ", the tool menu open");
        ToolMenu(w, false);
        ExpectReadable(w, at + ", in hand from " + tool);
    }
    ToolMenu(w, true);
    Tap(w, "HammerButton");
    ToolMenu(w, false);
    ExpectReadable(w, at + ", the hammer");
    for (const char* category : {"BuildDefenseTypeButton", "BuildUnitsTypeButton", "BuildOilTypeButton", "BuildAgroTypeButton"}) {
        Tap(w, category);
        ExpectReadable(w, at + ", the hammer's " + category);
        for (const char* back : {"BuildDefenseUIBackButton", "BuildGERUIBackButton", "BuildRUSUIBackButton", "BuildOILUIBackButton",
                                 "BuildAGROUIBackButton"})
            if (const Object* b = w.TryFind(back); b && b->ActiveInHierarchy()) Tap(w, back);
    }
}

void MenuScreens(TestWorld& w, const std::string& at) {
    for (const auto& [open, back] : {std::pair{"MenuButton", "MenuBackButton"}, std::pair{"StatsButton", "StatsBackButton"}}) {
        if (!Tap(w, open)) continue;
        ExpectReadable(w, at + ", " + open + "'s page");
        Tap(w, back);
    }
    for (const char* open : {"ResourceButton", "SkillsButton"}) {
        if (!Tap(w, open)) continue;
        ExpectReadable(w, at + ", " + open + "'s page");
        Tap(w, open);
    }
}

// The map's panel fills its page but for the strip of its buttons and its two lines of text, and
// the map camera draws under all of it.
void ExpectTheMapInItsPanel(TestWorld& w) {
    const Camera* lens = CameraManager::Instance ? CameraManager::Instance->CameraMap.Get() : nullptr;
    ASSERT_NE(lens, nullptr);
    EXPECT_TRUE(lens->GetObject().ActiveInHierarchy()) << "the map camera draws";
    const Vector4 drawn = lens->PixelRect();
    const ScreenRect view{{drawn.x, drawn.y}, {drawn.x + drawn.z, drawn.y + drawn.w}};
    const UiSystem& ui = *w->GetSystem<UiSystem>();
    const ScreenRect panel = ui.RectOf(w.Find("Map"));
    EXPECT_TRUE(Contains(view, panel)) << "the map's panel " << Describe(panel) << " beyond its view " << Describe(view);
    EXPECT_GT(panel.Size().x, 0.8f * ui.ScreenSize().x) << Describe(panel);
    EXPECT_GT(panel.Size().y, 0.8f * ui.ScreenSize().y) << Describe(panel);
}

void MapScreens(TestWorld& w, const std::string& at) {
    ToolMenu(w, true);
    Tap(w, "MapButton");
    ExpectReadable(w, at + ", the map");
    ExpectTheMapInItsPanel(w);
    // In to the nearest zoom, then out to the farthest: each button goes at its end.
    for (const char* zoom : {"MapZoomInButton", "MapZoomOutButton"}) {
        int steps = 0;
        for (; steps < 40 && w.Find(zoom).ActiveInHierarchy(); ++steps) {
            Tap(w, zoom);
            ExpectReadable(w, at + ", the map after " + std::to_string(steps + 1) + " taps on " + zoom);
            ExpectTheMapInItsPanel(w);
        }
        EXPECT_GT(steps, 0) << zoom;
    }
    Tap(w, "MapBackButton");
}

// He is put beside a vehicle (to its right, as far as given) and waits for its 2 s offer.
void Beside(TestWorld& w, const char* vehicle, float metres) {
    const Transform& at = w.Find(vehicle).GetTransform();
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at.Position() + metres * at.Right() + Vector3(0.f, 0.25f, 0.f),
                                                     Math::Euler({0.f, 0.f, 0.f}));
    w.Seconds(2.1);
}

// The pieces of the gun line: each offers itself to a man behind it, is manned by a tap and left
// by another.
struct Piece {
    const char* Name;
    const char* Operate;
    const char* Leave;
};
const Piece Pieces[] = {{"FinnishFieldGun", "OperateCannonButton", "CannonExitButton"},
                        {"FinnishMortar", "OperateMortarButton", "MortarExitButton"},
                        {"FinnishRocketBattery", "OperateRocketButton", "RocketExitButton"},
                        {"FinnishMachineGun", "UseGatlingGunButton", "GatlingGunExitButton"}};

void MachineScreens(TestWorld& w, const std::string& at) {
    // Between machines he goes back to his start place, out of reach of the last one.
    const Vector3 start = PlayerMotor::Player->GetTransform().Position() + Vector3(0.f, 0.05f, 0.f);
    const auto back = [&] {
        PlayerMotor::Instance->PlayerRigidbody->Teleport(start, Math::Euler({0.f, 0.f, 0.f}));
        w.Seconds(1);
    };
    for (const Piece& p : Pieces) {
        back();
        StandBehind(w, p.Name);
        ExpectReadable(w, at + ", behind " + p.Name);
        if (!Tap(w, p.Operate)) continue;
        ExpectReadable(w, at + ", at " + p.Name);
        Tap(w, p.Leave);
    }
    back();
    Beside(w, "PassiveT26", 3.f);
    ExpectReadable(w, at + ", beside the tank");
    if (Tap(w, "EnterTankButton")) {
        ExpectReadable(w, at + ", in the tank");
        Tap(w, "ExitTankButton");
    }
    Beside(w, "ParkedI16", -6.f);
    ExpectReadable(w, at + ", beside the fighter");
    if (Tap(w, "BoardAirplaneButton")) {
        ExpectReadable(w, at + ", in the cockpit");
        Tap(w, "LeaveAirplaneButton");
        w.Seconds(1);
        ExpectReadable(w, at + ", out of the cockpit");
    }
    // A riderless horse stands within his reach; he mounts it by its panel.
    back();
    const Transform& him = PlayerMotor::Player->GetTransform();
    w.Spawn("HorseT1", him.Position() + 2.f * him.Forward());
    w.Frames(2);
    ExpectReadable(w, at + ", by a horse");
    if (Tap(w, "MountHorseButton")) {
        ExpectReadable(w, at + ", riding");
        Tap(w, "DismountHorseButton");
    }
    back();
    const Transform& here = PlayerMotor::Player->GetTransform();
    w.Spawn("LandMineSupplyCrate", here.Position() + 1.2f * here.Forward());
    w.Frames(3);
    ExpectReadable(w, at + ", at a crate of mines");
    back();
    FirstFormationOfOne(w);
    ExpectReadable(w, at + ", his formation by him");
    ManWalksUp(w, {-4.f, 0.f, 2.f});
    ExpectReadable(w, at + ", his formation and another man of his side by him");
    PlayerMotor::Instance->PlayerRigidbody->Teleport(w.Find("Hill203").GetTransform().Position() + Vector3(0.f, 0.05f, 0.f),
                                                     Math::Euler({0.f, 0.f, 0.f}));
    w.Frames(2);
    ExpectReadable(w, at + ", at a stronghold");
}

void NationScreens(TestWorld& w, const std::string& at) {
    BattleScreens(w, at + " in the nation layer");
    MapScreens(w, at + " in the nation layer");
    ToolMenu(w, false);
    if (Tap(w, "ForeignAffairsMinistryButton")) {
        ExpectReadable(w, at + ", the foreign affairs page");
        Tap(w, "ForeignAffairsBackButton");
    }
    const std::pair<const char*, const char*> ministries[] = {{"NationalBankMinistryButton", "NationalBankBackButton"},
                                                              {"StateMinistryButton", "MinistryOfStateBackButton"},
                                                              {"JusticeMinistryButton", "MinistryOfJusticeBackButton"},
                                                              {"TourismMinistryButton", "MinistryOfTourismBackButton"},
                                                              {"PopulationButton", "PopulationBackButton"},
                                                              {"WarMinistryButton", "WarBackButton"},
                                                              {"OilMinistryButton", "OilMinistryBackButton"},
                                                              {"AgricultureMinistryButton", "AgricultureBackButton"}};
    for (const auto& [entry, back] : ministries) {
        if (!Tap(w, entry)) continue;
        ExpectReadable(w, at + ", the page of " + entry);
        if (std::string(entry) == "NationalBankMinistryButton" && Tap(w, "IncomeExpensesButton")) {
            ExpectReadable(w, at + ", the bank's income and expenses");
            Tap(w, "IncomeExpensesBackButton");
            continue;
        }
        if (std::string(entry) == "WarMinistryButton" && Tap(w, "DeploymentButton")) {
            ExpectReadable(w, at + ", the war ministry's deployment");
            if (Tap(w, "MilitaryAdvisorButton")) ExpectReadable(w, at + ", the military advisor");
        }
        Tap(w, back);
    }
    if (Tap(w, "OverseerButton")) {
        ExpectReadable(w, at + ", the overseer's page");
        if (Tap(w, "OverseerCoercionButton")) ExpectReadable(w, at + ", the overseer's coercion page");
        Tap(w, "OverseerBackButton");
    }
    // He comes up 7 m north of a labourer wherever he strolled to, faces him and taps him.
    const Vector3 labourer = w.Find("LabourerIdris").GetTransform().Position();
    PlayerMotor::Instance->PlayerRigidbody->Teleport(labourer + Vector3(0.f, 0.05f, 7.f), Math::Euler({0.f, 180.f, 0.f}));
    w.Seconds(0.5);
    TapOnLabourer(w, "LabourerIdris");
    if (w.Find("SlaveUI").ActiveInHierarchy()) {
        ExpectReadable(w, at + ", a labourer's page");
        Tap(w, "SlaveBackButton");          // the overseer's page would close it
    } else {
        ADD_FAILURE() << at << ": a tap on a labourer opens no page";
    }
    MenuScreens(w, at + " in the nation layer");
}

// The steamer at the pier, where the harbour's road on foot ends (tests/naval/harbour_road_test.cpp
// walks it): she offers boarding; aboard, he goes to her helm.
void ShipScreens(TestWorld& w, const std::string& at) {
    PlayerMotor::Instance->PlayerRigidbody->Teleport({-30.f, 1.3f, -269.f}, Math::Euler({0.f, 180.f, 0.f}));
    w.Seconds(1.2);
    ExpectReadable(w, at + ", at the pier");
    if (!Tap(w, "BoardShipButton")) return;
    ExpectReadable(w, at + ", aboard");
    const Object* helm = w.TryFind("OperateShipPosition");
    ASSERT_NE(helm, nullptr);
    PlayerMotor::Instance->PlayerRigidbody->Teleport(helm->GetTransform().Position() + Vector3(0.f, 0.1f, 0.f),
                                                     Math::Euler({0.f, 180.f, 0.f}));
    w.Seconds(1.2);
    ExpectReadable(w, at + ", at the helm's door");
    if (Tap(w, "OperateShipButton")) ExpectReadable(w, at + ", at the helm");
}

enum class Road { Front, Machines, Nation };

struct Walk {
    Road Of;
    Screen On;
};

std::string NameOf(const Walk& walk) {
    const char* road = walk.Of == Road::Front ? "OnTheFront" : walk.Of == Road::Machines ? "AtTheMachines" : "InTheNation";
    return std::string(road) + "At" + std::to_string(walk.On.Width) + "x" + std::to_string(walk.On.Height);
}

void PrintTo(const Walk& walk, std::ostream* os) { *os << NameOf(walk); }

class HudScreens : public ::testing::TestWithParam<Walk> {};

// Each screen a player opens along the road, by taps from the first scene, as he sees it.
TEST_P(HudScreens, NothingHeTapsOrReadsLiesOverAnother) {
    const Walk walk = GetParam();
    TestWorld w = TestWorld::Empty();
    Application::SetScreenSize(walk.On.Width, walk.On.Height);
    const std::string at = std::to_string(walk.On.Width) + " x " + std::to_string(walk.On.Height);
    if (walk.Of == Road::Nation) {
        ASSERT_TRUE(StartANewGame(w));
        NationScreens(w, at);
        ShipScreens(w, at);
        return;
    }
    WalkToTheFront(w, 1);
    ASSERT_EQ(w->ActiveScene() ? w->ActiveScene()->Name : "", "GameMain");
    w.Seconds(1);
    if (walk.Of == Road::Machines) {
        MachineScreens(w, at);
        return;
    }
    BattleScreens(w, at);
    MenuScreens(w, at);
    MapScreens(w, at);
}

std::vector<Walk> Walks() {
    std::vector<Walk> out;
    for (const Road road : {Road::Front, Road::Machines, Road::Nation})
        for (const Screen screen : {Screen{1280, 720}, Screen{2400, 1080}}) out.push_back({road, screen});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Roads, HudScreens, ::testing::ValuesIn(Walks()),
                         [](const ::testing::TestParamInfo<Walk>& info) { return NameOf(info.param); });

} // namespace
