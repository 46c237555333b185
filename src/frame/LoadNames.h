#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

// Given names for the men of a battle scene, read from the text resource "NamesMale" at scene
// start and handed out in file order (round again after the last) or at random.
class LoadNames : public Component {
public:
    static LoadNames* Instance;

    std::vector<std::string> NamesMaleArabic;
    int NamesGiven = 0;                        // names handed out in file order so far
    bool RandomOrder = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    std::string GetNameMale();

    static void Describe(TypeInfo<LoadNames>& t);
};

// What both name lists share.
namespace NameList {
// The first column of every line between the header line and the last line feed; lines whose
// first column is empty give nothing.
std::vector<std::string> Parse(std::string_view text);
std::vector<std::string> Load(std::string_view resource);
// The next name in file order (round again after the last) or a random one; "" and a logged line
// when the list is empty.
std::string Next(const std::vector<std::string>& names, int& given, bool randomOrder, std::string_view listName);
} // namespace NameList
