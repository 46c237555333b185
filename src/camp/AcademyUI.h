#pragma once
#include <array>

#include "platform/Component.h"

// The academy of the main menu: reading pages on the guide, the map, history, weapons, units,
// orders and fortification, the weapons and units pages each with a list of eight entries. It only
// shows and hides pages; what they say is scene data. Nothing is reset when the academy is left, so
// coming back finds the pages as they were.
class AcademyUI : public Component {
public:
    static AcademyUI* Instance;

    ObjectRef AcademyMenu;                     // the academy as a whole
    ObjectRef AcademyMain;                     // its main page with the seven page buttons
    ObjectRef GuideUI, MapUI, HistoryUI, WeaponsUI, UnitsUI, OrdersUI, FortifyUI;
    ObjectRef WeaponsMenu;                     // the weapons page's list
    ObjectRef WeaponsMenu1, WeaponsMenu2, WeaponsMenu3, WeaponsMenu4, WeaponsMenu5, WeaponsMenu6, WeaponsMenu7,
        WeaponsMenu8;
    ObjectRef UnitsMenu;                       // the units page's list
    ObjectRef UnitsMenu1, UnitsMenu2, UnitsMenu3, UnitsMenu4, UnitsMenu5, UnitsMenu6, UnitsMenu7, UnitsMenu8;

    void AcademyButtonClick();
    void AcademyMainBackButtonClick();
    void Guide();
    void Map();
    void History();
    void Weapons();
    void Units();
    void Orders();
    void Fortify();
    void AcademyBackButtonClick();
    void WeaponsBackButton();
    void UnitsBackButton();

    // Entry n (1 to 8) of a list: the list gives way to the entry.
    void OpenWeaponsEntry(int n);
    void OpenUnitsEntry(int n);
    template <int N> void WeaponsButton() { OpenWeaponsEntry(N); }
    template <int N> void UnitsButton() { OpenUnitsEntry(N); }

    void OnCreate() override;
    void OnDestroy() override;
    static void Describe(TypeInfo<AcademyUI>& t);

private:
    using Entries = std::array<ObjectRef AcademyUI::*, 8>;
    static const Entries WeaponsEntries;
    static const Entries UnitsEntries;

    void OpenPage(const ObjectRef& page);
    void ShowList(const ObjectRef& list, const Entries& entries);
    void OpenEntry(const ObjectRef& list, const Entries& entries, int n);
};
