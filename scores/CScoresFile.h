#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CHighScores;

// The layout of "scores.dat": display mode, sound flag and the table, no header. Both options
// are taken and written back whatever their values; names are bytes and pass unchanged.
class CScoresFile {
public:
    static constexpr const char* kFileName = "scores.dat";
    // Display mode, sound flag and the entry count.
    static constexpr std::size_t kHeaderSize = 12;

    // The start directory, the separator (always added) and "scores.dat".
    static std::string Path(const std::string& startDir);

    // What the application's load does: reads the file at Path(startDir), or applies the
    // defaults when it cannot be read; the table ends sorted. Expects an empty table.
    static void LoadScores(const std::string& startDir, int& displayMode, int& soundOn,
                           CHighScores& table);

    // Loads the content of a scores file. Fewer than kHeaderSize bytes count as no file and give
    // the defaults; a file that ends early keeps the options and the entries read in full.
    // Reads nothing behind the last entry. The table ends sorted.
    static void Load(std::span<const std::uint8_t> bytes, int& displayMode, int& soundOn,
                     CHighScores& table);
    // The whole content of `path`; false when it cannot be opened or read.
    static bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes);
    // Software drawing, sound on, and ten "Player" entries 1000 to 10000 added in that order.
    static void SetDefaults(int& displayMode, int& soundOn, CHighScores& table);

    // The bytes a save writes.
    static std::vector<std::uint8_t> Encode(int displayMode, int soundOn, const CHighScores& table);
};
