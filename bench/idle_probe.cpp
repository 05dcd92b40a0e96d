// Preloaded (LD_PRELOAD) into a Qt program to report the moment it is first
// shown and idle: the first time its event loop is about to wait while a
// top-level window is exposed. Writes "idle <CLOCK_MONOTONIC ns>" to standard
// output and, with TILVARN_BENCH_EXIT_WHEN_IDLE=1, ends the process right there.
// The same probe goes into Tilvarn and into the floor program, so neither
// needs a line of its own for the measurement.
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace
{

bool AnyWindowExposed()
{
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWindow *w) { return w->isExposed(); });
}

void Report()
{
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
