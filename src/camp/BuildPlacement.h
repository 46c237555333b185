#pragma once
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// What the construction menus' managers share: the placement pose 1 m ahead of the player, the
// preview carried as his child, the item-number check, the army-stock prices and the stored build
// records. Not a component.
namespace BuildPlacement {

Vector3 Position();
// The point this many metres ahead of the player (the dig's 2 m).
Vector3 Ahead(float metres);
// The player's heading, plus the menu's extra turn for the managers that honour it.
Quaternion Rotation(bool withBuildRotation);

// Item n uses entry n - 1 of a list; a number outside the list (none chosen yet, a short list, a bad
// stored record) is logged and refused.
bool HasEntry(std::size_t listSize, int item, std::string_view who);
float Entry(const std::vector<float>& list, int item);

void DropPreview(ObjectRef& preview);
// What every choice of an item does first: the manager's own preview dropped (another's stays), its
// item number and the active category set, and the panels closed.
void Choose(ObjectRef& preview, int& itemNumber, int item, int buildType);
// The unit menus keep their choice in BuildManager.ActivePrefabNumber.
void ChooseUnit(int item, int buildType);
// The preview of the item, placed at the pose and carried by the player; none when its entry is empty.
ObjectRef ShowPreview(const std::vector<TemplateRef>& previews, int item);
// Turns the preview relative to the player by the menu's extra turn.
void TurnPreview(const ObjectRef& preview);

// A message on the player's message line, plain or in colour.
void Say(std::string_view text, bool coloured = false);

// Lowers the ground 2 m ahead of the player and paints it dug; free, and nothing without ground.
void DigAhead();

Object* Build(const std::vector<TemplateRef>& prefabs, int item, bool withBuildRotation);
// Builds item n (from instead, when given) at the pose, turned by the menu's extra turn, when the
// treasury holds its listed dinar price, and charges it; none (and nothing charged) otherwise,
// with the shortage's message when the money was short.
struct Shortage {
    const char* Text;
    bool Coloured;
};
Object* BuildForDinars(const std::vector<TemplateRef>& prefabs, const std::vector<float>& prices, int item,
                       std::string_view who, Shortage shortage, const TemplateRef* instead = nullptr);

// The five army stocks' price lists: item n costs entry n - 1 of each.
struct StockPrices {
    const std::vector<float>& Iron;
    const std::vector<float>& Wood;
    const std::vector<float>& Stone;
    const std::vector<float>& Oil;
    const std::vector<float>& Cloth;
    bool HaveEntries(int item, std::string_view who) const;
    bool Covered(int item) const;      // every stock at least its price
    void Pay(int item) const;
};

// Builds the unit chosen in BuildManager.ActivePrefabNumber facing the player's way when the stocks
// and the treasury cover its price (dinars: its share in the national currency), and charges it;
// any shortfall says "Need more Resources!".
Object* BuildUnit(const std::vector<TemplateRef>& prefabs, const StockPrices& price, float dinars, std::string_view who);

// One build record appended to a manager's lists.
void Record(const Object& built, int item, std::vector<int>& typeNr, std::vector<Vector3>& pos,
            std::vector<Vector3>& rot);
// Re-creates stored record i (keys <prefix>PosX<i> ... <prefix>RotZ<i>) from entry item - 1; the
// builder writes its own attempt line first.
Object* LoadRecord(std::string_view prefix, int index, const std::vector<TemplateRef>& prefabs, int item,
                   std::string_view who);

} // namespace BuildPlacement
