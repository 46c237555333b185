#pragma once
#include <string>

#include "platform/MathTypes.h"

class Camera;
class Transform;

// Labels and bars in the world that face the viewer: the object is turned to look along the line
// from the camera to it (its reading side, -z, towards the camera), upright wherever the line is
// not straight up or down. Level: the line is taken at the camera's height, so the object only
// turns about the vertical. Returns the line's length, by which callers scale the object.
float FaceAwayFromCamera(Transform& object, const Camera& viewer, bool level);

// The camera the player sees through: the active one, or with none set the main one.
Camera* ViewingCamera();

// What an order marker shows of its whole metres to the player: ">125<".
std::string RangeText(float metres);
