/*
 * Fills the caller's sequence, record and play state in one straight run, then loads the surfaces.
 */
#include "app/startup.h"

#include "core/window.h"
#include "core/datafiles.h"
#include "gfx/surfaces.h"
#include "input/input.h"

void LoadGameData(SceneSequence* sequence, GameRecord* record, PlayState* play) {
    ResetInput();
    SetInitialSceneSequence(sequence);

    ReadShotFile(record);
    ReadRankingFile(record);
    ReadGoldFile(record);

    // Any FullScreen value other than 1 is stored as a windowed start.
    record->StartedWindowed = FullScreen == 1 ? 0 : 1;

    play->ScoreScale = 1.0f;
    play->KillsScale = 1.0f;
    play->MilestoneScale = 1.0f;
    play->GamePaused = 0;

    LoadMenuSurfaces();
    LoadCommonSurfaces();
}
