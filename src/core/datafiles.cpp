// The data files: Config.dat, Shot.dat, Ranking.dat and Gold.dat, plain runs
// of 32-bit little-endian integers. Every access moves one integer at the
// byte offset held in the record's cursors; the file is opened and closed
// around each one.
#include "core/datafiles.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/errorlog.h"
#include "base/statedump.h"
#include "platform/platform.h"

namespace {

constexpr const char* kOpenFailed = "ファイルを開くことに失敗しました。";
constexpr const char* kSaveFailed = "ファイル保存に失敗しました。";

constexpr const char* kShotFile = "Shot.dat";
constexpr const char* kRankingFile = "Ranking.dat";
constexpr const char* kGoldFile = "Gold.dat";

i32 Limit(i32 value, i32 low, i32 high) { return value < low ? low : value > high ? high : value; }

void RememberMissing(const char* fileName) {
    std::snprintf(MissingDataFile, sizeof MissingDataFile, "%s", fileName);
}

}  // namespace

int ReadDataInt(GameRecord* record, const char* fileName, i32* destination) {
    // A file left read-only (by hand or by an older copy) must still load.
    plat::MakeFileWritable(fileName);
    plat::FileHandle file = plat::OpenFileForReading(fileName);
    if (file == plat::kNoFile) {
        RememberMissing(fileName);
        return 1;
    }
    unsigned char bytes[4];
    long got = plat::ReadFileAt(file, record->ReadCursor, bytes, sizeof bytes);
    if (got < 0) {
        LogFileError(fileName, kOpenFailed);
    } else if (got > 0) {
        // The bytes that were there replace the integer's low-order bytes, as
        // a read straight into the integer would; a read at or past the end
        // leaves it as it was.
        u32 value = static_cast<u32>(*destination);
        for (long i = 0; i < got; ++i) {
            value &= ~(0xFFu << (8 * i));
            value |= static_cast<u32>(bytes[i]) << (8 * i);
        }
        *destination = static_cast<i32>(value);
    }
    plat::CloseFile(file);
    return 1;
}

namespace {

// A data file is small; anything bigger is damaged beyond what a save keeps.
constexpr size_t kMaxDataFileBytes = 1u << 20;

// The save in progress between BeginDataFileSave and EndDataFileSave.
struct PendingSave {
    bool active = false;
    std::string name;
    std::vector<u8> image;
    bool readable = true;  // the file's current content could be read
};
PendingSave Pending;
// The files whose failed save has been told on standard error this run.
std::set<std::string> ReportedFiles;

const ResetRegistration dataFilesReset([] {
    Pending = PendingSave{};
    ReportedFiles.clear();
});

// The file's current content; a missing file is empty. False when it cannot
// be read whole. Mended: a save never replaces what it could not see.
bool ReadImage(const char* fileName, std::vector<u8>* image) {
    image->clear();
    plat::FileHandle file = plat::OpenFileForReading(fileName);
    if (file == plat::kNoFile) return !plat::PathExists(fileName);
    bool ok = true;
    u8 chunk[4096];
    for (;;) {
        long got = plat::ReadFileAt(file, static_cast<long>(image->size()), chunk, sizeof chunk);
        if (got < 0 || image->size() + static_cast<size_t>(got) > kMaxDataFileBytes) {
            ok = false;
            break;
        }
        if (got == 0) break;
        image->insert(image->end(), chunk, chunk + got);
    }
    plat::CloseFile(file);
    return ok;
}

// The four bytes of the value at the offset, the image growing (with zeros)
// as a write past the end of a file would.
void PutInt(std::vector<u8>* image, i32 offset, i32 value) {
    if (offset < 0) return;
    const size_t at = static_cast<size_t>(offset);
    if (image->size() < at + 4) image->resize(at + 4, 0);
    const u32 v = static_cast<u32>(value);
    for (int i = 0; i < 4; ++i) (*image)[at + static_cast<size_t>(i)] = static_cast<u8>((v >> (8 * i)) & 0xFFu);
}

// Mended: one line in the error log per failed save (not per integer), and
// the first failure of each file in a run on standard error as well: play
// goes on without a message box.
void ReportSaveFailure(const char* fileName) {
    LogFileError(fileName, kSaveFailed);
    if (ReportedFiles.insert(fileName).second) std::fprintf(stderr, "%s:%s\n", fileName, kSaveFailed);
}

void Save(const char* fileName, const std::vector<u8>& image, bool readable) {
    if (!readable || !plat::ReplaceFileContents(fileName, image.data(), image.size())) ReportSaveFailure(fileName);
}

}  // namespace

int WriteDataInt(GameRecord* record, const char* fileName, i32 value) {
    // A file left read-only (by hand or by an older copy) must still be saved.
    plat::MakeFileWritable(fileName);
    if (Pending.active && Pending.name == fileName) {
        PutInt(&Pending.image, record->WriteCursor, value);
        return 1;
    }
    // Mended: replaced whole, so the file is its old content or its new, never
    // half of it (one write per integer left it half written on a full disk).
    std::vector<u8> image;
    const bool readable = ReadImage(fileName, &image);
    PutInt(&image, record->WriteCursor, value);
    Save(fileName, image, readable);
    return 1;
}

