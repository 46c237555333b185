#pragma once
#include "platform/Component.h"

// A planted crop field: its crop kind, and its place in the farming economy's list, which it joins
// as it starts. Planting, growth and harvest are the fields' own work.
class FarmFieldControl : public Component {
public:
    int FieldType = 0;                         // the crop kind

    void OnStart() override;

    static void Describe(TypeInfo<FarmFieldControl>& t);
};
