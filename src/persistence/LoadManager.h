#pragma once
#include "platform/Component.h"

class Text;

// The save reader: restores the campaign save of one side into the managers of the running game.
// Lives for the whole run. Components that make their start state check LoadingGame first.
class LoadManager : public Component {
public:
    static LoadManager* Instance;

    bool LoadingGame = false;          // a saved campaign is being resumed

    void OnCreate() override;
    void OnDestroy() override;

    void LoadGameUnion();              // the Soviet side's save ("U" keys)
    void LoadGameCSA();                // the Finnish side's save ("C" keys)
    void RetrySameScene();
    // Hands each point the save marks as changed to the other side (LoadManager.Strongholds.cpp).
    void LoadStrongholds();
    // Shows each side's save in the main menu's load page, or that there is none.
    void UpdateLoadGameMenu();

    static void Describe(TypeInfo<LoadManager>& t);

private:
    void LoadSide(const char* prefix);
    static void ShowSave(const char* flag, const char* prefix, const char* timeKey, ObjectRef& none, ObjectRef& name,
                         Text* info);
};
