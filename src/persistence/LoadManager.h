#pragma once
#include "platform/Component.h"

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

    static void Describe(TypeInfo<LoadManager>& t);

private:
    void LoadSide(const char* prefix);
};
