// libFuzzer target for the data-file reader: whatever Shot.dat, Ranking.dat
// and Gold.dat hold, the start-up reads give values inside their ranges, and
// the saves that follow write back what memory holds.
//
// The input is three lengths (one byte each) and then the three files' bytes.
// The files live in memory (memory_files.h): the real file layer has tests
// of its own, and a disk with its flushes would cost most of the time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/statedump.h"
#include "core/datafiles.h"
#include "core/record.h"
#include "memory_files.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void WriteFile(const char* name, const uint8_t* data, size_t size) {
    memory_files::Files()[name].assign(reinterpret_cast<const char*>(data), size);
}

std::vector<uint8_t> ReadFile(const char* name) {
    const auto it = memory_files::Files().find(name);
    if (it == memory_files::Files().end()) return {};
    return std::vector<uint8_t>(it->second.begin(), it->second.end());
}

int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
    Check(bytes.size() >= offset + 4);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + static_cast<size_t>(i)]) << (8 * i);
    return static_cast<int32_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* names[3] = {"Shot.dat", "Ranking.dat", "Gold.dat"};
    size_t at = size >= 3 ? 3 : size;
    memory_files::Files().clear();
    for (int i = 0; i < 3; ++i) {
        if (i >= static_cast<int>(size)) continue;
        size_t length = data[i];
        if (length > size - at) length = size - at;
        // A length of 255 stands for "no file at all".
        if (data[i] != 255) WriteFile(names[i], data + at, length);
        at += length;
    }

    ResetProcessState();
    GameRecord* r = &TheGameRecord;
    ReadShotFile(r);
    ReadRankingFile(r);
    ReadGoldFile(r);
    Check(r->ReadCursor == 0 && r->WriteCursor == 0);
    for (int i = 0; i < 6; ++i) Check(r->WeaponStock[i] <= STOCK_LIMITS[i]);
    Check(r->GunUpgrade == 0 || r->GunUpgrade == 1);
    Check(r->GamesFinished <= GAMES_FINISHED_LIMIT);
    for (int i = 0; i < 5; ++i) {
        Check(r->RankScore[i] > 0);
        Check(r->RankKills[i] >= 0 && r->RankKills[i] <= static_cast<int32_t>(KILLS_LIMIT));
        Check(r->RankChain[i] >= 0 && r->RankChain[i] <= HIT_CHAIN_LIMIT);
    }

    // What is saved is what memory holds; bytes past a layout stay as they were.
    const std::vector<uint8_t> shotBefore = ReadFile("Shot.dat");
    SaveWeaponStock(r);
    SaveRanking(r);
    const std::vector<uint8_t> shot = ReadFile("Shot.dat");
    const std::vector<uint8_t> ranking = ReadFile("Ranking.dat");
    Check(shot.size() == (shotBefore.size() > 32 ? shotBefore.size() : 32));
    for (int i = 0; i < 6; ++i) Check(IntAt(shot, 4 * static_cast<size_t>(i)) == r->WeaponStock[i]);
    Check(IntAt(shot, 24) == r->GunUpgrade && IntAt(shot, 28) == r->GamesFinished);
    if (shotBefore.size() > 32) Check(std::memcmp(shot.data() + 32, shotBefore.data() + 32, shot.size() - 32) == 0);
    Check(ranking.size() >= 60);
    for (int i = 0; i < 5; ++i) {
        Check(IntAt(ranking, 4 * static_cast<size_t>(i)) == r->RankScore[i]);
        Check(IntAt(ranking, 20 + 4 * static_cast<size_t>(i)) == r->RankChain[i]);
        Check(IntAt(ranking, 40 + 4 * static_cast<size_t>(i)) == r->RankKills[i]);
    }
    Check(r->WriteCursor == 0);
    return 0;
}
