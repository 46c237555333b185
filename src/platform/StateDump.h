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
// Writes the text into a new file beside path and renames it over path, so a write that fails
// half way (a full disk) leaves the file as it was. A path that is no regular file (/dev/null) is
// written in place. False with the reason in error.
bool WriteWhole(const std::string& text, const std::string& path, std::string& error);
} // namespace StateDump
