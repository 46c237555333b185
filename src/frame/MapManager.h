#pragma once
#include "platform/Component.h"

// What the map view has marked: the stronghold last touched on it. Drawing the map is the map
// camera's.
class MapManager : public Component {
public:
    static MapManager* Instance;

    ObjectRef StrongholdMarked;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<MapManager>& t);
};
