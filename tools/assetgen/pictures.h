// The painters of every sheet. Each returns a picture of exactly the size
// the sheet table gives; transparent parts have alpha 0.
#pragma once

#include "canvas.h"
#include "cells.h"

#include <string>

namespace assetgen {

// Paints the sheet at `path`; an empty image when no painter knows it.
Image paintSheet(const std::string& path);
// The colour partly covered edge pixels are blended with: the background the
// sheet is mostly drawn on.
Col matteFor(const SheetSpec& sheet);

// Painters, by group.
Image paintGround(int w, int h);
Image paintSkyBand(int w, int h);
Image paintCloud();
Image paintSmokeStrip();
Image paintBackdropTile();
Image paintBanner();

Image paintTank();
Image paintShots();
Image paintEnemies();
Image paintFireEnemy();
Image paintExplosion(bool tank);
Image paintLoadingFlash();
Image paintFireTrail();
Image paintSmallExplosion(bool chain);
Image paintFlames();
Image paintSparks(int kind);  // 0 thunder bullet, 1 bomblet, 2 shrapnel
Image paintOrbs();
Image paintItems();
Image paintPrizes();

Image paintDigits(int colourway);  // 0 normal, 1 warning, 2 menu, 3 chain
Image paintLetters(int colourway); // 0 first, 1 second
Image paintHudPanel();
Image paintHudTitle();
Image paintDataInfo();
Image paintEnexp();
Image paintShotNames();
Image paintShotFont();
Image paintGauge();
Image paintHeatBar();
Image paintHeatFrame();
Image paintCountFrame();
Image paintHit();
Image paintPause();
Image paintPauseChoices();
Image paintArrow();
Image paintMarker();
Image paintChoiceMarks();
Image paintRanking();
Image paintStartBanner();
Image paintHowToPlay();
Image paintIntroLogo();
Image paintTitleLogo();
Image paintStaff();

// Shared drawing pieces.
void drawLogoText(Image& img, float x, float y, float w, float h, bool onWhite);

}  // namespace assetgen
