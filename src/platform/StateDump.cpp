/*
 * Turns a world into indented JSON and puts text on disk. WriteFile runs the whole path: Snapshot
 * gathers the objects, Text prints them, and WriteWhole replaces the target through a temporary
 * file. Failures come back as a string, which WriteFile logs.
 */
#include "platform/StateDump.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace StateDump {
namespace {
Json Vec(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }

Json DumpObject(const Object& o) {
    const Transform& t = o.GetTransform();
    Json out;
    out["name"] = o.Name;
    out["tag"] = o.Tag.Text();
    out["layer"] = o.Layer();
    out["active"] = o.ActiveSelf();
    out["position"] = Vec(t.Position());
    out["rotation"] = Vec(t.EulerAngles());
    out["parent"] = t.Parent() ? Json(t.Parent()->Name) : Json(nullptr);
    Json components = Json::array();
    for (const auto& c : o.Components()) {
        Json fields = Json::object();
        // Indexing by name creates the key, and the ordered JSON keeps keys in the order they are
        // added.
        for (const FieldInfo& f : c->Type().Fields) f.Write(*c, fields[f.Name]);
        components.push_back({{"type", c->TypeName()}, {"enabled", c->Enabled()}, {"fields", std::move(fields)}});
    }
    out["components"] = std::move(components);
    return out;
}
} // namespace

Json Snapshot(const World& world) {
    std::vector<const Object*> objects(world.Objects().begin(), world.Objects().end());
    // Sorting by Serial frees the output from the order in which the world holds its objects.
    std::sort(objects.begin(), objects.end(), [](const Object* a, const Object* b) { return a->Serial() < b->Serial(); });
    Json out;
    out["time"] = world.Now();
    out["frame"] = world.FrameCount();
    Json list = Json::array();
    for (const Object* o : objects) list.push_back(DumpObject(*o));
    out["objects"] = std::move(list);
    return out;
}

std::string Text(const World& world) { return Snapshot(world).dump(2) + "\n"; }

bool WriteFile(const World& world, const std::string& path) {
    std::string error;
    if (!WriteWhole(Text(world), path, error)) {
        Log::Write("cannot write the state dump to ", path, ": ", error);
        return false;
    }
    return true;
}

namespace {
bool WriteAll(int fd, const std::string& text, std::string& error) {
    // write may take fewer bytes than asked, so each turn goes on from done: 10 bytes with 4 taken
    // leaves 6 from offset 4. Empty text succeeds without a write.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO stands in as the reason.
            error = std::strerror(n < 0 ? errno : EIO);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

bool WriteWhole(const std::string& text, const std::string& path, std::string& error) {
    struct stat st {};
    // When stat fails, as for a path that does not exist yet, the text takes the rename route
    // below.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        const bool written = WriteAll(fd, text, error);
        return ::close(fd) == 0 && written;
    }
    // The new file is made in the target's own folder, so the rename cannot cross file systems.
    const std::string part = path + ".part-" + std::to_string(::getpid());
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = part + ": " + std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, text, error);
    // The data must reach the disk before the rename, or a crash could leave path naming an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false, error = std::strerror(errno);
    // close runs even after a failure, to free the descriptor, but its error counts only if
    // nothing failed earlier, so the first reason is kept.
    if (::close(fd) != 0 && ok) ok = false, error = std::strerror(errno);
    if (ok && std::rename(part.c_str(), path.c_str()) != 0) ok = false, error = std::strerror(errno);
    if (!ok) ::unlink(part.c_str());
    return ok;
}
} // namespace StateDump
