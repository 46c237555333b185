#pragma once
#include "platform/Component.h"

// The map view's sector name, written into the HUD's map text when the map opens, and the
// stronghold the strongholds' map icons last marked (nothing here reads it). Drawing the map is the
// map camera's.
class MapManager : public Component {
public:
    static MapManager* Instance;

    ObjectRef StrongholdMarked;

    void OnCreate() override;
    void OnDestroy() override;

    void UpdateMapText();
    void UpdateMapIcons();                     // does nothing

    static void Describe(TypeInfo<MapManager>& t);
};
