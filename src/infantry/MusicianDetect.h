#pragma once
#include <vector>

#include "platform/Component.h"

class SoldierAI;

// A musician's aura: the soldiers of his side, and the player when he plays that side, are marked
// as having a musician near while they are inside it. Leaving it clears the mark, as does the
// aura switching off (his death or his sleep), which the engine reports as no exit.
class MusicianDetect : public Component {
public:
    Ref<SoldierAI> FromSoldierAI;              // the musician's brain; its Soviet flag gives his side

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

    static void Describe(TypeInfo<MusicianDetect>& t);

private:
    void Mark(Collider& other, bool near);

    std::vector<Ref<SoldierAI>> marked;        // brains marked here and not cleared since
    bool markedPlayer = false;
};
