#pragma once
#include <string>
#include <string_view>
#include <vector>

// The player's settings: typed values by key, all held in memory and written to one SQLite file on
// Save, in one transaction, so a crash leaves the last whole save. One store per process; call from
// the main thread only. Until Open is called the store lives only in memory (tests and tools).
//
// A key holds one type at a time: a Set of another type replaces it, and a getter of another type
// reads the default, as a missing key does, rather than converting.
class Prefs {
public:
    // Reads the whole file into memory, dropping what the store held. A missing file (in a missing
    // folder too) starts empty and is created by the first Save. A damaged file is moved aside to
    // <path>.damaged (or .damaged.1, ...) and the store starts empty; rows that are not settings (a
    // wrong type, a number out of range) are moved into such a file of their own and read as
    // absent, and the rest is kept. A read-only file is read but never written this run; one another
    // process holds locked is read, and each Save tries it again. Returns false (logged) when the file cannot be read (another
    // program's database, a folder, no permission): it is left as it is and never written, and the
    // store runs in memory.
    static bool Open(const std::string& path);
    // Forgets the file and every value, saved or not; the store is back to memory only.
    static void Close();
    // $XDG_DATA_HOME/frontline/prefs.sqlite, else $HOME/.local/share/frontline/prefs.sqlite; makes
    // the folder when missing. Empty (logged) when neither variable is set.
    static std::string DefaultPath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every key the store holds, in sorted order.
    static std::vector<std::string> Keys();

    // Writes every change since the last Save. False when nothing could be written (logged, unless
    // the store was never given a file); the changes then stay pending for the next Save.
    static bool Save();
    // A line saying that the last Save failed and which file its changes never reached; empty when
    // nothing is lost. For the end of a run.
    static std::string Unsaved();
};
