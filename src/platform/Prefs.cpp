#include "platform/Prefs.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The file's type column holds the variant's index: never reorder.
using Value = std::variant<int, float, std::string>;
enum Kind : int { IntKind = 0, FloatKind = 1, StringKind = 2 };
using Values = std::map<std::string, Value, std::less<>>;

struct Store {
    Values values;                              // the file's contents plus what is pending
    std::set<std::string, std::less<>> changed; // keys set or deleted since the last save
    bool clearAll = false;                      // DeleteAll since the last save
    std::string path;                           // empty: memory only
    sqlite3* db = nullptr;                      // null until the file exists
    std::string writeOff;                       // why the file is never written this run
    bool lockedAtOpen = false;                  // read without the lock: each save tries it afresh
    std::string lastError;                      // why the last save failed; empty after a good one

    ~Store() { sqlite3_close(db); }
};

Store& TheStore() {
    static Store store;
    return store;
}

void Forget(Store& s) {
    sqlite3_close(s.db);
    s.db = nullptr;
    s.values.clear();
    s.changed.clear();
    s.clearAll = false;
    s.path.clear();
    s.writeOff.clear();
    s.lockedAtOpen = false;
    s.lastError.clear();
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc == SQLITE_OK; }
    int PrepareCode() const { return rc; }
    sqlite3_stmt* operator*() const { return stmt; }

private:
    sqlite3_stmt* stmt = nullptr;
    int rc;
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

enum class Verdict { Good, Damaged, Foreign, Busy, Unusable };

// Only a file SQLite calls corrupt or not a database is damaged; a lock, an I/O or a permission
// error says nothing about the contents, so that file is left alone.
Verdict Classify(int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return Verdict::Damaged;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return Verdict::Busy;
    return Verdict::Unusable;
}

// A row the store cannot take: read as absent and moved out of the file.
struct BadRow {
    sqlite3_int64 RowId;
    std::string What;
};

// Columns: rowid, key, type, value. False (with the reason) for a row that is not a setting.
bool ReadRow(sqlite3_stmt* row, Values& out, std::string& why) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
        why = "row " + std::to_string(sqlite3_column_int64(row, 0)) + " has no text key";
        return false;
    }
    std::string key = ColumnText(row, 1);
    const int valueType = sqlite3_column_type(row, 3);
    const sqlite3_int64 kind = sqlite3_column_type(row, 2) == SQLITE_INTEGER ? sqlite3_column_int64(row, 2) : -1;
    if (kind == IntKind && valueType == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 3);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
            return true;
        }
    } else if (kind == FloatKind && valueType == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        out.insert_or_assign(std::move(key), Value(std::numeric_limits<float>::quiet_NaN()));
        return true;
    } else if (kind == FloatKind && valueType == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(row, 3);
        if (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
            out.insert_or_assign(std::move(key), Value(static_cast<float>(v)));
            return true;
        }
    } else if (kind == StringKind && valueType == SQLITE_TEXT) {
        out.insert_or_assign(std::move(key), Value(ColumnText(row, 3)));
        return true;
    }
    why = "key '" + key + "' holds a value that does not fit its type code " +
          (kind < 0 ? std::string("(none)") : std::to_string(kind));
    return false;
}

