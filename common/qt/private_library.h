// One of the program's own libraries (a panel, the updater, the audio output,
// the ad banner), loaded the one way they all are: by full path from the
// program's library folder (library_path.h), and only after the whole-file
// check (elf_check.h), so a library that is missing, damaged or cut short by
// an interrupted copy is refused like a missing one instead of taking the
// program down. The system's search path is never used.
//
// A failed load or a missing export is told the same way to every user:
// failure() says which step failed and why() says it in words (the
// self-check prints them); the caller decides what the program shows.
#pragma once

#include <QLibrary>
#include <QString>

namespace tallora {

class PrivateLibrary {
  public:
    enum class Failure {
        None,       // loaded, and every export asked for so far is there
        NotWhole,   // missing, a folder, or not a whole shared library for this machine
        NotLoaded,  // the system loader refused it
        NoExport,   // loaded, but an export asked for is missing
    };

    // baseName is the library's name without platform prefix or suffix ("Numpane").
    explicit PrivateLibrary(QString baseName);
    PrivateLibrary(const PrivateLibrary&) = delete;
    PrivateLibrary& operator=(const PrivateLibrary&) = delete;

    // Folder to load from; empty (the default) means the program's library folder.
    void setFolder(const QString& folder) { folder_ = folder; }

    // Checks the file and maps it; true when it is loaded. The library stays
    // mapped for the rest of the run: what it made may still be in use.
    bool load();

    // The export `symbol` as a function of type Fn, or nullptr (then failure()
    // is NoExport). Only after a successful load.
    template <class Fn>
    Fn resolve(const char* symbol) {
        return reinterpret_cast<Fn>(resolveSymbol(symbol));
    }

    Failure failure() const { return failure_; }
    // The failure in words (Chinese, then English, where the program has both);
    // empty when there is none.
    const QString& why() const { return why_; }

    // The platform's file name ("libNumpane.so") and the full path loaded from.
    QString fileName() const;
    QString path() const;

  private:
    QFunctionPointer resolveSymbol(const char* symbol);

    QString baseName_;
    QString folder_;
    QLibrary library_;
    Failure failure_ = Failure::None;
    QString why_;
};

}  // namespace tallora
