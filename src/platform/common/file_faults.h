// Faults of the disk that the headless backend can make the file layer
// meet, so that tests see a save fail the way a real disk makes it fail,
// and the steps of a save that tests can stop the process at.
// Only files under src/platform/ include this.
#pragma once

namespace plat::common {

enum class FileFault {
    None,
    WriteHalfway,  // a write stops half-way with an input/output error
    DiskFull,      // no byte of a write fits on the disk
};

// Asked before every write of a save; nullptr (the start value) for none.
// The SDL backend never sets one.
using FileFaultSource = FileFault (*)();
void SetFileFaultSource(FileFaultSource source);

// The moments of a save at which a crash or a power cut leaves the disk in
// a state of its own: before the new content is flushed, before it takes
// the file's name, before the folder is flushed.
enum class SaveStep {
    SyncFile,    // path: the file being flushed (the temporary, or the file rewritten in place)
    Rename,      // path: the file about to be replaced
    SyncFolder,  // path: the folder
};
// Called at each step, before it is taken; nullptr (the start value) for
// none. The SDL backend never sets one.
using SaveStepObserver = void (*)(SaveStep step, const char* path);
void SetSaveStepObserver(SaveStepObserver observer);

}  // namespace plat::common
