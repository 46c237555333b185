/*
 * Turns resource names into paths under the data folder and reads text files. The lookups by kind
 * go through FirstExisting, which builds its candidates with Path, and so on the folder DataDir
 * gives. That folder is the one set by SetDataDir, or else is searched for on first use and kept.
 */
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
std::string& DataDirSetting() {
    static std::string dir;
    return dir;
}

std::string FirstExisting(std::string_view folder, std::string_view name, std::initializer_list<const char*> endings) {
    // Any ".." refuses the name, even inside a word such as "a..b".
    if (name.empty() || name.find("..") != std::string_view::npos) return {};   // names stay in their folder
    // The order of endings decides between files of one name: a .wav is taken before an .ogg.
    for (const char* ending : endings) {
        std::string path = Resources::Path(std::string(folder) + "/" + std::string(name) + ending);
        std::error_code ec;                    // a name too long for the file system names nothing
        if (fs::is_regular_file(path, ec)) return path;
    }
    return {};
}
} // namespace

namespace Resources {

void SetDataDir(std::string dir) { DataDirSetting() = std::move(dir); }

const std::string& DataDir() {
    if (DataDirSetting().empty()) DataDirSetting() = FindDefaultDataDir(nullptr);
    return DataDirSetting();
}

std::string FindDefaultDataDir(const char* argv0) {
    if (fs::is_directory("data/scenes")) return "data";
    if (argv0) {
        std::error_code ec;
        const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
        // For /opt/game/bin/run this tries /opt/game/bin, /opt/game and /opt, and stops before the
        // root. If the path could not be resolved, ec skips the walk.
        for (fs::path dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (fs::is_directory(dir / "data" / "scenes")) return (dir / "data").string();
    }
#ifdef FRONTLINE_DATA_DIR
    return FRONTLINE_DATA_DIR;
#else
    return "data";
#endif
}

std::string Path(std::string_view relative) { return (fs::path(DataDir()) / relative).string(); }

std::string ClipPath(std::string_view name) { return FirstExisting("sounds", name, {".wav", ".ogg"}); }

std::string TexturePath(std::string_view name) { return FirstExisting("textures", name, {".png", ".jpg"}); }

bool HasText(std::string_view name) { return !FirstExisting("text", name, {".txt"}).empty(); }

std::string LoadText(std::string_view name) {
    const std::string path = FirstExisting("text", name, {".txt"});
    std::ifstream in(path, std::ios::binary);
    // A file that exists but cannot be opened is reported like a missing one. An empty file also
    // gives "", but logs nothing.
    if (path.empty() || !in) {
        Log::Write("text resource \"", name, "\" not found in ", Path("text"));
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Resources
