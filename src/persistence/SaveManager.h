#pragma once
#include "platform/Component.h"

// The save writer: gathers the campaign slot of the player's side from the running managers and
// commits it to the store. Each part of the slot (the player and campaign, the nation, the record
// lists, the strongholds) is checked for the managers it reads before anything is written; a part
// whose managers this scene lacks keeps its stored values, and a save that cannot write the
// player's part writes none of the slot (only the world keys the slots share: cities, plots, hidden
// fields) and does not say "Saving...". The builders' record lists are emptied, and their counts advanced,
// only once the commit reached the file. Lives for the whole run. Does not restore (LoadManager).
class SaveManager : public Component {
public:
    static SaveManager* Instance;

    // Set by a new campaign's start: its first save replaces the side's slot whole, so nothing of
    // an earlier campaign (records past the new count, plot keys) survives into it.
    bool FreshCampaign = false;

    void OnCreate() override;
    void OnDestroy() override;

    void SaveGame();                   // campaign mode only
    // Commits the store; "Saving..." only once the commit succeeded, else a message and a log line.
    void SaveToDisk();
    // What every save point does: the campaign save, then at once the write to the file, so a run
    // killed after "Saving..." keeps it. Nothing without a save writer in the scene.
    static void SaveGameToDisk();
    // The owners of the active sector's strongpoints (SaveManager.Strongholds.cpp): 1 for each point
    // of a side's start list that changed hands, 0 for one that did not.
    void SaveStrongholds();
    void ClearSavedBases();            // forgets the side's captured strongholds, for a new game
    // Removes one side's whole campaign save: every key the writer writes for that slot (on the
    // Soviet side the city, plot and field keys too). Settings and hall of fame keys stay.
    static void DeleteSave(bool unionSide);
    static void DeleteAllSaves();

    static void Describe(TypeInfo<SaveManager>& t);

private:
    enum class Outcome { None, Written, Refused };
    Outcome last = Outcome::None;
    // The records the last SaveGame wrote past the builders' counts, taken off their lists at commit.
    int pendingStructures = -1, pendingOil = -1;
    bool pendingSide = true;
    void AdvanceBuilders();
};
