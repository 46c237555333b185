#include "government/OverseerUI.h"

#include <charconv>
#include <string>

#include "government/SlaveManager.h"
#include "infantry/HumanStats.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace {

// The shortest form that reads back as the same value: 75 as "75", 12.5 as "12.5".
std::string Shortest(float value) {
    char out[32];
    return std::string(out, std::to_chars(out, out + sizeof out, value).ptr);
}

void Write(const Ref<Text>& text, std::string value) {
    if (text) text->Value = std::move(value);
}

} // namespace

void OverseerUI::OnFrame() { UpdateDisplay(); }

void OverseerUI::UpdateDisplay() {
    const ObjectRef picked = SlaveManager::Instance ? SlaveManager::Instance->ActiveSlave : ObjectRef();
    const HumanStats* sheet = picked ? picked->GetComponent<HumanStats>() : nullptr;
    Write(Name, sheet ? sheet->Name : "");
    Write(EstValueAmount, sheet ? "Est. Value: " + Shortest(sheet->Value) : "");
    Write(Loyalty, sheet ? "Loyalty: " + Shortest(sheet->Loyalty) : "");
}

void OverseerUI::Describe(TypeInfo<OverseerUI>& t) {
    t.Field("Name", &OverseerUI::Name).Field("EstValueAmount", &OverseerUI::EstValueAmount).Field("Loyalty", &OverseerUI::Loyalty);
    t.Method("UpdateDisplay", &OverseerUI::UpdateDisplay);
}

REGISTER_COMPONENT(OverseerUI);
