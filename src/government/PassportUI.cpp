/*
 * Shows the papers of the citizen under inspection and carries out what the player decides about
 * him. The person is not stored here: each action asks CivilianManager again, so it applies to
 * whoever is inspected at that moment. Opening the passport copies his data into the labels, a
 * police call is passed on to PoliceManager, and recruiting replaces his body with a new soldier.
 * Closing runs on a delay through a method invoked by name.
 */
#include "government/PassportUI.h"

#include <algorithm>
#include <string>

#include "government/CivilianManager.h"
#include "government/PoliceManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "platform/Describe.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/World.h"

PassportUI* PassportUI::Instace = nullptr;

void PassportUI::OnCreate() { Instace = this; }

void PassportUI::OnDestroy() {
    if (Instace == this) Instace = nullptr;
}

namespace {

// Null when there is no manager or nobody is under inspection, so callers must test the result
// before using it.
SoldierMotor* Inspected() { return CivilianManager::Instance ? CivilianManager::Instance->InspectedCitizen() : nullptr; }

void Write(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->Value = value;
}

} // namespace

void PassportUI::UpdatePassportUI() {
    const SoldierMotor* person = Inspected();
    if (!person) return;
    Write(Name, person->Name);
    Write(ID, person->ID);
    Write(Address, person->Address);
    Write(Occupation, person->Occupation);
    Write(VisaStamps, person->VisaStamps);
    Write(Age, std::to_string(person->Age));
    Write(Height, std::to_string(person->Height));
    Write(Weight, std::to_string(person->Weight));
    Write(Gender, person->Female ? "F" : "M");
    if (Image* photo = Passphoto.Get(); photo && person->Passphoto) photo->Sprite = person->Passphoto;
}

void PassportUI::PassportCheck() {
    if (!PassportOpenUI) return;
    // The panel's own active state decides between opening and closing, so no separate flag can
    // fall out of step with it.
    if (PassportOpenUI->ActiveSelf()) {
        PassportOpenUI->SetActive(false);
        return;
    }
    // The labels are filled while the panel is still hidden, so the last person's papers do not
    // flash up.
    UpdatePassportUI();
    PassportOpenUI->SetActive(true);
}

void PassportUI::CallPolice() {
    if (PoliceManager* police = PoliceManager::Instance) police->CallPoliceOnCitizen();
}

void PassportUI::RecruitCivilian() {
    // The chance is rolled before anyone is looked up: three presses in four end here, whoever is
    // being inspected.
    if (Random::Value() >= 0.25f) return;
    SoldierMotor* person = Inspected();
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    // The regime is checked before anything is removed, because without it the man would be
    // destroyed and no soldier put in his place.
    if (!person || person->Female || !regime) return;
    Object& body = person->GetObject();
    // The home lists bodies rather than motors, hence the comparison with the object's address.
    if (BuildingControl* home = person->HomeBuilding.Get())
        std::erase_if(home->ResidentsSpawned, [&body](const ObjectRef& r) { return r.Get() == &body; });
    // He leaves the game alive: off the police roll, the regime's rolls and the squad's before he goes.
    person->LeaveAllLists();
    // Copied before Destroy, as the transform belongs to the body and the new soldier needs the
    // spot.
    const Vector3 at = person->GetTransform().Position();
    Destroy(&body);
    // The second roll is a fresh one, taken only when the first fails: 60% machine gunner, 0.4 ×
    // 0.75 = 30% RPG soldier and 10% sniper. Counting the one-in-four press, that is 15%, 7.5% and
    // 2.5% a press.
    if (Random::Value() < 0.6f) regime->SpawnMGSoldier(at);
    else if (Random::Value() < 0.75f) regime->SpawnRPG7Soldier(at);
    else regime->SpawnSniperSoldier(at);
}

// Taps at 0 s and 8 s close the panels at 10 s and again at 18 s, so a panel reopened at 12 s is
// closed after 6 s.
void PassportUI::ClosePassPortUI() { Invoke("DelayPassPortUI", 10.f); }

// The check panel closes as a second touch closes it, giving the create-formation button back;
// hidden alone it would leave that button hidden for good.
void PassportUI::DelayPassPortUI() {
    if (CivilianManager::Instance) CivilianManager::Instance->PassportCheckUIOff();
    else Show(PassportCheckUI, false);
    Show(PassportOpenUI, false);
}

void PassportUI::Describe(TypeInfo<PassportUI>& t) {
    t.Field("PassportCheckUI", &PassportUI::PassportCheckUI).Field("PassportOpenUI", &PassportUI::PassportOpenUI)
        .Field("Name", &PassportUI::Name).Field("ID", &PassportUI::ID).Field("Address", &PassportUI::Address)
        .Field("Occupation", &PassportUI::Occupation).Field("VisaStamps", &PassportUI::VisaStamps)
        .Field("Age", &PassportUI::Age).Field("Height", &PassportUI::Height).Field("Weight", &PassportUI::Weight)
        .Field("Gender", &PassportUI::Gender).Field("Passphoto", &PassportUI::Passphoto);
    // Invoke looks for DelayPassPortUI by this string; renaming the method means changing both.
    t.Method("PassportCheck", &PassportUI::PassportCheck).Method("CallPolice", &PassportUI::CallPolice)
        .Method("RecruitCivilian", &PassportUI::RecruitCivilian)
        .Method("ClosePassPortUI", &PassportUI::ClosePassPortUI).Method("DelayPassPortUI", &PassportUI::DelayPassPortUI);
}

REGISTER_COMPONENT(PassportUI);
