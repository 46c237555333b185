#pragma once

class btVector3;
struct btTriangleInfoMap;

// The shared edges of a height field, as Bullet's btGenerateInternalEdgeInfo works them out: the
// same map, entry for entry and in the same order. Bullet offers each triangle every triangle
// under its box, some thirty; here it meets only the three that share an edge with it (the rest
// share a corner at most and add nothing). The field is y up over float heights, as
// TerrainCollider makes it; one whose samples lie closer than a millimetre apart gets Bullet's
// own walk.
void GenerateFieldEdges(int width, int length, const float* heights, float minHeight, float maxHeight, float spacingX,
                        float heightScale, float spacingZ, btTriangleInfoMap& edges);

// Whether Bullet's edge correction (btAdjustInternalEdgeContacts) leaves a contact on a triangle of
// the field as it is, by a bound: it turns only contacts nearer than edgeDistance to an edge, and
// seen down the field's up (y) the point, in the triangle's frame, lies clear of each edge's line by
// more than that.
bool ClearOfEdges(const btVector3* triangle, const btVector3& point, float edgeDistance);
