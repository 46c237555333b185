/*
 * Places the cloud holder over the player, turned to the wind, then moves it each frame at a speed
 * set by the wind.
 */
#include "world/CloudControl.h"

#include "platform/Describe.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"
#include "world/WeatherManager.h"

CloudControl* CloudControl::Instance = nullptr;

void CloudControl::OnCreate() { Instance = this; }

void CloudControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CloudControl::OnStart() { ResetClouds(); }

void CloudControl::ResetClouds() {
    const PlayerMotor* player = PlayerMotor::Instance;
    if (!CloudHolder || !player) return;
    const Vector3 at = player->GetTransform().Position();
    Transform& holder = CloudHolder->GetTransform();
    // Only x and z follow the player; the height is fixed at 0, so his climbing does not lift the
    // clouds.
    holder.SetPosition({at.x, 0.f, at.z});
    // Without weather the heading is 0, and OnFrame then leaves the holder still.
    const float heading = WeatherManager::Instance ? WeatherManager::Instance->WindDirection : 0.f;
    holder.SetRotation(Math::Euler({0.f, heading, 0.f}));
}

void CloudControl::OnFrame() {
    const WeatherManager* weather = WeatherManager::Instance;
    if (!CloudHolder || !weather) return;
    Transform& holder = CloudHolder->GetTransform();
    // The forward direction taken in the holder's own axes: the layers drift along twice its yaw.
    const Vector3 step = holder.Forward() * (weather->Wind * Time::DeltaTime() * 4.f);
    // A wind of 2 moves the holder 8 units per unit of time at any frame rate; at a yaw of 30
    // degrees it drifts along 60.
    holder.SetPosition(holder.Position() + holder.Rotation() * step);
}

void CloudControl::Describe(TypeInfo<CloudControl>& t) {
    t.Field("CloudHolder", &CloudControl::CloudHolder);
    t.Method("ResetClouds", &CloudControl::ResetClouds);
}

REGISTER_COMPONENT(CloudControl);
