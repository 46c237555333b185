#pragma once
#include "platform/Component.h"

class Image;
class Text;

// The passport panel of the passport check: the check panel a tap on a person opens, with its
// passport, police and recruit buttons, and the opened passport with the person's papers. Both
// close 10 s after a tap.
class PassportUI : public Component {
public:
    static PassportUI* Instace;        // spelled so by every caller
    ObjectRef PassportCheckUI;         // the check panel with its buttons
    ObjectRef PassportOpenUI;          // the opened passport
    Ref<Text> Name, ID, Address, Occupation, VisaStamps, Age, Height, Weight, Gender;
    Ref<Image> Passphoto;

    // The papers of the person under inspection; one who is gone leaves the papers last shown.
    void UpdatePassportUI();
    void PassportCheck();              // opens the passport, or closes it
    void CallPolice();
    // One press in four turns a man under inspection into a home soldier where he stood.
    void RecruitCivilian();
    // Every tap schedules its own close; none cancels an earlier one.
    void ClosePassPortUI();
    void DelayPassPortUI();

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<PassportUI>& t);
};
