// mapwait PROGRAM [ARGS...]: starts PROGRAM and prints the milliseconds from
// the start to the mapping of its first top-level window on the X display,
// the CPU time the process had used at that moment (all its threads, user and
// system), and its resident memory (KiB) one second later; then ends it.
// Output: "<ms> <cpu_ms> <rss_kib>".
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

static double NowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static long RssKib(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// CPU time of every thread of the process so far, in ms. schedstat counts in
// nanoseconds; the tick-based utime/stime of /proc/PID/stat are too coarse
// for a start-up of a hundred milliseconds.
static double CpuMs(pid_t pid) {
    double ns = 0;
    std::error_code ec;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream f(task.path() / "schedstat");
        double run = 0;
        if (f >> run) ns += run;
    }
    return ns / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mapwait PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "mapwait: no X display\n");
        return 2;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    const double t0 = NowMs();
    pid_t pid = fork();
    if (pid == 0) {
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 2);  // keep the table readable
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double mapped = -1;
    double cpu = -1;
    while (mapped < 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == MapNotify && !ev.xmap.override_redirect) {
            mapped = NowMs() - t0;
            cpu = CpuMs(pid);
        }
    }
    usleep(1000 * 1000);
    const long rss = RssKib(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::printf("%.1f %.1f %ld\n", mapped, cpu, rss);
    XCloseDisplay(dpy);
    return 0;
}
