// The quit message: one flag and its exit code, the same in both backends.
#include "platform/common/common_internal.h"

namespace plat {

namespace {
bool Posted = false;
int ExitCode = 0;
}  // namespace

void PostQuitMessage(int exitCode) {
    if (Posted) return;
    Posted = true;
    ExitCode = exitCode;
}

bool QuitMessagePosted(int* exitCode) {
    if (exitCode != nullptr) *exitCode = ExitCode;
    return Posted;
}

namespace common {
void ClearQuitMessage() {
    Posted = false;
    ExitCode = 0;
}
}  // namespace common

}  // namespace plat
