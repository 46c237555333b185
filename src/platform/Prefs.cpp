#include "platform/Prefs.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <variant>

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

enum class Verdict { Good, Damaged, Unusable };

// Only a file SQLite calls corrupt or not a database is damaged; a lock, an I/O or a permission
// error says nothing about the contents, so that file is left alone.
Verdict Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Verdict::Damaged
                                                                 : Verdict::Unusable;
}

Verdict ReadRow(sqlite3_stmt* row, Values& out, std::string& why) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT ||
        sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        why = "a row without a text key and a type code";
        return Verdict::Damaged;
    }
    std::string key = ColumnText(row, 0);
    const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    const int valueType = sqlite3_column_type(row, 2);
    if (kind == IntKind && valueType == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
            return Verdict::Good;
        }
    } else if (kind == FloatKind && (valueType == SQLITE_FLOAT || valueType == SQLITE_NULL)) {
        // SQLite stores a NaN as NULL.
        const float v = valueType == SQLITE_NULL
                            ? std::numeric_limits<float>::quiet_NaN()
                            : static_cast<float>(sqlite3_column_double(row, 2));
        out.insert_or_assign(std::move(key), Value(v));
        return Verdict::Good;
    } else if (kind == StringKind && valueType == SQLITE_TEXT) {
        out.insert_or_assign(std::move(key), Value(ColumnText(row, 2)));
        return Verdict::Good;
    }
    why = "key '" + key + "' holds a value that does not fit its type code " + std::to_string(kind);
    return Verdict::Damaged;
}

// Reads every setting, or says why the file cannot be read.
Verdict Load(sqlite3* db, Values& out, std::string& why) {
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
        // is not ours to write into.
        Statement tables(
            db, "SELECT count(*), count(*) FILTER (WHERE name = 'prefs') FROM sqlite_schema "
                "WHERE type = 'table'");
        if (!tables.Ok()) return fail(tables.PrepareCode());
        const int rc = sqlite3_step(*tables);
        if (rc != SQLITE_ROW) return fail(rc);
        if (sqlite3_column_int(*tables, 0) == 0) return Verdict::Good;
        if (sqlite3_column_int(*tables, 1) == 0) {
            why = "it holds other tables but no prefs table";
            return Verdict::Damaged;
        }
    }
    Statement rows(db, "SELECT key, type, value FROM prefs");
    if (!rows.Ok()) {
        // The table exists, so an error here is its layout.
        const Verdict v = fail(rows.PrepareCode());
        if ((rows.PrepareCode() & 0xff) != SQLITE_ERROR) return v;
        why = "wrong columns in the prefs table: " + why;
        return Verdict::Damaged;
    }
    int rc;
    while ((rc = sqlite3_step(*rows)) == SQLITE_ROW) {
        const Verdict v = ReadRow(*rows, out, why);
        if (v != Verdict::Good) return v;
    }
    return rc == SQLITE_DONE ? Verdict::Good : fail(rc);
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Keeps the damaged file (and any journal beside it, which belongs to it) for whoever wants to
// look, and frees the path for a fresh store.
bool MoveAside(const std::string& path, const std::string& why) {
    std::string target = path + ".damaged";
    for (int n = 1; Exists(target); ++n) target = path + ".damaged." + std::to_string(n);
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
    if (ec || status.type() != fs::file_type::regular) {
        Log::Write("prefs: cannot use ", path, " (", ec ? ec.message() : "not a regular file",
                   "); settings will not be saved this run");
        return false;
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK || sqlite3_db_readonly(db, "main") == 1) {
        Log::Write("prefs: cannot open ", path, " for writing (",
                   rc != SQLITE_OK ? sqlite3_errstr(rc) : "read-only",
                   "); settings will not be saved this run");
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 1000);

    Values values;
    std::string why;
    const Verdict verdict = Load(db, values, why);
    if (verdict == Verdict::Good) {
        s.db = db;
        s.path = path;
        s.values = std::move(values);
        return true;
    }
    sqlite3_close(db);
    if (verdict == Verdict::Unusable) {
        Log::Write("prefs: cannot read ", path, " (", why,
                   "); settings will not be saved this run");
        return false;
    }
    if (!MoveAside(path, why)) return false;
    s.path = path;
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
    if (!s.db) {
        const int rc = sqlite3_open_v2(s.path.c_str(), &s.db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            Log::Write("prefs: cannot create ", s.path, " (", sqlite3_errstr(rc),
                       "); changes kept for the next save");
            sqlite3_close(s.db);
            s.db = nullptr;
            return false;
        }
        sqlite3_busy_timeout(s.db, 1000);
    }
    std::string error;
    if (!WriteChanges(s, error)) {
        Log::Write("prefs: cannot save ", s.path, " (", error, "); changes kept for the next save");
        if (!sqlite3_get_autocommit(s.db)) Execute(s.db, "ROLLBACK");
        return false;
    }
    s.changed.clear();
    s.clearAll = false;
    return true;
}
