#pragma once
#include "platform/Component.h"

// The save writer: gathers the persisted state of the running game into the store under the keys
// of the player's side. Lives for the whole run.
class SaveManager : public Component {
public:
    static SaveManager* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    void SaveGame();                   // campaign mode only
    void SaveToDisk();
    // What every save point does: the campaign save, then at once the write to the file, so a run
    // killed after "Saving..." keeps it. Nothing without a save writer in the scene.
    static void SaveGameToDisk();
    // The owners of the active sector's strongpoints (SaveManager.Strongholds.cpp): 1 for each point
    // of a side's start list that changed hands, 0 for one that did not.
    void SaveStrongholds();
    void ClearSavedBases();            // forgets the side's captured strongholds, for a new game
    // Removes one side's whole campaign save (its flag and every key of its prefix), so a save is
    // never left half old and half new. Settings and hall of fame keys carry no side prefix.
    static void DeleteSave(bool unionSide);
    static void DeleteAllSaves();

    static void Describe(TypeInfo<SaveManager>& t);
};
