#pragma once
#include <vector>

#include "platform/Component.h"

class Text;

// The save reader: restores the campaign slot of one side into the managers of the running game,
// once per scene, and fills the load menu's two slot lines. Every value is read and checked before
// a manager is changed: a bad record is skipped with a log line, a bad value keeps what the
// manager holds. Lives for the whole run. Components that make their start state check
// LoadingGame first; what the save holds is the writer's (SaveManager).
class LoadManager : public Component {
public:
    static LoadManager* Instance;

    bool LoadingGame = false;          // a saved campaign is being resumed
    // The stronghold restore's working lists, emptied at each restore (strongholds of this scene).
    std::vector<ObjectRef> FinnishStrongholdsChangingFaction, SovietStrongholdsChangingFaction;

    void OnCreate() override;
    void OnDestroy() override;

    void LoadGameUnion();              // the Soviet side's slot ("U" keys and the nation's)
    void LoadGameCSA();                // the Finnish side's slot ("C" keys)
    void RetrySameScene();
    void LoadBuildings();              // the plots restore themselves
    // Hands each point of the active sector that the save marks as changed to the other side and
    // garrisons it with its new owner's camp reinforcement (LoadManager.Strongholds.cpp). Once per
    // scene; at the start, before the player's sensor has found his sector's zone, the active
    // sector is the one stored when he last entered one.
    void LoadStrongholds();
    void LoadConstructedStructures();
    void LoadOilStructures();
    void RestoreReservoirs();          // the re-created reservoirs' stocks, once they have registered
    // Shows each side's save in the main menu's load page, or that there is none.
    void UpdateLoadGameMenu();

    // Whether this scene's restore has run; until then a save point keeps the stored save.
    bool RestoredThisScene() const;

    static void Describe(TypeInfo<LoadManager>& t);

private:
    static int SceneNow();             // the id of the scene loaded now
    void HandOverMarkedStrongholds();
    int restoredScene = 0;             // the id of the scene last restored; 0 none
    int reservoirScene = 0;            // the scene whose reservoirs wait for their stocks
    int strongholdScene = 0;           // the scene whose strongholds are restored
    void LoadSide(bool soviet);
    void LoadNation();
    static void ShowSave(bool soviet, ObjectRef& none, ObjectRef& name, Text* info);
};
