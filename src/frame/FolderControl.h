#pragma once
#include "platform/Component.h"

// Switches the direct children of a group object off while the player is 800 m or more from the
// group's point, and on again when he comes nearer; checked every 2 s.
class FolderControl : public Component {
public:
    ObjectRef FolderPosition;                  // the point distance is measured from; none: never checked
    bool PlayerInArea = false;
    bool FolderDisabled = false;

    void OnStart() override;

    Routine MainTimer();

    static void Describe(TypeInfo<FolderControl>& t);

private:
    void CheckDistance();
};