// Reads every setting, or says why the file cannot be read. Rows that are not settings are left
// out and listed in bad; the file is still good.
Verdict Load(sqlite3* db, Values& out, std::vector<BadRow>& bad, std::string& why) {
    auto fail = [&](int rc) {
        why = sqlite3_errmsg(db);
        return Classify(rc);
    };
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check.Ok()) return fail(check.PrepareCode());
        const int rc = sqlite3_step(*check);
        if (rc != SQLITE_ROW) return fail(rc);
        const std::string result = ColumnText(*check, 0);
        if (result != "ok") {
            why = "integrity check: " + result;
            return Verdict::Damaged;
        }
    }
    {
        // An empty database (a zero-length file too) is a fresh store; a database of other tables
        // is another program's, not ours to write into or to move.
        Statement tables(
            db, "SELECT count(*), count(*) FILTER (WHERE name = 'prefs') FROM sqlite_schema "
                "WHERE type = 'table'");
        if (!tables.Ok()) return fail(tables.PrepareCode());
        const int rc = sqlite3_step(*tables);
        if (rc != SQLITE_ROW) return fail(rc);
        if (sqlite3_column_int(*tables, 0) == 0) return Verdict::Good;
        if (sqlite3_column_int(*tables, 1) == 0) {
            why = "it is another program's database: it holds other tables but no prefs table";
            return Verdict::Foreign;
        }
    }
    Statement rows(db, "SELECT rowid, key, type, value FROM prefs");
    if (!rows.Ok()) {
        // The table exists, so an error here is its layout: a prefs table this game never made.
        const Verdict v = fail(rows.PrepareCode());
        if ((rows.PrepareCode() & 0xff) != SQLITE_ERROR) return v;
        why = "it is another program's database: its prefs table has other columns (" + why + ")";
        return Verdict::Foreign;
    }
    int rc;
    while ((rc = sqlite3_step(*rows)) == SQLITE_ROW) {
        std::string what;
        if (!ReadRow(*rows, out, what)) bad.push_back({sqlite3_column_int64(*rows, 0), std::move(what)});
    }
    return rc == SQLITE_DONE ? Verdict::Good : fail(rc);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string FreeDamagedName(const std::string& path) {
    std::string target = path + ".damaged";
    for (int n = 1; Exists(target); ++n) target = path + ".damaged." + std::to_string(n);
    return target;
}

// Keeps the damaged file (and any journal beside it, which belongs to it) for whoever wants to
// look, and frees the path for a fresh store.
bool MoveAside(const std::string& path, const std::string& why) {
    const std::string target = FreeDamagedName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        Log::Write("prefs: ", path, " is damaged (", why, ") and could not be moved aside to ",
                   target, " (", ec.message(), "); settings will not be saved this run");
        return false;
    }
    Log::Write("prefs: ", path, " is damaged (", why, "); moved it to ", target,
               " and started with empty settings");
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) Log::Write("prefs: could not move ", path, suffix, " aside (", ec.message(), ")");
    }
    return true;
}

bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Moves the rows into a store of their own beside the file, in one transaction over both files, so
// a row is never lost nor in both. False (with the reason) when the file stays as it was.
bool MoveRowsAside(sqlite3* db, const std::vector<BadRow>& bad, const std::string& target,
                   std::string& error) {
    {
        // The store's own connection may not create files, so the new one is made apart.
        sqlite3* aside = nullptr;
        const int rc = sqlite3_open_v2(target.c_str(), &aside, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const bool made = rc == SQLITE_OK && Execute(aside, "CREATE TABLE prefs(key, type, value)");
        if (!made) error = rc == SQLITE_OK ? sqlite3_errmsg(aside) : sqlite3_errstr(rc);
        sqlite3_close(aside);
        if (!made) {
            std::error_code ec;
            fs::remove(target, ec);
            return false;
        }
    }
    bool moved = false;
    {
        Statement attach(db, "ATTACH DATABASE ?1 AS damaged");
        if (attach.Ok()) BindText(*attach, 1, target);
        moved = attach.Ok() && sqlite3_step(*attach) == SQLITE_DONE;
    }
    moved = moved && Execute(db, "BEGIN IMMEDIATE");
    {
        Statement copy(db, "INSERT INTO damaged.prefs SELECT key, type, value FROM main.prefs WHERE rowid = ?1");
        Statement remove(db, "DELETE FROM main.prefs WHERE rowid = ?1");
        moved = moved && copy.Ok() && remove.Ok();
        for (const BadRow& row : bad) {
            for (sqlite3_stmt* stmt : {*copy, *remove}) {
                if (!moved) break;
                sqlite3_reset(stmt);
                sqlite3_bind_int64(stmt, 1, row.RowId);
                moved = sqlite3_step(stmt) == SQLITE_DONE;
            }
        }
    }
    moved = moved && Execute(db, "COMMIT");
    if (!moved) {
        error = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) Execute(db, "ROLLBACK");
    }
    Execute(db, "DETACH DATABASE damaged");
    if (!moved) {
        std::error_code ec;
        fs::remove(target, ec);
    }
    return moved;
}

