// The one way the file layer opens a path, shared by the files, the saves
// and the single-instance lock. Only files under src/platform/ include this.
#pragma once

namespace plat::common {

enum class FollowLinks { No, Yes };

// open(2) of path with the flags (O_RDONLY, O_WRONLY | O_CREAT, ...), kept
// only when it is a regular file: anything else of that name (a folder, a
// FIFO, a device, a socket, and with FollowLinks::No a symbolic link) is
// not opened at all, so the call never waits and never creates through a
// link. The descriptor is close-on-exec and blocking again. -1 with errno
// set on failure.
int OpenRegular(const char* path, int flags, FollowLinks follow, unsigned mode = 0);

}  // namespace plat::common
