#pragma once
#include "platform/Component.h"

// Marks the Russian version of the main-menu scene; it holds nothing and does nothing.
class StartMenuTextsRUS : public Component {
public:
    static void Describe(TypeInfo<StartMenuTextsRUS>& t);
};
