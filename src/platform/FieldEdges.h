#pragma once

struct btTriangleInfoMap;

// The shared edges of a height field, as Bullet's btGenerateInternalEdgeInfo works them out: the
// same map, entry for entry and in the same order. Bullet offers each triangle every triangle
// under its box, some thirty; here it meets only the three that share an edge with it (the rest
// share a corner at most and add nothing). The field is y up over float heights, as
// TerrainCollider makes it; one whose samples lie closer than a millimetre apart gets Bullet's
// own walk.
void GenerateFieldEdges(int width, int length, const float* heights, float minHeight, float maxHeight, float spacingX,
                        float heightScale, float spacingZ, btTriangleInfoMap& edges);
