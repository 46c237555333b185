/*
 * Forwards a component's requests to its type's tables and its world: names are looked up through
 * type, while routines and delayed calls are handed to the Scheduler reached through owner. Every
 * method here follows owner or type, both null until they are set after construction, so none may
 * be called from a component's constructor.
 */
#include "platform/Component.h"
#include "platform/RandomStreams.h"

#include <cstring>

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

const std::string& Component::TypeName() const { return type->Name; }

void Component::SetEnabled(bool on) { owner->GetWorld().SetEnabled(*this, on); }

bool Component::StartRoutine(std::string_view name) {
    const RoutineInfo* info = type->FindRoutine(name);
    if (!info) {
        Log::ProgrammingError(type->Name, " has no routine named \"", name, "\"");
        return false;
    }
    // Describe leaves Start unset for a routine with parameters, since a name alone brings no
    // arguments.
    if (!info->Start) {
        Log::ProgrammingError(type->Name, ".", name, " takes arguments and must be started with them");
        return false;
    }
    return StartRoutineNamed(info->Name, info->Start(*this));
}

// Only the object's activity is checked here, not enabled. The routine has already been created by
// now: Release gives it up to the scheduler, while a refusal leaves it with the parameter.
bool Component::StartRoutineNamed(std::string_view name, Routine routine) {
    if (!owner->ActiveInHierarchy()) {
        // An inactive object runs no routines; its OnEnable starts them again when it comes back.
        Log::Write("routine ", type->Name, ".", name, " not started: \"", owner->Name, "\" is inactive");
        return false;
    }
    owner->GetWorld().GetScheduler().Start(*this, std::string(name), routine.Release());
    return true;
}

bool Component::LookUpRoutineName(const void* memberKey, std::size_t keySize, std::string& name) const {
    for (const RoutineInfo& r : type->Routines) {
        // The key is the member pointer's raw bytes, as Describe copied them. Sizes must agree
        // first, because memcmp reads keySize bytes from both sides.
        if (r.MemberKey.size() == keySize && std::memcmp(r.MemberKey.data(), memberKey, keySize) == 0) {
            name = r.Name;
            return true;
        }
    }
    Log::ProgrammingError(type->Name, " started a routine that its Describe does not register");
    return false;
}

void Component::StopRoutine(std::string_view name) {
    if (!type->FindRoutine(name)) Log::ProgrammingError(type->Name, " has no routine named \"", name, "\"");
    owner->GetWorld().GetScheduler().Stop(*this, name);
}

void Component::StopAllRoutines() { owner->GetWorld().GetScheduler().StopAll(*this); }

bool Component::RestartRoutine(std::string_view name) {
    // On an inactive object the running copies are stopped and the start is then refused.
    StopRoutine(name);
    return StartRoutine(name);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return owner->GetWorld().GetScheduler().IsRunning(*this, name);
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    const MethodInfo* info = type->FindMethod(method);
    if (!info) {
        Log::ProgrammingError(type->Name, " has no method named \"", method, "\" to invoke");
        return;
    }
    owner->GetWorld().GetScheduler().Invoke(*this, *info, Scheduler::ToTicks(delaySeconds));
}

void Component::CancelInvoke(std::string_view method) { owner->GetWorld().GetScheduler().Cancel(*this, method); }

void Component::CancelInvoke() { owner->GetWorld().GetScheduler().CancelAll(*this); }

bool Component::IsInvoking(std::string_view method) const {
    return owner->GetWorld().GetScheduler().IsInvoking(*this, method);
}

bool Component::IsInvoking() const { return owner->GetWorld().GetScheduler().IsInvoking(*this); }

bool Component::CallMethod(std::string_view method) {
    const MethodInfo* info = type->FindMethod(method);
    if (!info) {
        Log::ProgrammingError(type->Name, " has no method named \"", method, "\"");
        return false;
    }
    // Lives until the method has returned or thrown, so the whole call runs inside the scope.
    RandomStreams::Scope scope(*owner);
    info->Call(*this);
    return true;
}
