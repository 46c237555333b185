#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Resources.h"

// Makes a wired call when a collider whose object carries the given tag enters this object's
// trigger: the scene's way to run a step as something walks into a zone. The call is made the
// frame after the entry, once every callback of that physics step has run, so whatever the other
// sensors set on the same entry is in place when it runs.
class TriggerCall : public Component {
public:
    std::string Tag;
    MethodCall OnEnter;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<TriggerCall>& t);

private:
    Routine CallOnEnter();
};
