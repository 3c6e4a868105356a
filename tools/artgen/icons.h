/*
 * Ties each picture's resource path and pixel size to the function that paints it. The functions
 * share one signature and get everything they need from the Canvas, so a caller can walk
 * kPictures, make a canvas of the listed size, call draw and save the result under path. Most
 * drawings use design units, where a square of 100 by 100 fills the canvas height and sits in the
 * middle of a wider one. Size and drawing therefore belong together: a new aspect ratio shows more
 * or less at the sides.
 */
#pragma once
// Every picture artgen writes: resource name, pixel size and the function that draws it. The
// build reads the names from this table (tools/artgen/CMakeLists.txt), so a picture is listed
// only here; content names it as {"sprite": "Textures/UI/Name"}.
#include <array>

#include "raster.h"

namespace artgen {

using DrawFn = void (*)(Canvas&);

// One row of the table. It holds only plain pointers and numbers, so the whole table can be a
// compile-time constant; path has to point at a string that lives as long as the row, as a literal
// does.
struct Picture {
  const char* path;  // under content/resources, without ".png"
  int width, height;
  DrawFn draw;
};

// Works in pixels, not design units: a tenth of the width is one cell, so 640 by 64 gives cells of
// 64 with digits rendered for a height of 52. A width that is no multiple of ten leaves spare
// columns at the right.
void drawDigits(Canvas&);
// The dots sit 7, 14, 21 and 28 units from the centre, and the heavy posts begin at 30, so the
// last dot stays clear of them.
void drawReticle(Canvas&);
void drawReticleDuplex(Canvas&);  // scope_art.cpp
void drawReticleMilDot(Canvas&);
void drawReticleDot(Canvas&);
void drawScopeLens(Canvas&);
void drawScopeEyebox(Canvas&);
void drawFxFlash(Canvas&);
void drawFxPuff(Canvas&);
void drawFxSplinter(Canvas&);
// Shares its centre and radii with drawStarEmpty, so swapping one picture for the other doesn't
// shift the star on screen.
void drawStar(Canvas&);
void drawStarEmpty(Canvas&);
// The face is 3 units smaller than the rim and sits 3 higher, so their tops meet at y 4 and 6
// units of dark rim show below, like an edge.
void drawCoin(Canvas&);
void drawExp(Canvas&);
// Needs its 3.2:1 canvas: x runs from -110 to 210, and the coin at -62 and the plus at 168 both
// lie outside the middle square, where a square picture would lose them.
void drawCoinBar(Canvas&);
void drawTabLevels(Canvas&);
void drawTabHunt(Canvas&);
void drawTabBattle(Canvas&);
void drawTabArsenal(Canvas&);
void drawTabStore(Canvas&);
void drawSettings(Canvas&);
void drawPause(Canvas&);
void drawFire(Canvas&);
void drawAim(Canvas&);
void drawLock(Canvas&);
void drawCheck(Canvas&);
void drawSoundOn(Canvas&);
void drawSoundOff(Canvas&);
void drawMusicOn(Canvas&);
void drawMusicOff(Canvas&);
void drawPlay(Canvas&);
void drawRifle01(Canvas&);
void drawRifle02(Canvas&);
void drawRifle03(Canvas&);
void drawRifle04(Canvas&);
void drawScope01(Canvas&);
void drawScope02(Canvas&);
void drawScope03(Canvas&);
void drawScope04(Canvas&);
void drawBullet01(Canvas&);
void drawBullet02(Canvas&);
void drawBullet03(Canvas&);
void drawPropPower(Canvas&);
void drawPropZoom(Canvas&);
void drawPropWind(Canvas&);
void drawValueUp(Canvas&);
void drawBoostClearWind(Canvas&);
void drawBoostMaxZoom(Canvas&);
void drawBoostScoreBonus(Canvas&);
void drawOfferClearWind(Canvas&);
void drawOfferMaxZoom(Canvas&);
void drawOfferScoreBonus(Canvas&);
// The stage badges all come from one shield painter and differ in two colours and a mark, either a
// Roman numeral or a star. A change to that painter changes the whole ladder.
void drawStageBronze1(Canvas&);
void drawStageBronze2(Canvas&);
void drawStageSilver1(Canvas&);
void drawStageSilver2(Canvas&);
// Carries the star instead of a numeral, unlike StageGold1 to StageGold3, which share its colours.
void drawStageGold(Canvas&);
void drawStageBronze3(Canvas&);
void drawStageSilver3(Canvas&);
void drawStageGold1(Canvas&);
void drawStageGold2(Canvas&);
void drawStageGold3(Canvas&);
void drawStageMaster1(Canvas&);
void drawStageMaster2(Canvas&);
// The last master stage shows the star where the bronze, silver and gold threes show "III".
void drawStageMaster3(Canvas&);
void drawTrophy(Canvas&);
// Same figure as drawPlayerOpponent; only the backing colours differ, teal here and red there.
void drawPlayerMe(Canvas&);
void drawPlayerOpponent(Canvas&);
void drawAnimalDeer(Canvas&);
void drawAnimalBoar(Canvas&);
void drawAnimalWolf(Canvas&);
void drawAnimalBird(Canvas&);
void drawWindArrow(Canvas&);
// The three rows differ only in how many stars are lit, counted from the left. Centres at x -50,
// 50 and 150 need the 3:1 canvas, whose x runs from -100 to 200; on a square one only the middle
// star would show.
void drawStars1(Canvas&);
void drawStars2(Canvas&);
void drawStars3(Canvas&);
void drawGroupRange(Canvas&);
void drawGroupRidge(Canvas&);
void drawGroupForest(Canvas&);
void drawGroupUpland(Canvas&);
void drawTargetFace(Canvas&);  // target_face_art.cpp

// Side of a square icon in pixels, which makes one design unit 1.28 pixels.
inline constexpr int kIcon = 128;

// The array's length is deduced from the rows, so adding a picture takes a declaration above and a
// row here, with no count to update. Every row must spell out Picture, since the deduction needs
// elements of one type.
inline constexpr std::array kPictures{
    Picture{"Textures/UI/Digits", 640, 64, drawDigits},
    Picture{"Textures/UI/Reticle", 512, 512, drawReticle},
    Picture{"Textures/UI/ReticleDuplex", 512, 512, drawReticleDuplex},
    Picture{"Textures/UI/ReticleMilDot", 512, 512, drawReticleMilDot},
    Picture{"Textures/UI/ReticleDot", 512, 512, drawReticleDot},
    Picture{"Textures/UI/ScopeLens", 512, 512, drawScopeLens},
    Picture{"Textures/UI/ScopeEyebox", 384, 384, drawScopeEyebox},
    Picture{"Textures/Effects/Flash", 128, 128, drawFxFlash},
    Picture{"Textures/Effects/Puff", 64, 64, drawFxPuff},
    Picture{"Textures/Effects/Splinter", 64, 64, drawFxSplinter},
    Picture{"Textures/UI/Star", kIcon, kIcon, drawStar},
    Picture{"Textures/UI/StarEmpty", kIcon, kIcon, drawStarEmpty},
    Picture{"Textures/UI/Coin", kIcon, kIcon, drawCoin},
    Picture{"Textures/UI/Exp", kIcon, kIcon, drawExp},
    Picture{"Textures/UI/CoinBar", 384, 120, drawCoinBar},
    Picture{"Textures/UI/TabLevels", kIcon, kIcon, drawTabLevels},
    Picture{"Textures/UI/TabHunt", kIcon, kIcon, drawTabHunt},
    Picture{"Textures/UI/TabBattle", kIcon, kIcon, drawTabBattle},
    Picture{"Textures/UI/TabArsenal", kIcon, kIcon, drawTabArsenal},
    Picture{"Textures/UI/TabStore", kIcon, kIcon, drawTabStore},
    Picture{"Textures/UI/Settings", kIcon, kIcon, drawSettings},
    Picture{"Textures/UI/Pause", kIcon, kIcon, drawPause},
    Picture{"Textures/UI/Fire", kIcon, kIcon, drawFire},
    Picture{"Textures/UI/Aim", kIcon, kIcon, drawAim},
    Picture{"Textures/UI/Lock", kIcon, kIcon, drawLock},
    Picture{"Textures/UI/Check", kIcon, kIcon, drawCheck},
    Picture{"Textures/UI/SoundOn", kIcon, kIcon, drawSoundOn},
    Picture{"Textures/UI/SoundOff", kIcon, kIcon, drawSoundOff},
    Picture{"Textures/UI/MusicOn", kIcon, kIcon, drawMusicOn},
    Picture{"Textures/UI/MusicOff", kIcon, kIcon, drawMusicOff},
    Picture{"Textures/UI/Play", kIcon, kIcon, drawPlay},
    Picture{"Textures/UI/Rifle01", kIcon, kIcon, drawRifle01},
    Picture{"Textures/UI/Rifle02", kIcon, kIcon, drawRifle02},
    Picture{"Textures/UI/Rifle03", kIcon, kIcon, drawRifle03},
    Picture{"Textures/UI/Rifle04", kIcon, kIcon, drawRifle04},
    Picture{"Textures/UI/Scope01", kIcon, kIcon, drawScope01},
    Picture{"Textures/UI/Scope02", kIcon, kIcon, drawScope02},
    Picture{"Textures/UI/Scope03", kIcon, kIcon, drawScope03},
    Picture{"Textures/UI/Scope04", kIcon, kIcon, drawScope04},
    Picture{"Textures/UI/Bullet01", kIcon, kIcon, drawBullet01},
    Picture{"Textures/UI/Bullet02", kIcon, kIcon, drawBullet02},
    Picture{"Textures/UI/Bullet03", kIcon, kIcon, drawBullet03},
    Picture{"Textures/UI/PropPower", kIcon, kIcon, drawPropPower},
    Picture{"Textures/UI/PropZoom", kIcon, kIcon, drawPropZoom},
    Picture{"Textures/UI/PropWind", kIcon, kIcon, drawPropWind},
    Picture{"Textures/UI/ValueUp", kIcon, kIcon, drawValueUp},
    Picture{"Textures/UI/BoostClearWind", kIcon, kIcon, drawBoostClearWind},
    Picture{"Textures/UI/BoostMaxZoom", kIcon, kIcon, drawBoostMaxZoom},
    Picture{"Textures/UI/BoostScoreBonus", kIcon, kIcon, drawBoostScoreBonus},
    Picture{"Textures/UI/OfferClearWind", kIcon, kIcon, drawOfferClearWind},
    Picture{"Textures/UI/OfferMaxZoom", kIcon, kIcon, drawOfferMaxZoom},
    Picture{"Textures/UI/OfferScoreBonus", kIcon, kIcon, drawOfferScoreBonus},
    Picture{"Textures/UI/StageBronze1", kIcon, kIcon, drawStageBronze1},
    Picture{"Textures/UI/StageBronze2", kIcon, kIcon, drawStageBronze2},
    Picture{"Textures/UI/StageSilver1", kIcon, kIcon, drawStageSilver1},
    Picture{"Textures/UI/StageSilver2", kIcon, kIcon, drawStageSilver2},
    Picture{"Textures/UI/StageGold", kIcon, kIcon, drawStageGold},
    Picture{"Textures/UI/StageBronze3", kIcon, kIcon, drawStageBronze3},
    Picture{"Textures/UI/StageSilver3", kIcon, kIcon, drawStageSilver3},
    Picture{"Textures/UI/StageGold1", kIcon, kIcon, drawStageGold1},
    Picture{"Textures/UI/StageGold2", kIcon, kIcon, drawStageGold2},
    Picture{"Textures/UI/StageGold3", kIcon, kIcon, drawStageGold3},
    Picture{"Textures/UI/StageMaster1", kIcon, kIcon, drawStageMaster1},
    Picture{"Textures/UI/StageMaster2", kIcon, kIcon, drawStageMaster2},
    Picture{"Textures/UI/StageMaster3", kIcon, kIcon, drawStageMaster3},
    Picture{"Textures/UI/Trophy", kIcon, kIcon, drawTrophy},
    Picture{"Textures/UI/PlayerMe", kIcon, kIcon, drawPlayerMe},
    Picture{"Textures/UI/PlayerOpponent", kIcon, kIcon, drawPlayerOpponent},
    Picture{"Textures/UI/AnimalDeer", kIcon, kIcon, drawAnimalDeer},
    Picture{"Textures/UI/AnimalBoar", kIcon, kIcon, drawAnimalBoar},
    Picture{"Textures/UI/AnimalWolf", kIcon, kIcon, drawAnimalWolf},
    Picture{"Textures/UI/AnimalBird", kIcon, kIcon, drawAnimalBird},
    Picture{"Textures/UI/WindArrow", 32, 128, drawWindArrow},
    Picture{"Textures/UI/Stars1", 384, 128, drawStars1},
    Picture{"Textures/UI/Stars2", 384, 128, drawStars2},
    Picture{"Textures/UI/Stars3", 384, 128, drawStars3},
    Picture{"Textures/UI/GroupRange", 512, 256, drawGroupRange},
    Picture{"Textures/UI/GroupRidge", 512, 256, drawGroupRidge},
    Picture{"Textures/UI/GroupForest", 512, 256, drawGroupForest},
    Picture{"Textures/UI/GroupUpland", 512, 256, drawGroupUpland},
    Picture{"Textures/Targets/TargetFace", 1024, 1024, drawTargetFace},
};

}  // namespace artgen
