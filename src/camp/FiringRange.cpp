/*
 * Switches a range's panel and marker with one flag and writes its score, skipping a missing text.
 */
#include "camp/FiringRange.h"

#include <string>

#include "platform/Show.h"
#include "platform/Text.h"

void FiringRange::ShowPanelAndMarker(const ObjectRef& panel, const ObjectRef& marker, bool shown) {
    Show(panel, shown);
    Show(marker, shown);
}

void FiringRange::WriteTargetsHit(Text* text, int hits) {
    if (text) text->Value = "Targets Hit: " + std::to_string(hits) + "/ 4";
}
