#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

class World;

// A snapshot of everything in play, for people reading what a run did: every object with its pose
// and the registered fields of its components. Objects come in the order they were made and fields
// in the order their types register them, so two dumps of the same run are byte for byte alike.
namespace StateDump {
nlohmann::ordered_json Snapshot(const World& world);
std::string Text(const World& world);          // the snapshot as indented JSON
bool WriteFile(const World& world, const std::string& path);   // false (logged) when it cannot
} // namespace StateDump
