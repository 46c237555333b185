#pragma once
#include "platform/Component.h"

// A marker that scene objects of anti-tank soldiers may carry; it has no fields or behaviour.
class SoldierDetectAT : public Component {
public:
    static void Describe(TypeInfo<SoldierDetectAT>& t);
};
