#pragma once
#include <vector>

#include "platform/Component.h"

// The members of one formation. Joining and leaving are the members' own work.
class FormationStats : public Component {
public:
    static constexpr int MaxSoldiers = 16;     // more than 15 counts as full

    std::vector<ObjectRef> Soldiers;

    static void Describe(TypeInfo<FormationStats>& t);
};
