#include "platform/Log.h"
#include "platform/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct CapturedLog {
    std::vector<std::string> Lines;
    CapturedLog() {
        Log::SetSink([this](std::string_view line, bool) { Lines.emplace_back(line); });
    }
    ~CapturedLog() { Log::SetSink({}); }
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(path, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Saves a store of several pages, then overwrites the root page of one of its b-trees.
void BreakBTree(const std::string& path, const char* name) {
    ASSERT_TRUE(Prefs::Open(path));
    for (int k = 0; k < 300; ++k) Prefs::SetString("key" + std::to_string(k), std::string(60, 'v'));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    sqlite3* db = nullptr;
    sqlite3_stmt* find = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                                 "sqlite_schema WHERE name = ?1",
                                 -1, &find, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(find, 1, name, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(find), SQLITE_ROW);
    const int page = sqlite3_column_int(find, 0), pageSize = sqlite3_column_int(find, 1);
    sqlite3_finalize(find);
    sqlite3_close(db);
    ASSERT_GT(page, 1);
    WriteBytes(path, std::string(static_cast<size_t>(pageSize), '\xa5'),
               std::streamoff(page - 1) * pageSize);
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/prefs_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        Path = (Dir / "prefs.sqlite").string();
    }
    void TearDown() override {
        Prefs::Close();
        fs::remove_all(Dir);
    }

    fs::path Dir;
    std::string Path;
};

TEST_F(PrefsTest, KeepsEachTypeAcrossCloseAndOpen) {
    const std::string awkward = "it's \"quoted\"; DROP TABLE prefs; --";
    ASSERT_TRUE(Prefs::Open(Path));
    Prefs::SetInt("volume", 7);
    Prefs::SetInt("lowest", INT_MIN);
    Prefs::SetInt("highest", INT_MAX);
    Prefs::SetFloat("sensitivity", 0.1f);
    Prefs::SetFloat("far", -std::numeric_limits<float>::infinity());
    Prefs::SetString("name", "Straße 5, café");
    Prefs::SetString(awkward, awkward);
    Prefs::SetString("empty", "");
    Prefs::SetString("retyped", "was a string");
    Prefs::SetInt("retyped", 3);
    EXPECT_FALSE(fs::exists(Path)) << "a missing file is only made by Save";
    ASSERT_TRUE(Prefs::Save());

    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("volume"));
    ASSERT_TRUE(Prefs::Open(Path));

    EXPECT_EQ(Prefs::GetInt("volume"), 7);
    EXPECT_EQ(Prefs::GetInt("lowest"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("highest"), INT_MAX);
    EXPECT_EQ(Prefs::GetFloat("sensitivity"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("far"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Prefs::GetString("name"), "Straße 5, café");
    EXPECT_EQ(Prefs::GetString(awkward), awkward);
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_EQ(Prefs::GetString("empty", "unset"), "");
    EXPECT_EQ(Prefs::GetInt("retyped"), 3);

    // Missing keys and keys of another type read as the default.
    EXPECT_FALSE(Prefs::HasKey("missing"));
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_EQ(Prefs::GetInt("missing", 5), 5);
    EXPECT_EQ(Prefs::GetFloat("volume", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("volume", "x"), "x");
    EXPECT_EQ(Prefs::GetInt("sensitivity", -1), -1);
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);
    EXPECT_EQ(Prefs::GetString("retyped", "x"), "x");
}

TEST_F(PrefsTest, WorksInMemoryUntilOpened) {
    Prefs::SetInt("volume", 4);
    EXPECT_EQ(Prefs::GetInt("volume"), 4);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(fs::is_empty(Dir));

    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_FALSE(Prefs::HasKey("volume")) << "Open replaces what the store held";
}

TEST_F(PrefsTest, DeletesReachTheFileOnlyOnSave) {
    ASSERT_TRUE(Prefs::Open(Path));
    for (const char* key : {"a", "b", "c"}) Prefs::SetInt(key, 1);
    ASSERT_TRUE(Prefs::Save());

    Prefs::DeleteKey("a");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_TRUE(Prefs::HasKey("a")) << "an unsaved delete is lost on Close";

    Prefs::DeleteKey("a");
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"b", "c"}));

    Prefs::DeleteAll();
    Prefs::SetInt("d", 2);
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_TRUE(Prefs::HasKey("b") && Prefs::HasKey("c"));
    EXPECT_FALSE(Prefs::HasKey("d"));

    Prefs::DeleteAll();
    Prefs::SetInt("d", 2);
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_FALSE(Prefs::HasKey("b") || Prefs::HasKey("c"));
    EXPECT_EQ(Prefs::GetInt("d"), 2);
}

