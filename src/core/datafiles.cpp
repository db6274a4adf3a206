// The data files: Config.dat, Shot.dat, Ranking.dat and Gold.dat, plain runs
// of 32-bit little-endian integers. Every access moves one integer at the
// byte offset held in the record's cursors; the file is opened and closed
// around each one.
#include "core/datafiles.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/errorlog.h"
#include "base/statedump.h"
#include "platform/platform.h"

namespace {

constexpr const char* kOpenFailed = "ファイルを開くことに失敗しました。";
constexpr const char* kSaveFailed = "ファイル保存に失敗しました。";

constexpr const char* kConfigFile = "Config.dat";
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
    // Only a regular file of ours: anything else in its place (a link, a
    // FIFO, a folder) reads as a missing file and never makes the game wait.
    plat::FileHandle file = plat::OpenOwnFileForReading(fileName);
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
// Whether the last whole save of each file went through.
std::map<std::string, bool> LastSaves;

const ResetRegistration dataFilesReset([] {
    Pending = PendingSave{};
    ReportedFiles.clear();
    LastSaves.clear();
});

// The file's current content; a missing file is empty. False when it cannot
// be read whole. Mended: a save never replaces what it could not see.
bool ReadImage(const char* fileName, std::vector<u8>* image) {
    image->clear();
    std::string content;
    const plat::FileRead read = plat::ReadOwnFile(fileName, kMaxDataFileBytes, &content);
    if (read == plat::FileRead::Missing) return true;
    if (read != plat::FileRead::Read) return false;
    image->assign(content.begin(), content.end());
    return true;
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
    const bool saved = readable && plat::ReplaceFileContents(fileName, image.data(), image.size());
    LastSaves[fileName] = saved;
    if (!saved) ReportSaveFailure(fileName);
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

bool LastSaveSucceeded(const char* fileName) {
    const auto it = LastSaves.find(fileName != nullptr ? fileName : "");
    return it == LastSaves.end() || it->second;
}

// Mended: a kill between a save's flush and its rename left "<name>.new"
// beside the file for good.
void RemoveLeftoverSaves() {
    // The settings file of the player's own options is saved whole the same way.
    for (const char* name : {kConfigFile, kShotFile, kRankingFile, kGoldFile, "zorumina.cfg"})
        plat::RemoveLeftoverTemporary(name);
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
    // Mended: a damaged file's values were shown as they came (a negative
    // score drawn without its sign, over the labels). Each is brought into
    // what the ranking screen can draw: a score below 0 counts as none (and
    // gets its default), kills keep to five digits and chains to four.
    for (int i = 0; i < 5; ++i) {
        ReadDataInt(record, kRankingFile, &record->RankScore[i]);
        if (record->RankScore[i] < 0) record->RankScore[i] = 0;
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
    for (int i = 0; i < 5; ++i) {
        record->RankKills[i] = Limit(record->RankKills[i], 0, static_cast<i32>(KILLS_LIMIT));
        record->RankChain[i] = Limit(record->RankChain[i], 0, HIT_CHAIN_LIMIT);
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

namespace {

// The fifteen integers in the file's order, into the save in progress.
void PutRanking(GameRecord* record) {
    const i32* columns[3] = {record->RankScore, record->RankChain, record->RankKills};
    for (const i32* column : columns)
        for (int i = 0; i < 5; ++i) {
            WriteDataInt(record, kRankingFile, column[i]);
            record->WriteCursor += 4;
        }
}

}  // namespace

void SaveRanking(GameRecord* record) {
    BeginDataFileSave(kRankingFile);
    PutRanking(record);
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

    // Mended: the new fifth score used to be saved on its own before the
    // whole ranking, so a crash between the two saves left a file of an
    // unsorted ranking whose chains and kills belonged to other scores. Both
    // writes now go into one whole save.
    BeginDataFileSave(kRankingFile);
    bool changed = false;
    if (score > fifth) {
        record->RankScore[4] = score;
        record->WriteCursor = 16;
        WriteDataInt(record, kRankingFile, score);
        changed = true;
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
        PutRanking(record);
        changed = true;
    }
    if (changed) {
        EndDataFileSave();
    } else {
        // Nothing to write: the file stays as it is.
        Pending = PendingSave{};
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
