/*
 * Exercises the Prefs store end to end against real SQLite files: values must survive Save, Close
 * and Open, failed saves must keep their changes, and damaged, locked, read-only or foreign files
 * must each be handled in their own way. The store and the log sink are shared by the whole
 * process, so the fixture closes the store around each test and gives it a temporary folder of its
 * own. Tests set up trouble through raw sqlite3 handles, direct byte writes, file permissions or a
 * forked child. They then call Open or Save and check the values read back, the captured log lines
 * and the bytes on disk.
 */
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

// Collects log lines for as long as it lives. The sink holds this object's address, so the object
// must stay where it was built, and two must not overlap: the end of the inner one would clear the
// sink for the outer one too.
struct CapturedLog {
    std::vector<std::string> Lines;
    CapturedLog() {
        Log::SetSink([this](std::string_view line, bool) { Lines.emplace_back(line); });
    }
    // The destructor body runs before Lines is destroyed, so no later log line can reach a dead
    // vector.
    ~CapturedLog() { Log::SetSink({}); }
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites from offset at and leaves the other bytes as they were, because opening for both in
// and out does not truncate.
void WriteBytes(const fs::path& path, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    // Opening for in and out fails when the file is missing; opening for out alone creates it.
    if (!out) out.open(path, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // sqlite3_exec runs the statements of the string in turn, so one call can create a table and
    // fill it. EXPECT lets the close below run even after a failure.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Saves a store of several pages, then overwrites the root page of one of its b-trees.
void BreakBTree(const std::string& path, const char* name) {
    ASSERT_TRUE(Prefs::Open(path));
    // The values alone come to 300 * 60 = 18000 bytes, more than one page of SQLite's usual 4096
    // bytes can hold.
    for (int k = 0; k < 300; ++k) Prefs::SetString("key" + std::to_string(k), std::string(60, 'v'));
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    sqlite3* db = nullptr;
    sqlite3_stmt* find = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The schema table lists root pages of tables and indexes alike, so name may be either.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                                 "sqlite_schema WHERE name = ?1",
                                 -1, &find, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(find, 1, name, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(find), SQLITE_ROW);
    const int page = sqlite3_column_int(find, 0), pageSize = sqlite3_column_int(find, 1);
    sqlite3_finalize(find);
    // The overwrite goes behind SQLite's back, so this handle, like the store itself, is closed
    // before it.
    sqlite3_close(db);
    // Page 1 holds the file header and the schema. Overwriting it would make the file no database
    // at all, which is a different kind of damage.
    ASSERT_GT(page, 1);
    // Pages count from 1: with 4096-byte pages, page 3 starts at 2 * 4096 = 8192.
    WriteBytes(path, std::string(static_cast<size_t>(pageSize), '\xa5'),
               std::streamoff(page - 1) * pageSize);
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/prefs_test.XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so pattern must be writable and holds the real
        // folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        Path = (Dir / "prefs.sqlite").string();
    }
    // This runs after a failed ASSERT too, so tests may stop half way without closing the store or
    // removing files.
    void TearDown() override {
        Prefs::Close();
        fs::remove_all(Dir);
    }

    fs::path Dir;
    // SetUp only makes the folder, so no file stands at this path until a test puts one there.
    std::string Path;
};

TEST_F(PrefsTest, KeepsEachTypeAcrossCloseAndOpen) {
    // Used as both key and value: its quotes and semicolon would break any statement that pasted
    // the text into its SQL.
    const std::string awkward = "it's \"quoted\"; DROP TABLE prefs; --";
    ASSERT_TRUE(Prefs::Open(Path));
    Prefs::SetInt("volume", 7);
    Prefs::SetInt("lowest", INT_MIN);
    Prefs::SetInt("highest", INT_MAX);
    // A float widened to double and narrowed again is the same float, so the checks after
    // reopening can ask for exact equality.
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
    // Close empties the memory as well, so the values checked below can only have come from the
    // file.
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
    // The default differs from the stored value, which tells a saved empty string from an absent
    // key.
    EXPECT_EQ(Prefs::GetString("empty", "unset"), "");
    EXPECT_EQ(Prefs::GetInt("retyped"), 3);

    // Missing keys and keys of another type read as the default.
    EXPECT_FALSE(Prefs::HasKey("missing"));
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_EQ(Prefs::GetInt("missing", 5), 5);
    // volume holds the int 7. It is not converted to 7.0; a getter of another type gives its
    // default, here 2.5.
    EXPECT_EQ(Prefs::GetFloat("volume", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("volume", "x"), "x");
    EXPECT_EQ(Prefs::GetInt("sensitivity", -1), -1);
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);
    EXPECT_EQ(Prefs::GetString("retyped", "x"), "x");
}

TEST_F(PrefsTest, WorksInMemoryUntilOpened) {
    Prefs::SetInt("volume", 4);
    EXPECT_EQ(Prefs::GetInt("volume"), 4);
    // No path has been given yet, so Save has nowhere to write and returns false.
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
    // Opening again without a Save rereads the file, which still holds a.
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_TRUE(Prefs::HasKey("a")) << "an unsaved delete is lost on Close";

    Prefs::DeleteKey("a");
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"b", "c"}));

    // A clear followed by a set is pending work like a single delete: without a Save, reopening
    // brings back b and c and loses d.
    Prefs::DeleteAll();
    Prefs::SetInt("d", 2);
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_TRUE(Prefs::HasKey("b") && Prefs::HasKey("c"));
    EXPECT_FALSE(Prefs::HasKey("d"));

    // The same two steps, now saved. The clear must take effect before the set, or d would vanish
    // with the rest.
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
    // Three changes wait on top of the saved volume 1: a set, a clear and another set. Their
    // combined result is music 3 and no volume.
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
    EXPECT_NE(Prefs::Unsaved().find(Path), std::string::npos) << "the run's end tells of it";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // No setter is called after the failed save, so music can reach the file only if that failure
    // left the pending changes in memory.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::Unsaved(), "");
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_FALSE(Prefs::HasKey("volume"));
    EXPECT_EQ(Prefs::GetInt("music"), 3);
}

