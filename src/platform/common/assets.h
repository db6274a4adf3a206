// Where the platform layer reads the asset folders (BitMap/, Se/, Mid/)
// from. Normally the working directory, like every other file; the headless
// backend can send those reads to another folder (the installed replay
// runner playing in a folder of its own). Only files under src/platform/
// include this.
#pragma once

#include <string>

namespace plat::common {

// Reads of files inside BitMap/, Se/ and Mid/ go to those folders under dir
// from now on; an empty dir brings them back to the working directory.
void SetAssetFolder(const std::string& dir);

// The path to open for path: path itself, or, while an asset folder is set
// and path lies inside one of the three folders (a relative path starting
// with "BitMap/", "Se/" or "Mid/"), the same file under the asset folder.
std::string AssetPath(const char* path);

// share/zorumina of the installation the running program belongs to (the
// folder beside the one that holds the program, as prefix/bin and
// prefix/share), when it holds BitMap/, Se/ and Mid/; empty otherwise, as
// for a program in the build tree.
std::string InstalledAssetFolder();

// Whether a relative path lies inside one of the three asset folders.
bool IsAssetPath(const char* path);

// Mended: a missing asset folder or file was named nowhere but in the error
// log (the terminal said only "SDL_LoadBMP: Parameter 'src' is invalid").
// An asset that cannot be used is told on standard error with the path
// looked for, once a run for each file; a missing folder once for the
// folder, not for each of its files.
void ReportAssetProblem(const char* path, const std::string& reason);
// An open of the asset path failed with that errno: says which, as above.
void ReportUnopenedAsset(const char* path, int error);
// Forgets what was told (a fresh process has told nothing).
void ClearAssetReports();

// The whole content of an asset file (a regular file, links followed), at
// most maxBytes long; false (and told, as above) when it cannot be had.
bool ReadAssetFile(const char* path, size_t maxBytes, std::string* content);

}  // namespace plat::common
