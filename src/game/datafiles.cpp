// The data files: Config.dat, Shot.dat, Ranking.dat and Gold.dat, plain runs
// of 32-bit little-endian integers. Every access moves one integer at the
// byte offset held in the record's cursors; the file is opened and closed
// around each one.
#include "game/datafiles.h"

#include <cstdio>
#include <cstring>

#include "base/errorlog.h"
#include "platform/platform.h"

namespace {

constexpr const char* kOpenFailed = "ファイルを開くことに失敗しました。";
constexpr const char* kSaveFailed = "ファイル保存に失敗しました。";

constexpr const char* kShotFile = "Shot.dat";
constexpr const char* kRankingFile = "Ranking.dat";
constexpr const char* kGoldFile = "Gold.dat";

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

int WriteDataInt(GameRecord* record, const char* fileName, i32 value) {
    plat::MakeFileWritable(fileName);
    plat::FileHandle file = plat::OpenFileForWriting(fileName);
    if (file == plat::kNoFile) {
        LogFileError(fileName, kOpenFailed);
        return 1;
    }
    u32 v = static_cast<u32>(value);
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(v & 0xFFu),
        static_cast<unsigned char>((v >> 8) & 0xFFu),
        static_cast<unsigned char>((v >> 16) & 0xFFu),
        static_cast<unsigned char>((v >> 24) & 0xFFu),
    };
    if (plat::WriteFileAt(file, record->WriteCursor, bytes, sizeof bytes) != static_cast<long>(sizeof bytes))
        LogFileError(fileName, kSaveFailed);
    plat::CloseFile(file);
    return 1;
}

void ReadShotFile(GameRecord* record) {
    for (int i = 0; i < 8; ++i) {
        ReadDataInt(record, kShotFile, &record->ShotFileImage[i]);
        record->ReadCursor += 4;
    }
    for (int i = 0; i < 6; ++i) record->WeaponStock[i] = static_cast<u16>(record->ShotFileImage[i]);
    record->GunUpgrade = record->ShotFileImage[6];
    record->GamesFinished = static_cast<u8>(record->ShotFileImage[7]);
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
    const i32* columns[3] = {record->RankScore, record->RankChain, record->RankKills};
    for (const i32* column : columns)
        for (int i = 0; i < 5; ++i) {
            WriteDataInt(record, kRankingFile, column[i]);
            record->WriteCursor += 4;
        }
    record->WriteCursor = 0;
}

void RecordRanking(GameRecord* record) {
    const i32 score = record->Score;

    // The fifth stored score; when the file cannot be read the one in memory
    // stands in for it.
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

        // The whole ranking, so that the file matches memory even when the
        // ranking scene is not visited before the program ends.
        record->WriteCursor = 0;
        SaveRanking(record);
    }

    record->ReadCursor = 0;
    record->WriteCursor = 0;
}

void SaveWeaponStock(GameRecord* record) {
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
    record->WriteCursor = 0;
}
