// The 55-slot surface table and its four loading sets.
#pragma once

#include "base/types.h"
#include "platform/platform.h"

constexpr int SURFACE_SLOT_COUNT = 55;
using SurfaceIndex = i32;

extern plat::Surface* Surfaces[SURFACE_SLOT_COUNT];

// The slots the scenes draw from by name, after their bitmap files.
constexpr SurfaceIndex SLOT_GAME_BACK = 3;     // BitMap/Back/GameBack.bmp: the ground
constexpr SurfaceIndex SLOT_PLAYER_INFO = 4;   // BitMap/Back/PlayerInfo.bmp: the display panel
constexpr SurfaceIndex SLOT_VALUE = 5;         // BitMap/Back/Value.bmp: normal digits
constexpr SurfaceIndex SLOT_SKY_2 = 6;         // BitMap/Back/Sky_2.bmp: the sky band
constexpr SurfaceIndex SLOT_PLAYER = 7;        // BitMap/Player/Player.bmp: the tank
constexpr SurfaceIndex SLOT_PSHOT1 = 8;        // BitMap/Player/PShot1.bmp: shell, bullet, beam
constexpr SurfaceIndex SLOT_ENEMY1 = 9;        // BitMap/Enemy/Enemy1.bmp: slow, alert and accelerating enemies
constexpr SurfaceIndex SLOT_EXP1 = 10;         // BitMap/Effect/Exp1.bmp: the large explosion
constexpr SurfaceIndex SLOT_SEF1 = 11;         // BitMap/Effect/Sef1.bmp: the loading flash
constexpr SurfaceIndex SLOT_TITLE_TEXT = 13;   // BitMap/Font/Title.bmp: the game's name on the panel
constexpr SurfaceIndex SLOT_ENEMY2 = 14;       // BitMap/Enemy/Enemy2.bmp: the fire-trail enemy
constexpr SurfaceIndex SLOT_EF_FIRE = 15;      // BitMap/Effect/EfFire.bmp: fire-trail puffs
constexpr SurfaceIndex SLOT_GAUGE = 16;        // BitMap/Back/Gauge.bmp: health bars
constexpr SurfaceIndex SLOT_VALUE2 = 17;       // BitMap/Back/Value2.bmp: warning digits
constexpr SurfaceIndex SLOT_ENEXP = 18;        // BitMap/Font/Enexp.bmp: kill labels, game-over words
constexpr SurfaceIndex SLOT_EXP2 = 19;         // BitMap/Effect/Exp2.bmp: the lost tank's explosion
constexpr SurfaceIndex SLOT_HPLOGO = 20;       // BitMap/Title/Hplogo.bmp: the intro logo
constexpr SurfaceIndex SLOT_DECORA = 21;       // BitMap/Char/Decora.bmp: prizes 1000, 500, 100
constexpr SurfaceIndex SLOT_SHOT_NAME = 22;    // BitMap/Font/ShotName.bmp: weapon names
constexpr SurfaceIndex SLOT_FIRED = 23;        // BitMap/Player/Fired.bmp: flames
constexpr SurfaceIndex SLOT_SEXP = 24;         // BitMap/Effect/SExp.bmp: the small explosion
constexpr SurfaceIndex SLOT_SKY = 25;          // BitMap/Back/Sky.bmp: clouds
constexpr SurfaceIndex SLOT_ITEM = 26;         // BitMap/Char/Item.bmp: repair, speed, coolant items
constexpr SurfaceIndex SLOT_TITLE_LOGO = 27;   // BitMap/Title/TitleLogo.bmp
constexpr SurfaceIndex SLOT_VALUE3 = 28;       // BitMap/Back/Value3.bmp: menu digits
constexpr SurfaceIndex SLOT_SE_BO = 29;        // BitMap/Title/SeBo.bmp: choice marks
constexpr SurfaceIndex SLOT_SHOT_FONT = 30;    // BitMap/Font/ShotFont.bmp: shop captions
constexpr SurfaceIndex SLOT_ARROW = 31;        // BitMap/Title/Arrow.bmp: the cursor
constexpr SurfaceIndex SLOT_ARROW2 = 32;       // BitMap/Title/Arrow2.bmp: the digit marker
constexpr SurfaceIndex SLOT_RANKING = 33;      // BitMap/Font/Ranking.bmp: rank labels
constexpr SurfaceIndex SLOT_DATA_INFO = 34;    // BitMap/Font/DataInfo.bmp: display labels
constexpr SurfaceIndex SLOT_HOW_TO_PLAY = 35;  // BitMap/Back/HowToPlay.bmp: the instruction panel
constexpr SurfaceIndex SLOT_START = 36;        // BitMap/Font/Start.bmp: the start banner
constexpr SurfaceIndex SLOT_FRAME = 37;        // BitMap/Back/Frame.bmp: the heat meter
constexpr SurfaceIndex SLOT_SM_THUNDER = 38;   // BitMap/Player/SmTuunder.bmp: the upgraded gun's bullet
constexpr SurfaceIndex SLOT_SEXPG = 39;        // BitMap/Effect/SExpg.bmp: the chain explosion
constexpr SurfaceIndex SLOT_SM_FIRE = 40;      // BitMap/Player/SmFire.bmp: bomblets
constexpr SurfaceIndex SLOT_SM_BLUE = 41;      // BitMap/Player/SmBlue.bmp: orbs
constexpr SurfaceIndex SLOT_SM_EXP = 42;       // BitMap/Player/SmExp.bmp: shrapnel
constexpr SurfaceIndex SLOT_GAUGE2 = 43;       // BitMap/Back/Gauge2.bmp: the heat bar
constexpr SurfaceIndex SLOT_CNT_FRAME = 44;    // BitMap/Back/CntFrame.bmp: around the bonus countdown
constexpr SurfaceIndex SLOT_HIT_VALUE = 45;    // BitMap/Back/HitValue.bmp: hit chain digits
constexpr SurfaceIndex SLOT_HIT = 46;          // BitMap/Font/Hit.bmp
constexpr SurfaceIndex SLOT_STAFF = 47;        // BitMap/Font/Staff.bmp: the credits
constexpr SurfaceIndex SLOT_SC_BACK = 49;      // BitMap/Back/ScBack.bmp: the menu backdrop tile
constexpr SurfaceIndex SLOT_PAUSE = 50;        // BitMap/Font/Pause.bmp: the pause heading
constexpr SurfaceIndex SLOT_PAUSE2 = 51;       // BitMap/Font/Pause_2.bmp: the pause choices
constexpr SurfaceIndex SLOT_FONT1 = 52;        // BitMap/Font/Font1.bmp: letters
constexpr SurfaceIndex SLOT_FONT2 = 53;        // BitMap/Font/Font2.bmp: letters, second colourway
constexpr SurfaceIndex SLOT_PROTE = 54;        // BitMap/Back/Prote.bmp: the overlay strip

void LoadBitmapSurface(SurfaceIndex slot, const char* path, u32 key);
void ReleaseSurfaces();
// A fresh process's table: every slot released, no missing bitmap reported yet.
void ResetSurfaceTable();
void LoadMenuSurfaces();    // set A
void LoadStageSurfaces();   // set B
void LoadCommonSurfaces();  // set C
void LoadEnemySurfaces();   // set D
