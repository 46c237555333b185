/*
 * Looks up the stats of the labourer held in SlaveManager's ActiveSlave and writes them into
 * whichever text lines a panel passes in.
 */
#include "government/LabourerSheet.h"

#include <charconv>
#include <string>

#include "government/SlaveManager.h"
#include "infantry/HumanStats.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace {

// The shortest form that reads back as the same value: 75 as "75", 12.5 as "12.5".
std::string Shortest(float value) {
    char out[32];
    // to_chars writes no terminating zero, so the string is built from the start of the buffer up
    // to the returned end.
    return std::string(out, std::to_chars(out, out + sizeof out, value).ptr);
}

void Write(const Ref<Text>& text, std::string value) {
    // A line the panel lacks is skipped, as with the energy text left at its default.
    if (text) text->Value = std::move(value);
}

} // namespace

HumanStats* PickedLabourerSheet() {
    const ObjectRef picked = SlaveManager::Instance ? SlaveManager::Instance->ActiveSlave : ObjectRef();
    return picked ? picked->GetComponent<HumanStats>() : nullptr;
}

void WriteLabourerSheet(const HumanStats* sheet, const Ref<Text>& name, const Ref<Text>& value, const Ref<Text>& loyalty,
                        const Ref<Text>& energy) {
    // A null sheet writes empty strings, so that the previous labourer's figures do not linger.
    Write(name, sheet ? sheet->Name : "");
    Write(value, sheet ? "Est. Value: " + Shortest(sheet->Value) : "");
    Write(loyalty, sheet ? "Loyalty: " + Shortest(sheet->Loyalty) : "");
    Write(energy, sheet ? "Energy: " + Shortest(sheet->Energy) : "");
}