void BeginDataFileSave(const char* fileName) {
    if (Pending.active) EndDataFileSave();
    plat::MakeFileWritable(fileName);
    Pending.active = true;
    Pending.name = fileName;
    Pending.readable = ReadImage(fileName, &Pending.image);
}

void EndDataFileSave() {
    if (!Pending.active) return;
    Save(Pending.name.c_str(), Pending.image, Pending.readable);
    Pending = PendingSave{};
}

void ReadShotFile(GameRecord* record) {
    for (int i = 0; i < 8; ++i) {
        ReadDataInt(record, kShotFile, &record->ShotFileImage[i]);
        record->ReadCursor += 4;
    }
    // Mended: a damaged file cannot give what the game could never have:
    // every value is brought into its range before anything uses it.
    for (int i = 0; i < 6; ++i) record->WeaponStock[i] = static_cast<u16>(Limit(record->ShotFileImage[i], 0, STOCK_LIMITS[i]));
    record->GunUpgrade = Limit(record->ShotFileImage[6], 0, 1);
    record->GamesFinished = static_cast<u8>(Limit(record->ShotFileImage[7], 0, GAMES_FINISHED_LIMIT));
    record->ReadCursor = 0;

    // Only the reads of Shot.dat come between here and the last reset of the
    // name, so the defaults apply exactly when Shot.dat could not be opened.
    if (std::strcmp(MissingDataFile, kShotFile) == 0) {
        static constexpr u16 kDefaultStock[6] = {50, 10, 5, 2, 0, 0};
        for (int i = 0; i < 6; ++i) record->WeaponStock[i] = kDefaultStock[i];
        record->GunUpgrade = 0;
        record->GamesFinished = 0;
        MissingDataFile[0] = '\0';
    }
}

void ReadRankingFile(GameRecord* record) {
    for (int i = 0; i < 5; ++i) {
        ReadDataInt(record, kRankingFile, &record->RankScore[i]);
        if (record->RankScore[i] == 0) {
            record->RankScore[i] = 10000 - 100 * i;
            record->WriteCursor = 4 * i;
            WriteDataInt(record, kRankingFile, record->RankScore[i]);
        }
        record->ReadCursor += 4;
    }
    for (int i = 0; i < 5; ++i) {
        record->ReadCursor = 20 + 4 * i;
        ReadDataInt(record, kRankingFile, &record->RankChain[i]);
    }
    for (int i = 0; i < 5; ++i) {
        record->ReadCursor = 40 + 4 * i;
        ReadDataInt(record, kRankingFile, &record->RankKills[i]);
    }
    record->ReadCursor = 0;
    record->WriteCursor = 0;
}

void ReadGoldFile(GameRecord* record) { ReadDataInt(record, kGoldFile, &record->Gold); }

void SortRanking(i32* scores) {
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (scores[i] < scores[j]) {
                i32 t = scores[i];
                scores[i] = scores[j];
                scores[j] = t;
            }
}

void SaveRanking(GameRecord* record) {
    BeginDataFileSave(kRankingFile);
    const i32* columns[3] = {record->RankScore, record->RankChain, record->RankKills};
    for (const i32* column : columns)
        for (int i = 0; i < 5; ++i) {
            WriteDataInt(record, kRankingFile, column[i]);
            record->WriteCursor += 4;
        }
    EndDataFileSave();
    record->WriteCursor = 0;
}

void RecordRanking(GameRecord* record) {
    const i32 score = record->Score;

    // The fifth stored score. Mended: when the file cannot be read the one in
    // memory stands in for it, never an undefined value.
    i32 fifth = record->RankScore[4];
    record->ReadCursor = 16;
    ReadDataInt(record, kRankingFile, &fifth);

    if (score > fifth) {
        record->RankScore[4] = score;
        record->WriteCursor = 16;
        WriteDataInt(record, kRankingFile, score);
    }

    SortRanking(record->RankScore);
    int rank = -1;
    for (int i = 0; i < 5; ++i)
        if (record->RankScore[i] == score) {
            rank = i;
            break;
        }

    if (rank >= 0) {
        for (int j = 4; j > rank; --j) {
            record->RankChain[j] = record->RankChain[j - 1];
            record->RankKills[j] = record->RankKills[j - 1];
        }
        record->RankChain[rank] = record->BestChain;
        record->RankKills[rank] = static_cast<i32>(record->Kills);

        // Mended: the whole ranking, so that the file matches memory even
        // when the ranking scene is not visited before the program ends.
        record->WriteCursor = 0;
        SaveRanking(record);
    }

    record->ReadCursor = 0;
    record->WriteCursor = 0;
}

void SaveWeaponStock(GameRecord* record) {
    BeginDataFileSave(kShotFile);
    for (int i = 0; i < 8; ++i) {
        i32 value;
        if (i < 6)
            value = record->WeaponStock[i];
        else if (i == 6)
            value = record->GunUpgrade;
        else
            value = record->GamesFinished;
        record->ShotFileImage[i] = value;
        WriteDataInt(record, kShotFile, value);
        record->WriteCursor += 4;
    }
    EndDataFileSave();
    record->WriteCursor = 0;
}
