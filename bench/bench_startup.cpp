// Start-up as the player waits for it: from starting the real program on an X
// display to the first paint of its main window, against a minimal Qt Widgets
// window (bench/min_window.cpp) started the same way in the same run, the two
// taking turns. The paint is seen by the X server itself (a Damage object on
// the root window: the first drawing of a window-sized area), so both programs
// are timed alike and neither is changed to be timed. Also counted: the shared
// libraries each has mapped at that moment (/proc/PID/maps).
//
// Needs an X display without a window manager (a manager's frames would be
// counted as paints), and a session bus as every desktop has one (without
// it, Qt's menu bar waits for an attempt to start one):
//   Xvfb :250 -screen 0 1280x1024x24 &
//   DISPLAY=:250 dbus-run-session build/bench/bench_startup [--program=PATH] [--runs=N]
// --program names another build of the program (an older one to compare).
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <poll.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {
using Clock = std::chrono::steady_clock;

std::string Program = TIRAVO_PROGRAM;
const std::string MinWindow = TIRAVO_MIN_WINDOW;
int Runs = 15;
std::string ConfigHome; // the children's settings: a fresh folder, no player's own

struct TStart {
    double MapMs = 0; // the main window mapped
    double PaintMs = 0; // its first window-sized paint
    int Libraries = 0;
};

// The shared objects a process has mapped.
int MappedLibraries(pid_t Pid)
{
    std::ifstream maps("/proc/" + std::to_string(Pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        const size_t base = path.rfind('/');
        if (path.find(".so", base) != std::string::npos)
            files.insert(path);
    }
    return int(files.size());
}

class TDisplay {
public:
    TDisplay()
    {
        FConn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(FConn))
            return;
        FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConn)).data->root;
        const xcb_query_extension_reply_t *ext = xcb_get_extension_data(FConn, &xcb_damage_id);
        if (!ext || !ext->present)
            return;
        FDamageEvent = ext->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(FConn, xcb_damage_query_version(FConn, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(FConn, FRoot, XCB_CW_EVENT_MASK, &mask);
        FDamage = xcb_generate_id(FConn);
        xcb_damage_create(FConn, FDamage, FRoot, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(FConn);
        FOk = true;
    }
    ~TDisplay()
    {
        if (FConn)
            xcb_disconnect(FConn);
    }
    bool Ok() const { return FOk; }

    // Starts Path and waits for its first window-sized paint (at most 20 s).
    bool Start(const std::string &Path, TStart &Out, std::string &Error)
    {
        Drain();
        std::vector<std::string> env;
        for (char **e = environ; *e; ++e)
            if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0
                && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
                env.emplace_back(*e);
        env.push_back("XDG_CONFIG_HOME=" + ConfigHome);
        env.emplace_back("QT_QPA_PLATFORM=xcb");
        std::vector<char *> envp;
        for (std::string &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = Path;
        char *argv[] = { path.data(), nullptr };

        const Clock::time_point t0 = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            Error = "cannot start " + Path;
            return false;
        }
        auto ms = [t0] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
        bool mapped = false, painted = false;
        pollfd fd { xcb_get_file_descriptor(FConn), POLLIN, 0 };
        while (!painted && ms() < 20000) {
            xcb_generic_event_t *ev = xcb_poll_for_event(FConn);
            if (!ev) {
                poll(&fd, 1, 100);
                continue;
            }
            const uint8_t type = ev->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && !mapped) {
                Out.MapMs = ms();
                mapped = true;
            } else if (type == FDamageEvent) {
                const auto *d = reinterpret_cast<xcb_damage_notify_event_t *>(ev);
                if (d->area.width >= 300 && d->area.height >= 300) {
                    Out.PaintMs = ms();
                    Out.Libraries = MappedLibraries(pid);
                    painted = true;
                }
            }
            free(ev);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        // A player starts the program again after it ended, which takes its
        // folder's lock away; killed, it leaves the lock, and the next start
        // would time a start after a crash (taking over a stale lock, with
        // syncs of its own). So the killed copy's lock goes as at its end.
        if (Path == Program)
            unlink((Path.substr(0, Path.rfind('/') + 1) + "Tiravo.lock").c_str());
        if (!painted)
            Error = Path + " painted no window within 20 s";
        return painted;
    }

private:
    void Drain()
    {
        xcb_flush(FConn);
        usleep(50000);
        while (xcb_generic_event_t *ev = xcb_poll_for_event(FConn))
            free(ev);
    }

    xcb_connection_t *FConn = nullptr;
    xcb_window_t FRoot = 0;
    xcb_damage_damage_t FDamage = 0;
    uint8_t FDamageEvent = 0;
    bool FOk = false;
};

double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    return V.empty() ? 0 : V[V.size() / 2];
}

// The two programs in turns; the time is the program's, the counters tell
// the reference's and the ratio of the medians.
void BM_StartupToFirstPaint(benchmark::State &State)
{
    TDisplay display;
    if (!display.Ok()) {
        State.SkipWithError("no X display with the Damage extension (set DISPLAY)");
        return;
    }
    std::string error;
    TStart warm;
    if (!display.Start(MinWindow, warm, error) || !display.Start(Program, warm, error)) {
        State.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> minPaint, progPaint, minMap, progMap;
    int minLibs = 0, progLibs = 0;
    for (auto _ : State) {
        TStart m, p;
        if (!display.Start(MinWindow, m, error) || !display.Start(Program, p, error)) {
            State.SkipWithError(error.c_str());
            return;
        }
        State.SetIterationTime(p.PaintMs / 1000.0);
        minPaint.push_back(m.PaintMs);
        progPaint.push_back(p.PaintMs);
        minMap.push_back(m.MapMs);
        progMap.push_back(p.MapMs);
        minLibs = m.Libraries;
        progLibs = p.Libraries;
    }
    const double mp = Median(minPaint), pp = Median(progPaint);
    State.counters["program_ms"] = pp;
    State.counters["minimal_ms"] = mp;
    State.counters["x_minimal"] = mp > 0 ? pp / mp : 0;
    State.counters["program_map_ms"] = Median(progMap);
    State.counters["minimal_map_ms"] = Median(minMap);
    State.counters["program_libs"] = progLibs;
    State.counters["minimal_libs"] = minLibs;
    State.counters["session_bus"] = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? 1 : 0;
}
} // namespace

int main(int argc, char **argv)
{
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--program=", 0) == 0)
            Program = a.substr(10);
        else if (a.rfind("--runs=", 0) == 0)
            Runs = std::max(1, std::atoi(a.c_str() + 7));
        else
            rest.push_back(argv[i]);
    }
    char tmpl[] = "/tmp/bench-startup-XXXXXX";
    if (!mkdtemp(tmpl))
        return 1;
    ConfigHome = tmpl;
    benchmark::RegisterBenchmark("StartupToFirstPaint", BM_StartupToFirstPaint)
        ->Iterations(Runs)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string rm = "rm -rf '" + ConfigHome + "'";
    return std::system(rm.c_str()) == 0 ? 0 : 1;
}
