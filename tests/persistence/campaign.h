#pragma once
// A campaign scene entered as the menus enter it (the kept objects of the first scene, the game
// state chosen, the battle scene), a resume of it the way the load menu resumes, and the lines
// that tell the player about a save.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "persistence/LoadManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "support/TestWorld.h"

inline void EnterCampaign(TestWorld& w, const char* scene, bool soviet,
                          const std::function<void(GameManager&)>& choose = {}) {
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        ASSERT_NE(GameManager::Instance, nullptr);
        GameManager& gm = *GameManager::Instance;
        gm.UnionFaction = soviet;
        gm.GameMode = 0;
        if (choose) choose(gm);
        w->LoadSceneNow(scene);
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering " << scene << " failed: " << e.what();
    }
    w.Frames(1);
}

// The kept save reader and game state stay; the scene comes again with the resume flag set.
inline void Resume(TestWorld& w, const char* scene) {
    ASSERT_NE(LoadManager::Instance, nullptr);
    LoadManager::Instance->LoadingGame = true;
    try {
        w->LoadSceneNow(scene);
    } catch (const DataError& e) {
        ADD_FAILURE() << "resuming " << scene << " failed: " << e.what();
    }
    w.Frames(1);
}

inline std::string Line(TestWorld& w, const char* name) {
    Object* o = w.TryFind(name);
    const Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t && o->ActiveInHierarchy() ? t->Value : "";
}

// Whether either message line of the HUD shows the text.
inline bool Told(TestWorld& w, const std::string& text) {
    return Line(w, "QuickTextDisplay") == text || Line(w, "QuickTextLine2Display") == text;
}
