// The headless dialog: nobody looks at it, so it is answered at once. It
// opens, paints, takes the screen mode the caller asked for as if the user
// had clicked that radio button, and is then confirmed with OK (or
// cancelled, or closed, when those failure points are set). Besides the
// common points, "launcher-close" closes the dialog window instead of
// pressing a button.
#include "platform/headless/headless_internal.h"
#include "platform/common/demo_internal.h"
#include "platform/launcher.h"

namespace plat {

namespace {

int ScreenMode = -1;

void ResetLauncher() { ScreenMode = -1; }

const bool kResetRegistered = (headless::AddResetHook(ResetLauncher), true);

}  // namespace

namespace headless {

void SetLauncherScreenMode(int mode) { ScreenMode = mode < 0 ? -1 : (mode == 0 ? 0 : 1); }

}  // namespace headless

intptr_t RunDialog(const DialogTemplate& dialogTemplate, DialogProc proc) {
    if (headless::ShouldFail(headless::FailurePoint::NoDisplay)) {
        common::ReportNoDisplay(nullptr);
        return -1;
    }
    return common::RunAnsweredDialog(dialogTemplate, proc, common::CurrentDialogAnswer(), ScreenMode,
                                     headless::ShouldFail(headless::FailurePoint::LauncherClose),
                                     headless::ShouldFail(headless::FailurePoint::LauncherCancel));
}

}  // namespace plat
