/*
 * Finds the painter that belongs to a sheet's path and chooses the colour its soft edges are
 * blended with. The generator's main loop calls paintSheet for each row of the sheet table, checks
 * the size of the result, and then passes matteFor's colour to flatten. No picture is drawn here;
 * the painters themselves are declared in the header.
 */
#include "pictures.h"

#include <functional>
#include <map>

namespace assetgen {

Image paintSheet(const std::string& path) {
    // Built at the first call and kept for later ones. A key must match the path in the sheet
    // table letter for letter, case included, so a new sheet needs both a row there and an entry
    // here. Painters that take an argument are wrapped in a lambda; this is how paintDigits serves
    // four sheets with its colourways 0 to 3.
    static const std::map<std::string, std::function<Image()>> painters = {
        {"BitMap/Back/GameBack.bmp", [] { return paintGround(540, 520); }},
        {"BitMap/Back/PlayerInfo.bmp", paintHudPanel},
        {"BitMap/Back/Value.bmp", [] { return paintDigits(0); }},
        {"BitMap/Back/Sky_2.bmp", [] { return paintSkyBand(540, 160); }},
        {"BitMap/Player/Player.bmp", paintTank},
        {"BitMap/Player/PShot1.bmp", paintShots},
        {"BitMap/Enemy/Enemy1.bmp", paintEnemies},
        {"BitMap/Effect/Exp1.bmp", [] { return paintExplosion(false); }},
        {"BitMap/Effect/Sef1.bmp", paintLoadingFlash},
        {"BitMap/Font/Title.bmp", paintHudTitle},
        {"BitMap/Enemy/Enemy2.bmp", paintFireEnemy},
        {"BitMap/Effect/EfFire.bmp", paintFireTrail},
        {"BitMap/Back/Gauge.bmp", paintGauge},
        {"BitMap/Back/Value2.bmp", [] { return paintDigits(1); }},
        {"BitMap/Font/Enexp.bmp", paintEnexp},
        {"BitMap/Effect/Exp2.bmp", [] { return paintExplosion(true); }},
        {"BitMap/Title/Hplogo.bmp", paintIntroLogo},
        {"BitMap/Char/Decora.bmp", paintPrizes},
        {"BitMap/Font/ShotName.bmp", paintShotNames},
        {"BitMap/Player/Fired.bmp", paintFlames},
        {"BitMap/Effect/SExp.bmp", [] { return paintSmallExplosion(false); }},
        {"BitMap/Back/Sky.bmp", paintCloud},
        {"BitMap/Char/Item.bmp", paintItems},
        {"BitMap/Title/TitleLogo.bmp", paintTitleLogo},
        {"BitMap/Back/Value3.bmp", [] { return paintDigits(2); }},
        {"BitMap/Title/SeBo.bmp", paintChoiceMarks},
        {"BitMap/Font/ShotFont.bmp", paintShotFont},
        {"BitMap/Title/Arrow.bmp", paintArrow},
        {"BitMap/Title/Arrow2.bmp", paintMarker},
        {"BitMap/Font/Ranking.bmp", paintRanking},
        {"BitMap/Font/DataInfo.bmp", paintDataInfo},
        {"BitMap/Back/HowToPlay.bmp", paintHowToPlay},
        {"BitMap/Font/Start.bmp", paintStartBanner},
        {"BitMap/Back/Frame.bmp", paintHeatFrame},
        {"BitMap/Player/SmTuunder.bmp", [] { return paintSparks(0); }},
        {"BitMap/Effect/SExpg.bmp", [] { return paintSmallExplosion(true); }},
        {"BitMap/Player/SmFire.bmp", [] { return paintSparks(1); }},
        {"BitMap/Player/SmBlue.bmp", paintOrbs},
        {"BitMap/Player/SmExp.bmp", [] { return paintSparks(2); }},
        {"BitMap/Back/Gauge2.bmp", paintHeatBar},
        {"BitMap/Back/CntFrame.bmp", paintCountFrame},
        {"BitMap/Back/HitValue.bmp", [] { return paintDigits(3); }},
        {"BitMap/Font/Hit.bmp", paintHit},
        {"BitMap/Font/Staff.bmp", paintStaff},
        {"BitMap/Back/ScBack.bmp", paintBackdropTile},
        {"BitMap/Font/Pause.bmp", paintPause},
        {"BitMap/Font/Pause_2.bmp", paintPauseChoices},
        {"BitMap/Font/Font1.bmp", [] { return paintLetters(0); }},
        {"BitMap/Font/Font2.bmp", [] { return paintLetters(1); }},
        {"BitMap/Back/Prote.bmp", paintSmokeStrip},
        {"BitMap/DigImage.bmp", paintBanner},
    };
    // An unknown path gives an empty picture, not an error; the caller notices it when it compares
    // sizes.
    auto it = painters.find(path);
    return it == painters.end() ? Image() : it->second();
}

// A sheet has hard transparency, so a half-covered edge pixel has to become one solid colour.
// Blended with a colour far from the real background, it would show as a fringe around the shape.
// Both tests are needed: a sheet without a key counts as dark whatever its key field holds.
Col matteFor(const SheetSpec& sheet) {
    // White-keyed sheets are drawn on the white menu screens; the menu
    // backdrop tile and the Hit captions of the ranking too, but they carry
    // outlines of their own. Everything else sits on dark scenery.
    if (sheet.keyed && sheet.key == KEY_WHITE) return rgb(236, 240, 248);
    return rgb(20, 22, 30);
}

}  // namespace assetgen
