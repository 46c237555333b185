#include "frame/LoadNames.h"

#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace NameList {

// Whatever follows the last line feed is not a line; carriage returns and other columns stay as
// they are.
std::vector<std::string> Parse(std::string_view text) {
    std::vector<std::string> names;
    std::size_t lineStart = text.find('\n');
    if (lineStart == std::string_view::npos) return names;   // the header alone
    ++lineStart;
    for (std::size_t end; (end = text.find('\n', lineStart)) != std::string_view::npos; lineStart = end + 1) {
        const std::string_view line = text.substr(lineStart, end - lineStart);
        const std::string_view first = line.substr(0, line.find(','));
        if (!first.empty()) names.emplace_back(first);
    }
    return names;
}

std::vector<std::string> Load(std::string_view resource) { return Parse(Resources::LoadText(resource)); }

// In file order the list goes round again after its last name, so a scene that asks for more
// names than the list holds gets repeats rather than nothing.
std::string Next(const std::vector<std::string>& names, int& given, bool randomOrder, std::string_view listName) {
    if (names.empty()) {
        Log::Write("name list \"", listName, "\" is empty: no name to give");
        return {};
    }
    const int count = static_cast<int>(names.size());
    if (randomOrder) return names[static_cast<std::size_t>(Random::Range(0, count))];
    const int index = given % count;
    ++given;
    return names[static_cast<std::size_t>(index)];
}

} // namespace NameList

LoadNames* LoadNames::Instance = nullptr;

void LoadNames::OnCreate() { Instance = this; }

void LoadNames::OnStart() { NamesMaleArabic = NameList::Load("NamesMale"); }

void LoadNames::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string LoadNames::GetNameMale() { return NameList::Next(NamesMaleArabic, NamesGiven, RandomOrder, "NamesMale"); }

void LoadNames::Describe(TypeInfo<LoadNames>& t) {
    t.Field("NamesMaleArabic", &LoadNames::NamesMaleArabic)
        .Field("NamesGiven", &LoadNames::NamesGiven)
        .Field("RandomOrder", &LoadNames::RandomOrder);
}

REGISTER_COMPONENT(LoadNames);
