#pragma once
#include "platform/MathTypes.h"
#include "platform/Ref.h"

class RailroadNavCol;
class Transform;

// How a locomotive and its cars alike steer along a line of rail nodes.
namespace TrainRails {

// After entering node: the next node in the direction of travel (the neighbour that is not the node
// just left), the entered node on the other side, and the direction towards the new one. At the end
// of a line the new node is none and the direction stays as it was.
void NextNode(Vector3 own, RailroadNavCol& node, bool reverse, Ref<RailroadNavCol>& forward, Ref<RailroadNavCol>& behind,
              Vector3& direction);
// The direction to the node ahead, or away from the node behind when running backwards; false, and
// the direction left as it was, without that node.
bool AimAtNodes(const Transform& t, bool reverse, const Ref<RailroadNavCol>& forward, const Ref<RailroadNavCol>& behind,
                Vector3& direction);
// Turns to look along the direction, world up.
void Face(Transform& t, Vector3 direction);

} // namespace TrainRails
