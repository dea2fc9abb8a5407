#include "self_check.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <string>
#include <variant>

#include "app/banner/tallora_banner.h"
#include "common/fieldrules.h"
#include "common/qt/library_path.h"
#include "common/qt/private_library.h"
#include "common/qt/resource_root.h"
#include "form_main.h"
#include "help_dialog.h"
#include "tab_table.h"

namespace tallora {
namespace {

// Each line names what was checked in Chinese and then in English, as --help
// does: "音频库 / audio: 正常 / ok (libtallora_audio.so)".
class Report {
  public:
    explicit Report(std::FILE* out) : out_(out) {}
    void line(const QString& what, bool ok, const QString& detail = {}) {
        allOk_ = allOk_ && ok;
        QString text = what + (ok ? QStringLiteral(": 正常 / ok") : QStringLiteral(": 缺失 / missing"));
        if (!detail.isEmpty()) text += QStringLiteral(" (") + detail + QStringLiteral(")");
        note(text);
    }
    void note(const QString& text) { std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), out_); }
    bool allOk() const { return allOk_; }

  private:
    std::FILE* out_;
    bool allOk_ = true;
};

// The files of Res/ the program reads: every sound a key or word can play,
// the two tab images, the F1 help of every tab with the keys they share, and
// the dated figure files.
QStringList ResourceFiles() {
    QStringList files;
    for (unsigned char c : std::string("0123456789")) files << QString::fromStdString(KeySoundFile(c));
    files << QString::fromStdString(KeySoundFile(kPoint)) << QString::fromStdString(KeySoundFile(kBackspace))
          << QString::fromStdString(ActionSoundFile("归零"))
          << QString::fromStdString(ActionSoundFile("清除")) << QStringLiteral("Res/Image/Tab_Down.jpg")
          << QStringLiteral("Res/Image/Tab_Normal.jpg") << QStringLiteral("Res/Figures/stock-2026.json")
          << QStringLiteral("Res/Figures/bank-2026.json") << QStringLiteral("Res/Figures/car-2026.json")
          << QStringLiteral("Res/Figures/house-2026.json");
    for (const TabRow& row : TabTable())
        files << QStringLiteral("Res/Help/") + help::PageKey(QLatin1String(row.container)) +
                     QStringLiteral(".html");
    files << QStringLiteral("Res/Help/window-keys.html");
    return files;
}

// Loads a library of the program and looks up one export, without calling it.
bool HasExport(const QString& baseName, const char* symbol, QString& why) {
    PrivateLibrary library(baseName);
    if (library.load() && library.resolve<QFunctionPointer>(symbol) != nullptr) return true;
    why = library.why();
    return false;
}

// Starts a helper program of the program without arguments: it must run and
// refuse them with its usage status (2). Nothing is fetched.
bool HelperRuns(const QString& path, QString& why) {
    if (!QFileInfo(path).isExecutable()) {
        why = QStringLiteral("不是可执行文件 / not an executable file");
        return false;
    }
    QProcess helper;
    helper.setStandardOutputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(QProcess::nullDevice());
    helper.start(path, {}, QIODevice::ReadOnly);
    if (!helper.waitForFinished(30000)) {
        helper.kill();
        helper.waitForFinished();
    } else if (helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 2) {
        return true;
    }
    why = QStringLiteral("无法运行 / does not run");
    return false;
}

// The panel host leaves a note in the container exactly when the library
// could not be loaded or lacks Init or UnInit; without it, Init was called.
// (A panel behind others draws itself only when its page is first raised,
// so an empty container is no sign of failure here.)
bool PanelLoaded(const QWidget* container) {
    return container->findChild<QLabel*>(QStringLiteral("Label_PanelMissing"), Qt::FindDirectChildrenOnly) ==
           nullptr;
}

}  // namespace

int RunSelfCheck(std::FILE* out, bool offscreen) {
    Report report(out);
    report.note(QStringLiteral("Tallora 自检 / self-check"));
    report.note(QStringLiteral("显示 / display: ") +
                (offscreen ? QStringLiteral("无显示器，在屏幕外进行 / none, run off screen")
                           : QGuiApplication::platformName()));
    report.note(QStringLiteral("程序库文件夹 / libraries: ") + ThisProgram().libraries);
    report.note(QStringLiteral("资源文件夹 / resources: ") + ResourceRoot() + QStringLiteral("/Res"));

    int found = 0;
    const QStringList files = ResourceFiles();
    QStringList missing;
    for (const QString& f : files) {
        if (QFileInfo(ResourceRoot() + QLatin1Char('/') + f).isFile())
            ++found;
        else
            missing << f;
    }
    report.line(
        QStringLiteral("声音和图片 / sounds and images"), missing.isEmpty(),
        QStringLiteral("%1/%2 个文件 / files%3")
            .arg(found)
            .arg(files.size())
            .arg(missing.isEmpty() ? QString() : QStringLiteral("; ") + missing.join(QStringLiteral(", "))));

    {
        // The window is built but never shown; the panels get their containers as at start.
        Form_Main w;
        w.InitPanels();
        for (int i = 0; const TabRow* row = TabAt(i); ++i) {
            const auto* panel = std::get_if<PanelTab>(&row->content);
            if (panel == nullptr) continue;
            QWidget* container = w.PageContainer(i);
            report.line(QStringLiteral("面板 / panel ") + container->accessibleName(), PanelLoaded(container),
                        LibraryFileName(QLatin1String(panel->library)));
        }
    }  // the panels are released here, as at shut-down

    QString why;
    report.line(QStringLiteral("音频库 / audio"),
                HasExport(QStringLiteral("tallora_audio"), "tallora_audio_player", why),
                why.isEmpty() ? LibraryFileName(QStringLiteral("tallora_audio")) : why);
    why.clear();
    report.line(QStringLiteral("广告栏库 / banner"),
                HasExport(QStringLiteral("tallora_banner"), kTalloraBannerOpen, why),
                why.isEmpty() ? LibraryFileName(QStringLiteral("tallora_banner")) : why);
    why.clear();
    report.line(QStringLiteral("更新库 / updater"), HasExport(QStringLiteral("Renewer"), "BeginUpdate", why),
                why.isEmpty() ? LibraryFileName(QStringLiteral("Renewer")) : why);
    why.clear();
    const QString fetch = HelperPathIn(QString(), QStringLiteral("tallora-fetch"));
    report.line(QStringLiteral("下载助手 / fetch"), HelperRuns(fetch, why),
                why.isEmpty() ? QFileInfo(fetch).fileName() : why);
    report.note(report.allOk()
                    ? QStringLiteral("结果 / result: 全部齐全 / everything is there")
                    : QStringLiteral("结果 / result: 有缺失，见上 / something is missing, see above"));
    return report.allOk() ? 0 : 1;
}

}  // namespace tallora
