// The folder that holds Res/ (the sounds, the tab pictures, the help and the
// dated figures): library_path.h says where it is. Tests may point it elsewhere.
#pragma once

#include <QString>

namespace tallora {

QString ResourceRoot();
void SetResourceRoot(const QString& folder);

}  // namespace tallora
