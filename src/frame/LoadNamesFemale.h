#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// Given names for the women of a battle scene, from the text resource "NamesFemale"; handed out
// as LoadNames hands out the men's.
class LoadNamesFemale : public Component {
public:
    static LoadNamesFemale* Instance;

    std::vector<std::string> NamesFemaleArabic;
    int NamesGiven = 0;                        // names handed out in file order so far
    bool RandomOrder = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    std::string GetNameFemale();

    static void Describe(TypeInfo<LoadNamesFemale>& t);
};
