// The platform's file calls that the data files and the error log make,
// kept in memory: the data-file fuzzer runs thousands of saves a second
// without a disk, a flush or a folder of its own.
#pragma once

#include <map>
#include <string>

namespace memory_files {

// Every file there is, by name, with its content.
std::map<std::string, std::string>& Files();

}  // namespace memory_files
