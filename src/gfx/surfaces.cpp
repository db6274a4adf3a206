/*
 * Keeps a fixed table of bitmap surfaces that drawing code looks up by slot number. Constant
 * tables pair slots with files and colour keys, and each set loader runs one of them through the
 * single-slot loader, which frees the slot's old surface first. Every load asks for the display's
 * pixel layout at that moment, so a change of mode calls for loading the sets again. The surface
 * pointers and the list of files already reported missing are the shared state, and a reset clears
 * both.
 */
#include "gfx/surfaces.h"

#include <set>
#include <string>

#include "base/errorlog.h"
#include "base/statedump.h"
#include "gfx/display.h"

// The table owns its surfaces: reloading or releasing a slot frees the old one, so a pointer
// copied from here goes stale at that moment.
plat::Surface* Surfaces[SURFACE_SLOT_COUNT] = {};

namespace {

constexpr u32 KEY_BLACK = 0;
constexpr u32 KEY_WHITE = 0xFFFFFF;

struct SlotFile {
    SurfaceIndex slot;
    const char* path;
    u32 key;
};

// Each set in its load order.
const SlotFile kMenuSet[] = {
    {20, "BitMap/Title/Hplogo.bmp", KEY_BLACK},      {27, "BitMap/Title/TitleLogo.bmp", KEY_WHITE},
    {28, "BitMap/Back/Value3.bmp", KEY_WHITE},       {29, "BitMap/Title/SeBo.bmp", KEY_WHITE},
    {30, "BitMap/Font/ShotFont.bmp", KEY_BLACK},     {31, "BitMap/Title/Arrow.bmp", KEY_BLACK},
    {32, "BitMap/Title/Arrow2.bmp", KEY_BLACK},      {33, "BitMap/Font/Ranking.bmp", KEY_WHITE},
    {47, "BitMap/Font/Staff.bmp", KEY_BLACK},        {49, "BitMap/Back/ScBack.bmp", KEY_BLACK},
    {52, "BitMap/Font/Font1.bmp", KEY_WHITE},        {53, "BitMap/Font/Font2.bmp", KEY_WHITE},
};

// The four sets share no slot, so loading one never evicts another's surfaces. Slots 0, 1, 2, 12
// and 48 are in none of them and stay null unless loaded singly.
const SlotFile kStageSet[] = {
    {3, "BitMap/Back/GameBack.bmp", KEY_BLACK},  {6, "BitMap/Back/Sky_2.bmp", KEY_BLACK},
    {35, "BitMap/Back/HowToPlay.bmp", KEY_BLACK}, {36, "BitMap/Font/Start.bmp", KEY_BLACK},
    {54, "BitMap/Back/Prote.bmp", KEY_BLACK},
};

const SlotFile kCommonSet[] = {
    {7, "BitMap/Player/Player.bmp", KEY_BLACK},     {8, "BitMap/Player/PShot1.bmp", KEY_BLACK},
    {4, "BitMap/Back/PlayerInfo.bmp", KEY_WHITE},   {5, "BitMap/Back/Value.bmp", KEY_BLACK},
    {11, "BitMap/Effect/Sef1.bmp", KEY_BLACK},      {13, "BitMap/Font/Title.bmp", KEY_BLACK},
    {16, "BitMap/Back/Gauge.bmp", KEY_BLACK},       {17, "BitMap/Back/Value2.bmp", KEY_BLACK},
    {18, "BitMap/Font/Enexp.bmp", KEY_BLACK},       {19, "BitMap/Effect/Exp2.bmp", KEY_BLACK},
    {22, "BitMap/Font/ShotName.bmp", KEY_BLACK},    {23, "BitMap/Player/Fired.bmp", KEY_BLACK},
    {24, "BitMap/Effect/SExp.bmp", KEY_BLACK},      {25, "BitMap/Back/Sky.bmp", KEY_BLACK},
    {26, "BitMap/Char/Item.bmp", KEY_BLACK},        {34, "BitMap/Font/DataInfo.bmp", KEY_BLACK},
    {37, "BitMap/Back/Frame.bmp", KEY_WHITE},       {38, "BitMap/Player/SmTuunder.bmp", KEY_BLACK},
    {39, "BitMap/Effect/SExpg.bmp", KEY_BLACK},     {40, "BitMap/Player/SmFire.bmp", KEY_BLACK},
    {41, "BitMap/Player/SmBlue.bmp", KEY_BLACK},    {42, "BitMap/Player/SmExp.bmp", KEY_BLACK},
    {43, "BitMap/Back/Gauge2.bmp", KEY_BLACK},      {44, "BitMap/Back/CntFrame.bmp", KEY_BLACK},
    {45, "BitMap/Back/HitValue.bmp", KEY_BLACK},    {46, "BitMap/Font/Hit.bmp", KEY_BLACK},
    {50, "BitMap/Font/Pause.bmp", KEY_BLACK},       {51, "BitMap/Font/Pause_2.bmp", KEY_BLACK},
};

const SlotFile kEnemySet[] = {
    {9, "BitMap/Enemy/Enemy1.bmp", KEY_BLACK},  {10, "BitMap/Effect/Exp1.bmp", KEY_BLACK},
    {14, "BitMap/Enemy/Enemy2.bmp", KEY_BLACK}, {15, "BitMap/Effect/EfFire.bmp", KEY_BLACK},
    {21, "BitMap/Char/Decora.bmp", KEY_BLACK},
};

// N is deduced from the array, so a row added to a set needs no count updated. A file that fails
// to load does not stop the rest.
template <size_t N>
void LoadSet(const SlotFile (&set)[N]) {
    for (const SlotFile& entry : set) LoadBitmapSurface(entry.slot, entry.path, entry.key);
}

// A missing bitmap is named in the error log once per run, however often its
// set is reloaded (scene changes, toggles and display losses reload sets).
std::set<std::string>& LoggedPaths() {
    static std::set<std::string> paths;
    return paths;
}

void DumpSurfaces(StateWriter& w) {
    w.BeginArray(nullptr);
    for (plat::Surface* surface : Surfaces) {
        if (surface == nullptr) {
            // Empty slots are written as null so that an entry's position remains its slot number;
            // a loaded 640 x 480 surface becomes [640, 480].
            w.Null(nullptr);
            continue;
        }
        plat::SurfaceInfo info = plat::GetSurfaceInfo(surface);
        w.BeginArray(nullptr);
        w.Element(static_cast<int32_t>(info.width));
        w.Element(static_cast<int32_t>(info.height));
        w.EndArray();
    }
    w.EndArray();
}
StateRegistration surfacesState("Surfaces", DumpSurfaces, StateShape::Value);
const ResetRegistration surfacesReset(ResetSurfaceTable);

}  // namespace

