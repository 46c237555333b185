#pragma once
#include <vector>

#include "platform/Component.h"

// Puts the sniper hero at one of the scene's start locations, drawn once when the scene starts;
// his facing is the scene's. Without locations he stays where the scene put him.
class VexoManager : public Component {
public:
    static VexoManager* Instance;

    std::vector<ObjectRef> VexoStartLocations;
    ObjectRef Vexo;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SetRandomVexoStartLocation();

    static void Describe(TypeInfo<VexoManager>& t);
};
