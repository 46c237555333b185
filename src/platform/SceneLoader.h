#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Ref.h"

class Object;
class World;

// Reads scene and template files (JSON under data/) into objects that are not yet in play. Every
// fault in the data throws DataError naming the file, the object, the component and the field, and
// nothing in play is touched until the whole file has been built.
namespace SceneLoader {

struct Entry {
    const nlohmann::ordered_json* Data;
    std::string File;
    int Position;          // its place in its file, for messages about objects without an id
};

struct Parsed {
    std::string Path;
    std::vector<std::unique_ptr<nlohmann::ordered_json>> Documents;
    std::vector<Entry> Entries;      // the objects of the file and its includes, in order
    std::vector<Entry> Patches;      // field changes to objects made above, includes' first
    std::map<std::string, std::set<std::string>> IncludedBy;   // a file: the files that include it, at any depth
};

struct StartCall {
    Handle Target;                   // the component
    std::string Name;
    bool IsRoutine;
};

struct Built {
    std::vector<Object*> Batch;      // every object made, parents before children
    std::vector<StartCall> Starts;
};

// Reads a data file (JSON with comments). Every fault (no such file, a folder, unreadable, broken
// JSON, a number too large for a double) is a DataError naming the file and where in it.
nlohmann::ordered_json ReadJsonFile(const std::string& path);

bool IsSceneName(std::string_view name);        // a plain name, no folders
bool SceneExists(std::string_view name);
std::string ScenePath(std::string_view nameOrPath);   // a name, or a path ending in .json
std::string SceneName(std::string_view nameOrPath);

Parsed Parse(const std::string& path);
Built Build(World& world, const Parsed& parsed, int sceneId, bool keptOnly);
void RunStartCalls(const Built& built);
Object& LoadTemplate(World& world, const std::string& name);

} // namespace SceneLoader
