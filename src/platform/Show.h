#pragma once
#include "platform/Object.h"

// Showing and hiding scene objects that components hold by reference. A reference the scene data
// left empty is skipped, so optional panels need no checks at every call.
inline void Show(const ObjectRef& object, bool shown) {
    if (object) object->SetActive(shown);
}

inline bool Shown(const ObjectRef& object) { return object && object->ActiveSelf(); }
