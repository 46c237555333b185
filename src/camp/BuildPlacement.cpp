/*
 * Shared steps of the camp builders: choosing an item, showing its preview, placing it ahead of
 * the player, taking its price and restoring saved builds. Item numbers start at 1 and lists at 0,
 * so HasEntry has to pass before Entry or Build is called. The paying functions check everything
 * first, create the object next and charge last, so a failed build costs nothing.
 */
#include "camp/BuildPlacement.h"

#include <string>

#include "camp/BuildManager.h"
#include "camp/BuildUI.h"
#include "camp/ResManager.h"
#include "frame/QuickTextUI.h"
#include "government/NationalBankManager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Terrain.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "world/TerrainModManager.h"
#include "world/TerrainTextureMod.h"

namespace BuildPlacement {

namespace {

// The Player reference is preferred; the motor's own object stands in while that reference is
// empty.
Object* PlayerObject() {
    if (PlayerMotor::Player) return PlayerMotor::Player.Get();
    return PlayerMotor::Instance ? &PlayerMotor::Instance->GetObject() : nullptr;
}

float ExtraTurn() { return BuildUI::Instance ? BuildUI::Instance->BuildRotation : 0.f; }

} // namespace

Vector3 Position() { return Ahead(1.f); }

Vector3 Ahead(float metres) {
    const Object* player = PlayerObject();
    // With no player the result is the world origin, so a caller that must not act there has to
    // test for him first, as DigAhead does.
    if (!player) return Vector3(0.f);
    const Transform& t = player->GetTransform();
    // Normalising makes the distance exact. From (10, 0, 5) facing along x, 1 metre gives (11, 0,
    // 5).
    return t.Position() + metres * glm::normalize(t.Forward());
}

Quaternion Rotation(bool withBuildRotation) {
    // Only the heading is used, so builds stand upright. A player heading of 90 with a build
    // rotation of 45 gives 135.
    return Math::Euler({0.f, PlayerMotor::RotationY + (withBuildRotation ? ExtraTurn() : 0.f), 0.f});
}

bool HasEntry(std::size_t listSize, int item, std::string_view who) {
    // The test for 1 runs before the cast: item 0 would otherwise pass the size comparison and
    // then index entry -1.
    if (item >= 1 && static_cast<std::size_t>(item) <= listSize) return true;
    Log::Write(who, ": no item ", item, " among ", listSize, "; nothing built");
    return false;
}

float Entry(const std::vector<float>& list, int item) { return list[static_cast<std::size_t>(item - 1)]; }

void DropPreview(ObjectRef& preview) {
    if (preview) Destroy(preview.Get());
    // Cleared as well as destroyed, so later tests see that no preview is in hand.
    preview = ObjectRef();
}

void Choose(ObjectRef& preview, int& itemNumber, int item, int buildType) {
    DropPreview(preview);
    // Stored without a range check, because the list sizes are known only to the builders and are
    // tested at build time.
    itemNumber = item;
    if (BuildManager::Instance) BuildManager::Instance->ActiveBuildType = buildType;
    if (BuildUI::Instance) BuildUI::Instance->BuildBackButtonClick();
}

void ChooseUnit(int item, int buildType) {
    if (BuildManager* shared = BuildManager::Instance) {
        shared->ActivePrefabNumber = item;
        shared->ActiveBuildType = buildType;
    }
    if (BuildUI::Instance) BuildUI::Instance->BuildBackButtonClick();
}

ObjectRef ShowPreview(const std::vector<TemplateRef>& previews, int item) {
    // A missing preview is not an error: the caller gets an empty reference, and the item can
    // still be built.
    if (item < 1 || static_cast<std::size_t>(item) > previews.size()) return ObjectRef();
    const TemplateRef& preview = previews[static_cast<std::size_t>(item - 1)];
    if (!preview) return ObjectRef();
    Object* made = Instantiate(preview, Position(), Rotation(true));
    if (!made) return ObjectRef();
    // As a child of the player the preview moves and turns with him until it is dropped.
    if (Object* player = PlayerObject()) made->GetTransform().SetParent(player);
    return ObjectRef(made);
}

void TurnPreview(const ObjectRef& preview) {
    // Only the extra turn is set, because the local angle is added to the heading of the player
    // who carries the preview.
    if (preview) preview->GetTransform().SetLocalEulerAngles({0.f, ExtraTurn(), 0.f});
}

void Say(std::string_view text, bool coloured) {
    QuickTextUI* line = QuickTextUI::Instance;
    if (!line) return;
    if (coloured) line->SetColorText(std::string(text));
    else line->SetText(std::string(text));
}

void DigAhead() {
    TerrainModManager* terrains = TerrainModManager::Instance;
    if (!terrains || !PlayerObject()) return;
    Terrain* main = terrains->TerrainMain.Get();
    if (!main) return;
    const Vector3 point = Ahead(2.f);
    terrains->Dig(point, main, 1.f);
    if (TerrainTextureMod* painter = TerrainTextureMod::Instance) {
        // DigTextureChange is given no point, so the conversion of the dug point has to come
        // before it.
        painter->ConvertToTerrainInts(point, main);
        painter->DigTextureChange(main);
    }
}

Object* Build(const std::vector<TemplateRef>& prefabs, int item, bool withBuildRotation) {
    const TemplateRef& prefab = prefabs[static_cast<std::size_t>(item - 1)];
    if (!prefab) return nullptr;
    return Instantiate(prefab, Position(), Rotation(withBuildRotation));
}

Object* BuildForDinars(const std::vector<TemplateRef>& prefabs, const std::vector<float>& prices, int item,
                       std::string_view who, Shortage shortage, const TemplateRef* instead) {
    // Both lists are tested, since they are filled separately and may differ in length.
    if (!HasEntry(prefabs.size(), item, who) || !HasEntry(prices.size(), item, who)) return nullptr;
    NationalBankManager* bank = NationalBankManager::Instance;
    // A missing bank is reported as a shortage. Having exactly the price is enough: 200 dinars pay
    // for a 200 item and leave 0.
    if (!bank || bank->Dinars < Entry(prices, item)) {
        Say(shortage.Text, shortage.Coloured);
        return nullptr;
    }
    // A given replacement is used even when it is empty, and then nothing is built. The price
    // still comes from the item's own entry.
    Object* built = instead ? (*instead ? Instantiate(*instead, Position(), Rotation(true)) : nullptr)
                            : Build(prefabs, item, true);
    if (!built) {
        Log::Write(who, ": item ", item, " has no template; nothing built");
        return nullptr;
    }
    bank->Dinars -= Entry(prices, item);
    return built;
}

bool StockPrices::HaveEntries(int item, std::string_view who) const {
    // All five lists must hold the item, because Covered and Pay read them through Entry
    // unchecked.
    for (const std::vector<float>* list : {&Iron, &Wood, &Stone, &Oil, &Cloth})
        if (!HasEntry(list->size(), item, who)) return false;
    return true;
}

bool StockPrices::Covered(int item) const {
    const ResManager* stocks = ResManager::Instance;
    if (!stocks) return false;
    return stocks->Iron >= Entry(Iron, item) && stocks->Wood >= Entry(Wood, item) &&
           stocks->Stone >= Entry(Stone, item) && stocks->Oil >= Entry(Oil, item) &&
           stocks->Cotton >= Entry(Cloth, item);
}

// Subtracts without testing, so Covered has to pass first or a stock could go below zero.
void StockPrices::Pay(int item) const {
    ResManager* stocks = ResManager::Instance;
    if (!stocks) return;
    stocks->Iron -= Entry(Iron, item);
    stocks->Wood -= Entry(Wood, item);
    stocks->Stone -= Entry(Stone, item);
    stocks->Oil -= Entry(Oil, item);
    stocks->Cotton -= Entry(Cloth, item);
}

Object* BuildUnit(const std::vector<TemplateRef>& prefabs, const StockPrices& price, float dinars, std::string_view who) {
    NationalBankManager* bank = NationalBankManager::Instance;
    if (!BuildManager::Instance) return nullptr;
    const int item = BuildManager::Instance->ActivePrefabNumber;
    if (!HasEntry(prefabs.size(), item, who) || !price.HaveEntries(item, who)) return nullptr;
    // Dinars and stocks are tested together before anything is created, so a unit is never
    // part-paid. With a dinar price of 0 a missing bank does not matter.
    if ((dinars > 0.f && (!bank || bank->Dinars < dinars)) || !price.Covered(item)) {
        Say("Need more Resources!");
        return nullptr;
    }
    Object* built = Build(prefabs, item, false);
    if (!built) return nullptr;
    // The bank cannot be null here: a positive price without one was refused above.
    if (dinars > 0.f) bank->Dinars -= dinars;
    price.Pay(item);
    return built;
}

void Record(const Object& built, int item, std::vector<int>& typeNr, std::vector<Vector3>& pos,
            std::vector<Vector3>& rot) {
    // The three lists run in parallel, and one index describes one build, so they must grow
    // together.
    typeNr.push_back(item);
    pos.push_back(built.GetTransform().Position());
    rot.push_back(built.GetTransform().EulerAngles());
}

Object* LoadRecord(std::string_view prefix, int index, const std::vector<TemplateRef>& prefabs, int item,
                   std::string_view who) {
    if (!HasEntry(prefabs.size(), item, who) || !prefabs[static_cast<std::size_t>(item - 1)]) return nullptr;
    // Prefix "UOilBuild" and index 2 read the keys "UOilBuildPosX2" to "UOilBuildRotZ2"; whoever
    // writes the records must use the same pattern.
    const std::string p(prefix), i = std::to_string(index);
    const Vector3 at{Prefs::GetFloat(p + "PosX" + i), Prefs::GetFloat(p + "PosY" + i), Prefs::GetFloat(p + "PosZ" + i)};
    const Vector3 angles{Prefs::GetFloat(p + "RotX" + i), Prefs::GetFloat(p + "RotY" + i),
                         Prefs::GetFloat(p + "RotZ" + i)};
    // Uses the stored place and angles rather than the player's, takes no payment and adds no new
    // record.
    return Instantiate(prefabs[static_cast<std::size_t>(item - 1)], at, Math::Euler(angles));
}

} // namespace BuildPlacement
