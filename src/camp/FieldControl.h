#pragma once
#include "platform/Component.h"

// One plantation field: its number in planting order and its crop. The template sets the crop; the
// planter numbers it. Growing and harvesting by the labourers working in it are not built yet.
class FieldControl : public Component {
public:
    int FieldIdNr = 0;                         // 1, 2, 3 ... as planted
    int FieldType = 1;                         // 1 cotton, 2 tobacco, 3 sugar, 4 yams

    static void Describe(TypeInfo<FieldControl>& t);
};
