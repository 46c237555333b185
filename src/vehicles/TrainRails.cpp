/*
 * Steers by choosing the next rail node on entry, refreshing the aim between nodes and turning the
 * transform to match.
 */
#include "vehicles/TrainRails.h"

#include "platform/Object.h"
#include "platform/Transform.h"
#include "vehicles/RailroadNavCol.h"

namespace TrainRails {

namespace {
Vector3 At(const RailroadNavCol& node) { return node.GetTransform().Position(); }
} // namespace

void NextNode(Vector3 own, RailroadNavCol& node, bool reverse, Ref<RailroadNavCol>& forward, Ref<RailroadNavCol>& behind,
              Vector3& direction) {
    const Ref<RailroadNavCol>& left = reverse ? forward : behind;
    // With A, B, C in a row, B's NE is C and its SW is A. Entered forwards from A, B gives C;
    // entered backwards from C, its NE is the node just left, so A is taken.
    RailroadNavCol* next = node.RailNavNE.Get();
    if (next == left.Get()) next = node.RailNavSW.Get();
    if (reverse) {
        behind = next;
        forward = &node;
        if (next) direction = own - At(*next);
    } else {
        forward = next;
        behind = &node;
        if (next) direction = At(*next) - own;
    }
}

bool AimAtNodes(const Transform& t, bool reverse, const Ref<RailroadNavCol>& forward, const Ref<RailroadNavCol>& behind,
                Vector3& direction) {
    const RailroadNavCol* node = reverse ? behind.Get() : forward.Get();
    if (!node) return false;
    direction = reverse ? t.Position() - At(*node) : At(*node) - t.Position();
    return true;
}

void Face(Transform& t, Vector3 direction) {
    // Coinciding points give no direction to normalize, so a length under 0.0001 keeps the old
    // rotation.
    if (glm::dot(direction, direction) < 1e-8f) return;
    t.SetRotation(Math::LookRotation(glm::normalize(direction)));
}

} // namespace TrainRails
