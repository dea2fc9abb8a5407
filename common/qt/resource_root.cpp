#include "resource_root.h"

#include "library_path.h"

namespace tallora {
namespace {

QString g_root;

}  // namespace

QString ResourceRoot() {
    if (!g_root.isEmpty()) return g_root;
    return ThisProgram().resourceRoot;
}

void SetResourceRoot(const QString& folder) { g_root = folder; }

}  // namespace tallora