TEST_F(PrefsTest, FailedSaveKeepsChangesForTheNextSave) {
    ASSERT_TRUE(Prefs::Open(Path));
    Prefs::SetInt("volume", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("volume", 2);
    Prefs::DeleteAll();
    Prefs::SetInt("music", 3);

    sqlite3* other = nullptr; // another process holding the file
    ASSERT_EQ(sqlite3_open(Path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        CapturedLog log;
        EXPECT_FALSE(Prefs::Save());
        ASSERT_EQ(log.Lines.size(), 1u);
        EXPECT_NE(log.Lines[0].find(Path), std::string::npos) << log.Lines[0];
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_FALSE(Prefs::HasKey("volume"));
    EXPECT_EQ(Prefs::GetInt("music"), 3);
}

// Every save writes one generation to every key, so a torn save shows as keys of two generations
// (or missing keys, since each generation starts with DeleteAll).
TEST_F(PrefsTest, KilledWhileSavingLeavesTheLastWholeSave) {
    constexpr int Keys = 200;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMs(20, 80);
    for (int run = 0; run < 5; ++run) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            if (!Prefs::Open(Path)) _exit(2);
            for (int generation = 1;; ++generation) {
                Prefs::DeleteAll();
                for (int k = 0; k < Keys; ++k) Prefs::SetInt("key" + std::to_string(k), generation);
                if (!Prefs::Save()) _exit(3);
                if (generation == 1 && write(ready[1], "s", 1) != 1) _exit(4);
            }
        }
        close(ready[1]);
        char byte;
        const bool savedOnce = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(savedOnce) << "the saving process ended early, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;

        ASSERT_TRUE(Prefs::Open(Path));
        EXPECT_FALSE(fs::exists(Path + ".damaged"));
        const int generation = Prefs::GetInt("key0");
        EXPECT_GE(generation, 1);
        int torn = 0;
        for (int k = 0; k < Keys; ++k)
            torn += Prefs::GetInt("key" + std::to_string(k)) != generation;
        EXPECT_EQ(torn, 0) << "run " << run << ": keys not of generation " << generation;
        Prefs::Close();
    }
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsAfresh) {
    struct Damage {
        const char* Name;
        std::function<void(const std::string& path)> Make;
    };
    const Damage cases[] = {
        {"garbage bytes",
         [](const std::string& path) {
             std::string bytes;
             for (int i = 0; i < 300; ++i) bytes += "not a database \x01\xfe\n";
             WriteBytes(path, bytes);
         }},
        {"a table page of a real store overwritten",
         [](const std::string& path) { BreakBTree(path, "prefs"); }},
        // A scan of the table reads no index page: only the integrity check finds this one.
        {"an index page of a real store overwritten",
         [](const std::string& path) { BreakBTree(path, "sqlite_autoindex_prefs_1"); }},
        {"another program's database",
         [](const std::string& path) {
             RunSql(path, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1)");
         }},
        {"a prefs table of other columns",
         [](const std::string& path) { RunSql(path, "CREATE TABLE prefs(name TEXT, data BLOB)"); }},
        {"a value of the wrong type",
         [](const std::string& path) {
             RunSql(
                 path,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                 "INSERT INTO prefs VALUES('volume', 0, 'loud')");
         }},
    };
    // Each case finds the asides of the cases before it, so it takes the next free name.
    int index = 0;
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.Name);
        damage.Make(Path);
        const std::string bytes = ReadBytes(Path);
        const std::string aside = Path + ".damaged" + (index ? "." + std::to_string(index) : "");
        ++index;
        {
            CapturedLog log;
            ASSERT_TRUE(Prefs::Open(Path));
            ASSERT_EQ(log.Lines.size(), 1u);
            EXPECT_NE(log.Lines[0].find(Path + " is damaged"), std::string::npos) << log.Lines[0];
            EXPECT_NE(log.Lines[0].find("moved it to " + aside + " "), std::string::npos)
                << log.Lines[0];
        }
        EXPECT_FALSE(Prefs::HasKey("key0") || Prefs::HasKey("volume"));
        EXPECT_EQ(ReadBytes(aside), bytes);

        Prefs::SetInt("volume", index);
        ASSERT_TRUE(Prefs::Save());
        ASSERT_TRUE(Prefs::Open(Path));
        EXPECT_EQ(Prefs::GetInt("volume"), index);
        Prefs::Close();
        fs::remove(Path);
    }
}