// Every save writes one generation to every key, so a torn save shows as keys of two generations
// (or missing keys, since each generation starts with DeleteAll).
TEST_F(PrefsTest, KilledWhileSavingLeavesTheLastWholeSave) {
    constexpr int Keys = 200;
    // A fixed seed repeats the same five delays, though where in a save the kill lands still
    // varies with the machine.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMs(20, 80);
    for (int run = 0; run < 5; ++run) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The store is closed at each fork, by SetUp before the first run and at the end of the
        // loop body after that. An SQLite connection must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            // _exit ends the child without running the test framework's or the fixture's cleanup,
            // which belongs to the parent. The codes 2, 3 and 4 tell which step failed.
            if (!Prefs::Open(Path)) _exit(2);
            for (int generation = 1;; ++generation) {
                Prefs::DeleteAll();
                for (int k = 0; k < Keys; ++k) Prefs::SetInt("key" + std::to_string(k), generation);
                if (!Prefs::Save()) _exit(3);
                // The byte goes out only after generation 1 is saved, so the parent never kills
                // the child before there is a whole save to find.
                if (generation == 1 && write(ready[1], "s", 1) != 1) _exit(4);
            }
        }
        // While the parent kept its own write end open, the read below would wait forever if the
        // child ended without sending its byte.
        close(ready[1]);
        char byte;
        const bool savedOnce = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to be gone also means its file locks are released before the store
        // is opened here.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(savedOnce) << "the saving process ended early, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;

        ASSERT_TRUE(Prefs::Open(Path));
        // An interrupted save must not be mistaken for a damaged file.
        EXPECT_FALSE(fs::exists(Path + ".damaged"));
        // key0 is the yardstick for the others. A missing key reads as 0, so the check for at
        // least 1 catches a lost store. If key0 reads 12 and thirty keys read 11 or are missing,
        // torn is 30.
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
    };
    // Each case finds the asides of the cases before it, so it takes the next free name.
    int index = 0;
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.Name);
        damage.Make(Path);
        // Read after the damage and before Open, to show below that the file moved aside is the
        // damaged one, byte for byte.
        const std::string bytes = ReadBytes(Path);
        // The three cases expect the endings .damaged, .damaged.1 and .damaged.2.
        const std::string aside = Path + ".damaged" + (index ? "." + std::to_string(index) : "");
        ++index;
        {
            CapturedLog log;
            ASSERT_TRUE(Prefs::Open(Path));
            ASSERT_EQ(log.Lines.size(), 1u);
            EXPECT_NE(log.Lines[0].find(Path + " is damaged"), std::string::npos) << log.Lines[0];
            // The space after the name matters: without it, a search for .damaged would also match
            // .damaged.1.
            EXPECT_NE(log.Lines[0].find("moved it to " + aside + " "), std::string::npos)
                << log.Lines[0];
        }
        EXPECT_FALSE(Prefs::HasKey("key0") || Prefs::HasKey("volume"));
        EXPECT_EQ(ReadBytes(aside), bytes);

        // index has already been raised, so the cases store 1, 2 and 3, and a value left over from
        // an earlier case would not pass.
        Prefs::SetInt("volume", index);
        ASSERT_TRUE(Prefs::Save());
        ASSERT_TRUE(Prefs::Open(Path));
        EXPECT_EQ(Prefs::GetInt("volume"), index);
        Prefs::Close();
        // Removes only the fresh store, so the next case builds its damage from nothing while the
        // files set aside stay.
        fs::remove(Path);
    }
}

