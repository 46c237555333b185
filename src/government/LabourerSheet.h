#pragma once
#include "platform/Component.h"

class HumanStats;
class Text;

// The lines both labour panels show of the picked labourer's sheet; with nobody picked they show
// nothing. Numbers in their shortest form, so 120 reads "120" and 61.5 "61.5".
HumanStats* PickedLabourerSheet();
void WriteLabourerSheet(const HumanStats* sheet, const Ref<Text>& name, const Ref<Text>& value, const Ref<Text>& loyalty,
                        const Ref<Text>& energy = {});