// A file the store cannot open says nothing about its contents: it is neither moved nor written.
void ExpectLeftAlone(const std::string& path) {
    {
        CapturedLog log;
        EXPECT_FALSE(Prefs::Open(path));
        ASSERT_EQ(log.Lines.size(), 1u);
        EXPECT_NE(log.Lines[0].find("cannot "), std::string::npos) << log.Lines[0];
        EXPECT_NE(log.Lines[0].find(path), std::string::npos) << log.Lines[0];
    }
    Prefs::SetInt("volume", 1);
    EXPECT_EQ(Prefs::GetInt("volume"), 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(fs::exists(path + ".damaged"));
}

TEST_F(PrefsTest, FolderInPlaceOfTheFileIsLeftAlone) {
    fs::create_directories(fs::path(Path) / "inside");
    ExpectLeftAlone(Path);
    EXPECT_TRUE(fs::is_directory(fs::path(Path) / "inside"));
}

TEST_F(PrefsTest, FileLockedByAnotherProcessIsLeftAlone) {
    ASSERT_TRUE(Prefs::Open(Path));
    Prefs::SetInt("volume", 9);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ExpectLeftAlone(Path);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_EQ(Prefs::GetInt("volume"), 9);
}

TEST_F(PrefsTest, UnreadableFileIsLeftAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    ASSERT_TRUE(Prefs::Open(Path));
    Prefs::SetInt("volume", 9);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    const std::string bytes = ReadBytes(Path);
    fs::permissions(Path, fs::perms::none);
    ExpectLeftAlone(Path);
    fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(Path), bytes);
}

TEST_F(PrefsTest, DefaultPathIsInTheUsersDataFolder) {
    struct Case {
        const char* DataHome;
        std::string Expected;
    };
    const Case cases[] = {
        {"data", "data/frontline/prefs.sqlite"},
        {"", ".local/share/frontline/prefs.sqlite"},
        {nullptr, ".local/share/frontline/prefs.sqlite"},
    };
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto oldData = keep("XDG_DATA_HOME"), oldHome = keep("HOME");
    setenv("HOME", Dir.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DataHome ? c.DataHome : "unset");
        if (c.DataHome)
            setenv("XDG_DATA_HOME", *c.DataHome ? (Dir / c.DataHome).c_str() : "", 1);
        else
            unsetenv("XDG_DATA_HOME");
        const fs::path expected = Dir / c.Expected;
        EXPECT_EQ(Prefs::DefaultPath(), expected.string());
        EXPECT_TRUE(fs::is_directory(expected.parent_path()));
    }
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("XDG_DATA_HOME", oldData);
    restore("HOME", oldHome);
}

} // namespace
