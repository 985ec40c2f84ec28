/*
 * Moves the name, taken by value, into the entry.
 */
#include "scores/CScoreEntry.h"

#include <utility>

CScoreEntry::CScoreEntry(int score, std::string name) : m_score(score), m_name(std::move(name)) {}

CScoreEntry::~CScoreEntry() = default;
