#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"
#include "platform/TerrainData.h"

// Holds the templates of felled trees (by tree prototype 0, 1 and 2) and of the burning-tree
// effect, and the terrain trees soldiers are cutting. Felling and burning are the crater
// manager's; cutting is the tree-cutting soldiers'.
class TreeManager : public Component {
public:
    static TreeManager* Instance;

    std::vector<TreeInstance> TreesBeeingCut;
    TemplateRef PineTreeFall;
    TemplateRef PineTreeTallFall;
    TemplateRef BirchTreeFall;
    TemplateRef TreeFirePine;

    void OnCreate() override;
    void OnDestroy() override;

    // The felled tree of a prototype; none for a prototype past the three.
    const TemplateRef* FelledTemplate(int prototype) const;

    static void Describe(TypeInfo<TreeManager>& t);
};
