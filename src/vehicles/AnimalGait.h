#pragma once
#include "platform/MathTypes.h"

class Object;
class Rigidbody;
class Transform;

// The one design behind the donkey's, goat's, camel's and wild animal's motors: each member is a
// row of the table of what they differ in, and the motors hand their fields over as a view.
namespace AnimalGait {

enum class Member { Donkey, Goat, Camel, Wild };

// A motor's fields as the gait reads and writes them.
struct View {
    Transform& Body;
    Rigidbody* Rigid;
    int Opmode;
    bool Riding;
    bool NearPlayer;
    float SpeedMin, SpeedMax;
    float& Speed;
    float& Rotation;
    float SpeedFactor = 1.f;           // the wild animal's force scale
    float MoveActivity = 1.f;
    float RotationSpeedFactor = 1.f;
    float MotorTimerSeconds = 4.f;
    Object* Water = nullptr;
    Object* Target = nullptr;
};

// One frame's pushes, turns and set velocities.
void Frame(Member member, const View& v, float dt);
// The idle timer's wait before its next draw.
float TimerWait(Member member, const View& v);
// The idle timer's draw of speed and turning rate.
void Draw(Member member, const View& v);

} // namespace AnimalGait
