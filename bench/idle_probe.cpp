// Preloaded (LD_PRELOAD) into a Qt program to report the moment it is first
// shown and idle: the first time its event loop is about to wait while a
// top-level window is exposed. Writes "idle <CLOCK_MONOTONIC ns>" to standard
// output and, with TILVARN_BENCH_EXIT_WHEN_IDLE=1, ends the process right there.
// Under valgrind's massif, TILVARN_BENCH_HEAP_SNAPSHOT=FILE first writes a
// detailed snapshot of the heap at that moment to FILE.
// The same probe goes into Tilvarn and into the floor program, so neither
// needs a line of its own for the measurement.
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define TILVARN_HAVE_VALGRIND 1
#endif

namespace
{

bool AnyWindowExposed()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWindow *w) { return w->isExposed(); });
}

void SnapshotHeap()
{
#ifdef TILVARN_HAVE_VALGRIND
    const QByteArray file = qgetenv("TILVARN_BENCH_HEAP_SNAPSHOT");
    if (!file.isEmpty() && RUNNING_ON_VALGRIND)
        VALGRIND_MONITOR_COMMAND(("detailed_snapshot " + file).constData());
#endif
}

void Report()
{
    SnapshotHeap();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "idle %lld\n",
                                static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
    if (write(STDOUT_FILENO, line, static_cast<std::size_t>(n)) != n)
        _exit(3);
    if (qgetenv("TILVARN_BENCH_EXIT_WHEN_IDLE") == "1")
        _exit(0); // skip the tear-down: it is not part of starting up
}

void Install()
{
    auto *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        std::fputs("idle probe: no GUI event loop to watch\n", stderr);
        return;
    }
    auto *connection = new QMetaObject::Connection;
    *connection =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [connection] {
            if (!AnyWindowExposed())
                return;
            QObject::disconnect(*connection);
            delete connection;
            Report();
        });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
