#pragma once
#include "platform/Component.h"

// The passport panel of the passport check: the check panel a tap on a person opens and the
// opened passport, and their closing 10 s after a tap. Filling the passport and its buttons come
// with the check itself.
class PassportUI : public Component {
public:
    static PassportUI* Instace;        // spelled so by every caller
    ObjectRef PassportCheckUI;         // the check panel with its buttons
    ObjectRef PassportOpenUI;          // the opened passport

    // Every tap schedules its own close; none cancels an earlier one.
    void ClosePassPortUI();
    void DelayPassPortUI();

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<PassportUI>& t);
};