void LoadBitmapSurface(SurfaceIndex slot, const char* path, u32 key) {
    if (slot < 0 || slot >= SURFACE_SLOT_COUNT) return;
    // The old surface goes before the path is tried, so a null path just empties the slot and a
    // failed load leaves null, not the previous picture.
    if (Surfaces[slot] != nullptr) {
        plat::FreeSurface(Surfaces[slot]);
        Surfaces[slot] = nullptr;
    }
    if (path == nullptr) return;
    plat::Surface* surface = plat::LoadBitmapFile(path, DisplayPixelLayout());
    if (surface == nullptr) {
        // Mended: the slot stays empty and draws nothing; the game goes on.
        if (LoggedPaths().insert(path).second) LogFileError(path, "ファイルを開くことに失敗しました。");
        return;
    }
    plat::SetSurfaceColorKey(surface, key);
    plat::SetSurfaceTag(surface, slot);
    Surfaces[slot] = surface;
}

void ReleaseSurfaces() {
    // The reference makes the assignment below reach the table itself; with a copy, the slots
    // would keep freed pointers and a second release would free them again.
    for (plat::Surface*& surface : Surfaces) {
        if (surface != nullptr) {
            plat::FreeSurface(surface);
            surface = nullptr;
        }
    }
}

void ResetSurfaceTable() {
    ReleaseSurfaces();
    // Forgetting the names lets a file that is still missing be logged again after a reset.
    LoggedPaths().clear();
}

void LoadMenuSurfaces() { LoadSet(kMenuSet); }
void LoadStageSurfaces() { LoadSet(kStageSet); }
void LoadCommonSurfaces() { LoadSet(kCommonSet); }
void LoadEnemySurfaces() { LoadSet(kEnemySet); }