// SQLite reads "file:" names as URIs, where these characters mean something.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

// A file another process holds locked is read as it lies, without locks. That is only sound while
// no journal beside it says a write is under way; null otherwise.
sqlite3* OpenUnlocked(const std::string& path, std::string& why) {
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal"}) {
        if (Exists(path + suffix) && fs::file_size(path + suffix, ec) != 0) {
            why = "another program holds it locked while it writes";
            return nullptr;
        }
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) return db;
    why = sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
}

// One transaction: SQLite's journal makes it all or nothing, however the process ends.
bool WriteChanges(const Store& s, std::string& error) {
    auto fail = [&] {
        error = sqlite3_errmsg(s.db);
        return false;
    };
    if (!Execute(s.db, "BEGIN IMMEDIATE")) return fail();
    if (!Execute(s.db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                       "type INTEGER NOT NULL, value)"))
        return fail();
    if (s.clearAll && !Execute(s.db, "DELETE FROM prefs")) return fail();
    Statement put(s.db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    Statement remove(s.db, "DELETE FROM prefs WHERE key = ?1");
    if (!put.Ok() || !remove.Ok()) return fail();
    for (const std::string& key : s.changed) {
        const auto it = s.values.find(key);
        sqlite3_stmt* stmt = it == s.values.end() ? *remove : *put;
        sqlite3_reset(stmt);
        BindText(stmt, 1, key);
        if (it != s.values.end()) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(it->second.index()));
            if (const int* i = std::get_if<int>(&it->second)) sqlite3_bind_int64(stmt, 3, *i);
            if (const float* f = std::get_if<float>(&it->second)) sqlite3_bind_double(stmt, 3, *f);
            if (const std::string* t = std::get_if<std::string>(&it->second)) BindText(stmt, 3, *t);
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) return fail();
    }
    return Execute(s.db, "COMMIT") || fail();
}

template <typename T> const T* Find(std::string_view key) {
    const Values& values = TheStore().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(std::string_view key, Value value) {
    Store& s = TheStore();
    if (const auto it = s.values.find(key); it != s.values.end())
        it->second = std::move(value);
    else
        s.values.emplace(std::string(key), std::move(value));
    s.changed.emplace(key);
}

// The file stays as it is and is never written this run; saves say why.
bool Refuse(Store& s, const std::string& path, const std::string& why) {
    Log::Write("prefs: cannot use ", path, " (", why, "); it is left as it is and settings will not be saved this run");
    s.path = path;
    s.writeOff = why;
    return false;
}

std::string ListRows(const std::vector<BadRow>& bad) {
    std::string text;
    for (const BadRow& row : bad) text += (text.empty() ? "" : "; ") + row.What;
    return text;
}

void SetRowsAside(Store& s, const std::vector<BadRow>& bad) {
    const std::string what = ListRows(bad);
    if (!s.db) {
        Log::Write("prefs: ", s.path, ": ", what, "; read as absent, and left in the file");
        return;
    }
    const std::string target = FreeDamagedName(s.path);
    std::string error;
    if (MoveRowsAside(s.db, bad, target, error))
        Log::Write("prefs: ", s.path, ": ", what, "; moved to ", target, ", the other settings are kept");
    else
        Log::Write("prefs: ", s.path, ": ", what, "; read as absent, and could not be moved to ", target, " (",
                   error, ")");
}

} // namespace

