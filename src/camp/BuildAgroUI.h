#pragma once
#include "platform/Component.h"

// The agriculture page of the construction menu: a farm and a collective farm chosen for the build
// button, wheat, chickpea and mint fields planted at once where the player stands (after the
// climate, spacing and price checks), and palms, olives, banana palms and acacias chosen for
// planting. It keeps no data of its own.
class BuildAgroUI : public Component {
public:
    void BuildButtonOilClick1();
    void BuildCollectiveFarmButtonClick();
    void PlantWheatfield();
    void PlantChickpeafield();
    void PlantMintfield();
    void BuildPalmTree();
    void BuildOliveTree();
    void BuildBananaPalm();
    void BuildAcaciaTree();

    static void Describe(TypeInfo<BuildAgroUI>& t);

private:
    void ChooseItem(int item);
    void PlantField(int item);
    void ChooseTree(int item, int kindsNeeded);
};