// A file the store cannot open, or that is not its own, is neither moved nor written, and saves
// say so.
void ExpectLeftAlone(const std::string& path, const char* why = "cannot ") {
    {
        CapturedLog log;
        EXPECT_FALSE(Prefs::Open(path));
        ASSERT_EQ(log.Lines.size(), 1u);
        EXPECT_NE(log.Lines[0].find(why), std::string::npos) << log.Lines[0];
        EXPECT_NE(log.Lines[0].find(path), std::string::npos) << log.Lines[0];
    }
    // After a refused Open the store still works in memory, but Save must fail rather than write
    // over the file, and Unsaved must name it.
    Prefs::SetInt("volume", 1);
    EXPECT_EQ(Prefs::GetInt("volume"), 1);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_NE(Prefs::Unsaved().find(path), std::string::npos);
    EXPECT_FALSE(fs::exists(path + ".damaged"));
}

TEST_F(PrefsTest, FolderInPlaceOfTheFileIsLeftAlone) {
    // The inner folder makes this one non-empty, and finding it afterwards shows that nothing was
    // replaced.
    fs::create_directories(fs::path(Path) / "inside");
    ExpectLeftAlone(Path);
    EXPECT_TRUE(fs::is_directory(fs::path(Path) / "inside"));
}

// A lock held at start costs only the saves made while it lasts: each save tries the file again,
// and writes only what changed, so what the other program wrote meanwhile stays.
TEST_F(PrefsTest, FileLockedByAnotherProcessIsReadAndWrittenOnceTheLockIsGone) {
    ASSERT_TRUE(Prefs::Open(Path));
    Prefs::SetInt("volume", 9);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    const std::string bytes = ReadBytes(Path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        CapturedLog log;
        // A lock is no reason to refuse the file: Open returns true and logs one line about it.
        ASSERT_TRUE(Prefs::Open(Path));
        ASSERT_EQ(log.Lines.size(), 1u);
        EXPECT_NE(log.Lines[0].find("locked"), std::string::npos) << log.Lines[0];
        EXPECT_NE(log.Lines[0].find("each save tries the file again"), std::string::npos) << log.Lines[0];
    }
    // The saved value must be readable even while the other connection holds its exclusive
    // transaction.
    EXPECT_EQ(Prefs::GetInt("volume"), 9);
    Prefs::SetInt("volume", 3);
    EXPECT_FALSE(Prefs::Save()) << "the file is still locked";
    EXPECT_NE(Prefs::Unsaved().find(Path), std::string::npos);
    EXPECT_EQ(ReadBytes(Path), bytes);
    // This row arrives after the store has read the file, so its memory holds no brightness. A
    // save that rewrote the whole table from memory would drop the row.
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO prefs(key, type, value) VALUES('brightness', 0, 4)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // volume 3 still waits from the refused save, so the next Save has to carry both keys.
    Prefs::SetInt("difficulty", 2);
    EXPECT_TRUE(Prefs::Save()) << "the lock is gone";
    EXPECT_EQ(Prefs::Unsaved(), "");
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(Path));
    EXPECT_EQ(Prefs::GetInt("volume"), 3);
    EXPECT_EQ(Prefs::GetInt("difficulty"), 2);
    EXPECT_EQ(Prefs::GetInt("brightness"), 4) << "the other program's row stays";
    EXPECT_FALSE(fs::exists(Path + ".damaged"));
}