bool Prefs::Open(const std::string& path) {
    Store& s = TheStore();
    Forget(s);
    if (path.empty()) return false;

    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        s.path = path;
        return true;
    }
    if (ec || status.type() != fs::file_type::regular)
        return Refuse(s, path, ec ? ec.message() : "not a regular file");

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return Refuse(s, path, sqlite3_errstr(rc));
    }
    sqlite3_busy_timeout(db, 1000);
    // SQLite opens a file it may not write for reading only.
    std::string writeOff = sqlite3_db_readonly(db, "main") == 1 ? "the file is read-only" : "";

    Values values;
    std::vector<BadRow> bad;
    std::string why;
    Verdict verdict = Load(db, values, bad, why);
    if (verdict == Verdict::Busy) {
        sqlite3_close(db);
        db = OpenUnlocked(path, why);
        values.clear();
        bad.clear();
        verdict = db ? Load(db, values, bad, why) : Verdict::Unusable;
        // What is read without the lock is no proof of damage.
        if (verdict == Verdict::Damaged) verdict = Verdict::Unusable;
        if (writeOff.empty()) s.lockedAtOpen = true;
        else writeOff = "another program holds it locked";
    }
    if (verdict != Verdict::Good) sqlite3_close(db);
    if (verdict == Verdict::Foreign || verdict == Verdict::Unusable || verdict == Verdict::Busy)
        return Refuse(s, path, why);
    s.path = path;
    if (verdict == Verdict::Damaged) {
        if (MoveAside(path, why)) return true;
        s.writeOff = "it is damaged and could not be moved aside";
        return false;
    }

    s.values = std::move(values);
    if (s.lockedAtOpen) {
        // A lock is mostly a moment's: the saves open the file again and write once it is free.
        // They write only what changed, so what the other program wrote meanwhile stays.
        sqlite3_close(db);
        Log::Write("prefs: ", path, ": another program holds it locked; settings were read, and each save tries "
                   "the file again");
    } else if (writeOff.empty()) {
        s.db = db;
    } else {
        sqlite3_close(db);
        s.writeOff = writeOff;
        Log::Write("prefs: ", path, ": ", writeOff, "; settings were read but will not be saved this run");
    }
    if (!bad.empty()) SetRowsAside(s, bad);
    return true;
}

void Prefs::Close() { Forget(TheStore()); }

std::string Prefs::DefaultPath() {
    fs::path folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        folder = fs::path(data) / "frontline";
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = fs::path(home) / ".local" / "share" / "frontline";
    else {
        Log::Write("prefs: neither XDG_DATA_HOME nor HOME is set; settings will not be saved");
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Write("prefs: cannot create ", folder.string(), " (", ec.message(), ")");
    return (folder / "prefs.sqlite").string();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) { return TheStore().values.contains(key); }

void Prefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.changed.emplace(key);
}

void Prefs::DeleteAll() {
    Store& s = TheStore();
    s.values.clear();
    s.changed.clear();
    s.clearAll = true;
}

std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : TheStore().values) keys.push_back(key);
    return keys;
}

bool Prefs::Save() {
    Store& s = TheStore();
    if (s.path.empty()) return false;
    auto fail = [&s](const std::string& why) {
        Log::Write("prefs: cannot save ", s.path, " (", why, "); changes kept for the next save");
        s.lastError = why;
        return false;
    };
    if (!s.writeOff.empty()) {
        if (s.changed.empty() && !s.clearAll) return true;     // the file holds it all already
        return fail(s.writeOff);
    }
    if (!s.db) {
        const fs::path folder = fs::path(s.path).parent_path();
        std::error_code ec;
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            fs::create_directories(folder, ec);
            if (ec) return fail("cannot make the folder " + folder.string() + ": " + ec.message());
        }
        const int rc = sqlite3_open_v2(s.path.c_str(), &s.db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close(s.db);
            s.db = nullptr;
            return fail("cannot create it: " + std::string(sqlite3_errstr(rc)));
        }
        sqlite3_busy_timeout(s.db, 1000);
    }
    std::string error;
    if (!WriteChanges(s, error)) {
        if (!sqlite3_get_autocommit(s.db)) Execute(s.db, "ROLLBACK");
        return fail(error);
    }
    s.changed.clear();
    s.clearAll = false;
    s.lastError.clear();
    return true;
}

std::string Prefs::Unsaved() {
    const Store& s = TheStore();
    if (s.lastError.empty() || (s.changed.empty() && !s.clearAll)) return {};
    return "prefs: the last save did not reach " + s.path + " (" + s.lastError + "); " +
           std::to_string(s.changed.size()) + " changed settings were not written";
}
