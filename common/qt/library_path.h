// Where the program's own libraries are: beside the executable, named the
// platform's way. Loading by this full path keeps the loader off the
// system's search path.
#pragma once

#include <QString>

namespace tallora {

// The platform's file name of a library ("Numpane" -> "libNumpane.so", "Numpane.dll").
QString LibraryFileName(const QString& baseName);
// The full path of that file in folder (the program's folder when folder is empty).
QString LibraryPathIn(const QString& folder, const QString& baseName);

}  // namespace tallora