// Runs body in a child process, as an ordinary user when the tests run as root (who may write any
// file); returns what failed there, empty when nothing did.
std::string InChildAsUser(const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    // Checks made by the test framework inside the child would not count in the parent, so body
    // must report a failure as text.
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(pipeEnds[0]);
        std::string failed;
        // The group goes first: once the user is no longer root, setgid would be refused. If
        // either call fails, body is not run.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) failed = "cannot drop root";
        if (failed.empty()) failed = body();
        const bool written = failed.empty() || write(pipeEnds[1], failed.data(), failed.size()) > 0;
        // Leaving by _exit keeps the child from returning into the test and removing the parent's
        // folder in TearDown.
        _exit(written ? 0 : 1);
    }
    // The read loop ends only when every write end is closed, this one included.
    close(pipeEnds[1]);
    std::string failed;
    char buffer[256];
    // A message longer than 256 bytes arrives in pieces. Reading before waitpid keeps a child from
    // blocking on a full pipe.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) failed.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed may have sent no text, so its status is added to keep it from passing
    // as a success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed += " (child ended with status " + std::to_string(status) + ")";
    return failed;
}

TEST_F(PrefsTest, ReadOnlyFileIsReadButNotWritten) {
    ASSERT_TRUE(Prefs::Open(Path));
    Prefs::SetInt("GameSavedUSA", 1);
    Prefs::SetFloat("UXp", 340.f);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    const std::string bytes = ReadBytes(Path);
    // mkdtemp gives access to the owner alone. A child that has dropped root is another user and
    // needs to enter the folder, though not to write in it.
    fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(Path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const std::string failed = InChildAsUser([&]() -> std::string {
        std::vector<std::string> lines;
        // This sets the sink in the child's copy of the process, so the parent's log is untouched.
        Log::SetSink([&](std::string_view line, bool) { lines.emplace_back(line); });
        if (!Prefs::Open(Path)) return "the read-only file was not read";
        if (lines.size() != 1 || lines[0].find("read-only") == std::string::npos ||
            lines[0].find("will not be saved") == std::string::npos)
            return "no message that writing is off";
        if (Prefs::GetInt("GameSavedUSA") != 1 || Prefs::GetFloat("UXp") != 340.f) return "the save was not read";
        Prefs::SetInt("GameSavedUSA", 0);
        if (Prefs::Save()) return "a save claimed to reach a read-only file";
        if (Prefs::Unsaved().find(Path) == std::string::npos) return "nothing says the save was lost";
        return {};
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(ReadBytes(Path), bytes);
    EXPECT_FALSE(fs::exists(Path + ".damaged"));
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
    // Access is given back so that the bytes can be read and compared.
    fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(Path), bytes);
}

TEST_F(PrefsTest, AnotherProgramsDatabaseIsLeftWhereItIs) {
    // The second database has a table called prefs with other columns, so the table's name alone
    // must not make a file count as the store's own.
    const char* const databases[] = {
        "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('a', 1)",
        "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('volume', x'01')",
    };
    for (const char* sql : databases) {
        SCOPED_TRACE(sql);
        RunSql(Path, sql);
        const std::string bytes = ReadBytes(Path);
        ExpectLeftAlone(Path, "another program's database");
        Prefs::Close();
        EXPECT_EQ(ReadBytes(Path), bytes) << "neither written nor renamed";
        fs::remove(Path);
    }
}

// The settings and a campaign save around rows that are no settings: each bad row goes to the
// damaged file and reads as absent, and everything else stays.
TEST_F(PrefsTest, BadRowsAreSetAsideAndTheCampaignSaveIsKept) {
    struct Bad {
        const char* Row;
        const char* Named;
    };
    // Each row breaks one rule. 4294967296 is 2^32 and does not fit an int, and 1e300 is far above
    // the largest float, about 3.4e38. The others have a value, a type or a key of the wrong kind.
    const Bad bad[] = {
        {"('Volume', 0, 'loud')", "key 'Volume'"},
        {"('Huge', 0, 4294967296)", "key 'Huge'"},
        {"('Far', 1, 1e300)", "key 'Far'"},
        {"('Tune', 7, 'x')", "key 'Tune'"},
        {"('Typeless', 'int', 3)", "key 'Typeless'"},
        {"(x'0102', 0, 1)", "has no text key"},
    };
    ASSERT_TRUE(Prefs::Open(Path));
    Prefs::SetInt("GameSavedUSA", 1);
    Prefs::SetFloat("UXp", 340.f);
    Prefs::SetString("USaveTime", "3/7/1969 9:5");
    Prefs::SetInt("Language", 2);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Close();
    for (const Bad& row : bad) RunSql(Path, (std::string("INSERT INTO prefs VALUES") + row.Row).c_str());

    {
        CapturedLog log;
        ASSERT_TRUE(Prefs::Open(Path));
        ASSERT_EQ(log.Lines.size(), 1u);
        // All six rows are reported in the one log line.
        for (const Bad& row : bad) EXPECT_NE(log.Lines[0].find(row.Named), std::string::npos) << log.Lines[0];
        EXPECT_NE(log.Lines[0].find("moved to " + Path + ".damaged,"), std::string::npos) << log.Lines[0];
    }
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);
    EXPECT_EQ(Prefs::GetFloat("UXp"), 340.f);
    EXPECT_EQ(Prefs::GetString("USaveTime"), "3/7/1969 9:5");
    EXPECT_EQ(Prefs::GetInt("Language"), 2);
    for (const char* key : {"Volume", "Huge", "Far", "Tune", "Typeless"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_EQ(Prefs::Keys().size(), 4u);

    // Returns -1 when the file or its table cannot be read, so a failure is not taken for an empty
    // table. Opening read-only also keeps the count from creating a missing file.
    auto count = [](const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        int rows = -1;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    };
    EXPECT_EQ(count(Path + ".damaged"), static_cast<int>(std::size(bad)));
    EXPECT_EQ(count(Path), 4) << "the bad rows left the file";

    // A key whose bad row was set aside can be used again, and the next Open has nothing left to
    // report.
    Prefs::SetInt("Volume", 5);
    ASSERT_TRUE(Prefs::Save());
    CapturedLog log;
    ASSERT_TRUE(Prefs::Open(Path));
    // The message is evaluated only when the check fails, so Lines[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(log.Lines.empty()) << log.Lines[0];
    EXPECT_EQ(Prefs::GetInt("Volume"), 5);
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);
}

TEST_F(PrefsTest, ASaveIntoAMissingFolderMakesTheFolder) {
    const std::string deep = (Dir / "new" / "deeper" / "prefs.sqlite").string();
    ASSERT_TRUE(Prefs::Open(deep));
    Prefs::SetInt("GameSavedUSA", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::Unsaved(), "");
    ASSERT_TRUE(Prefs::Open(deep));
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);

    // A folder that cannot be made: a file stands where it would be.
    WriteBytes(Dir / "file", "x");
    const std::string blocked = (Dir / "file" / "prefs.sqlite").string();
    // Open still succeeds here, as it does for any file not yet made; the trouble only shows when
    // Save needs the folder.
    ASSERT_TRUE(Prefs::Open(blocked));
    Prefs::SetInt("GameSavedUSA", 1);
    CapturedLog log;
    EXPECT_FALSE(Prefs::Save());
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].find("cannot save " + blocked), std::string::npos) << log.Lines[0];
    EXPECT_NE(Prefs::Unsaved().find(blocked), std::string::npos);
}

TEST_F(PrefsTest, DefaultPathIsInTheUsersDataFolder) {
    struct Case {
        // Null leaves the variable unset and "" sets it to nothing; both must fall back to the
        // folder under HOME.
        const char* DataHome;
        std::string Expected;
    };
    const Case cases[] = {
        {"data", "data/frontline/prefs.sqlite"},
        {"", ".local/share/frontline/prefs.sqlite"},
        {nullptr, ".local/share/frontline/prefs.sqlite"},
    };
    // Copies the value, since a later setenv may invalidate the pointer from getenv, and keeps
    // unset apart from empty.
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
        // DefaultPath makes the folder as well as naming it: nothing else in this test creates
        // one.
        EXPECT_TRUE(fs::is_directory(expected.parent_path()));
    }
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    // The environment belongs to the whole process, so a changed HOME would reach later tests. The
    // loop uses only EXPECT, so a failed check there does not skip this.
    restore("XDG_DATA_HOME", oldData);
    restore("HOME", oldHome);
}

} // namespace
