#pragma once
#include "platform/Component.h"

class Text;

// What the boot camp's two ranges share: their HUD panel and target marker shown together, and the
// count of targets hit written the same way on both.
namespace FiringRange {
void ShowPanelAndMarker(const ObjectRef& panel, const ObjectRef& marker, bool shown);
void WriteTargetsHit(Text* text, int hits);        // "Targets Hit: 5/ 4": the count is not capped
} // namespace FiringRange
