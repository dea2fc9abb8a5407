// Where the program's own parts are: its libraries (panels, audio, updater),
// its helper programs (kept with the libraries) and the folder that holds
// Res/. All are worked out from the executable's own folder only, never from
// the working folder or the environment, so no caller can point the program
// at other code or sounds.
//
// Two layouts are known:
// - the build tree: libraries and Res/ beside the executable;
// - the installed tree: <prefix>/bin/tallora, the libraries in
//   <prefix>/lib/tallora and Res/ in <prefix>/share/tallora.
// A Res/ folder beside the executable marks the build tree.
#pragma once

#include <QString>

namespace tallora {

// The installed tree, relative to the executable's folder (the build's
// install rules use the same paths).
inline constexpr const char* kInstalledLibraryDir = "../lib/tallora";
inline constexpr const char* kInstalledDataDir = "../share/tallora";

struct ProgramFolders {
    QString libraries;     // the program's own libraries
    QString resourceRoot;  // the folder that holds Res/
};

// The folders of a program whose executable lies in exeDir.
ProgramFolders FoldersFor(const QString& exeDir);
// The folders of this program (from QCoreApplication::applicationDirPath).
const ProgramFolders& ThisProgram();

// The platform's file name of a library ("Numpane" -> "libNumpane.so", "Numpane.dll").
QString LibraryFileName(const QString& baseName);
// The full path of that file in folder (the program's library folder when folder is empty).
QString LibraryPathIn(const QString& folder, const QString& baseName);

// The full path of one of the program's helper programs ("tallora-fetch" ->
// ".../tallora-fetch", "...\\tallora-fetch.exe") in folder (the program's
// library folder when folder is empty).
QString HelperPathIn(const QString& folder, const QString& baseName);

}  // namespace tallora
