// Faults of the disk that the headless backend can make the file layer
// meet, so that tests see a save fail the way a real disk makes it fail.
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

}  // namespace plat::common
