#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CHighScores;

// The layout of "scores.dat": display mode, sound flag and the table, no header. Both options
// are taken and written back whatever their values; names are bytes and pass unchanged. Turns
// a file's content into the options and the table and back; where the file lives and how it is
// read and written is the caller's business.
class CScoresFile {
public:
    // Display mode, sound flag and the entry count.
    static constexpr std::size_t kHeaderSize = 12;
    // The most of a file that is ever read, and so the most that a save may write: a full
    // table is a few kilobytes, and no file can fill the memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // Loads the content of a scores file; expects an empty table. Fewer than kHeaderSize bytes
    // count as no file and give the defaults; a file that ends early keeps the options and the
    // entries read in full. Reads nothing behind the last entry. The table ends sorted.
    static void Load(std::span<const std::uint8_t> bytes, int& displayMode, int& soundOn,
                     CHighScores& table);
    // Software drawing, sound on, and ten "Player" entries 1000 to 10000 added in that order.
    static void SetDefaults(int& displayMode, int& soundOn, CHighScores& table);

    // The bytes a save writes.
    static std::vector<std::uint8_t> Encode(int displayMode, int soundOn, const CHighScores& table);
    // The most bytes that a new high score's name may take, so that the file still fits
    // kMaxFileBytes once CHighScores::AddHighScore has put the entry into the (sorted) table.
    static std::size_t NameRoom(const CHighScores& table);
};
