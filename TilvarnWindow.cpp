// The window program, which the command users type starts once it has read
// the command line; Qt takes its own options out of the arguments here.
#include "Artwork.h"
#include "Sprite8unit.h"

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{

// The value of a Qt option given on the command line, or the environment's.
// Qt reads the last one given.
std::string Setting(int argc, char **argv, std::string_view option, const char *variable)
{
    const char *given = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        arg.remove_prefix(arg.starts_with("--") ? 1 : 0);
        if (arg == option)
            given = argv[++i];
    }
    if (given)
        return given;
    const char *value = std::getenv(variable);
    return value ? value : "";
}

// Names the displays that Qt tries to open, for the one-line error.
std::string DisplayDescription(int argc, char **argv)
{
    std::string platforms = Setting(argc, argv, "-platform", "QT_QPA_PLATFORM");
    if (platforms.empty()) {
        // Qt's own choice: Wayland first in a Wayland session, X otherwise.
        const char *session = std::getenv("XDG_SESSION_TYPE");
        platforms = session && std::string_view(session) == "wayland" ? "wayland;xcb" : "xcb";
    }
    std::string description;
    for (std::string_view rest = platforms; !rest.empty();) {
        const std::string_view item = rest.substr(0, rest.find(';'));
        rest.remove_prefix(std::min(rest.size(), item.size() + 1));
        const std::string_view platform = item.substr(0, item.find(':'));
        if (platform.empty())
            continue;
        std::string one;
        if (platform == "xcb") {
            const std::string display = Setting(argc, argv, "-display", "DISPLAY");
            one = display.empty() ? "DISPLAY is not set" : "X display \"" + display + '"';
        } else if (platform.starts_with("wayland")) {
            const char *display = std::getenv("WAYLAND_DISPLAY");
            one = std::string("Wayland display \"") +
                  (display && *display ? display : "wayland-0") + '"';
        } else {
            one = "platform \"" + std::string(platform) + "\" did not start";
        }
        description += (description.empty() ? "" : ", ") + one;
    }
    return description;
}

// While the application object starts, Qt reports a display it cannot open
// with warnings and then aborts with advice to reinstall. Hold the messages
// until it has started; a fatal one means there is no display to work on.
// Whoever turned on Qt's own diagnostics gets them all, then the one line.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
QtMessageHandler g_defaultHandler = nullptr;
std::vector<HeldMessage> g_held;
std::string g_display;

void ReleaseMessages()
{
    qInstallMessageHandler(g_defaultHandler);
    for (const HeldMessage &m : g_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        qt_message_output(m.type, context, m.text);
    }
    g_held.clear();
}

void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS") ||
            qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
            // Written here: Qt would print messages from within a message
            // handler without their categories.
            g_held.push_back({type, context.category ? context.category : "", text});
            for (const HeldMessage &m : g_held) {
                const QMessageLogContext held(nullptr, 0, nullptr, m.category.c_str());
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(m.type, held, m.text)));
            }
        }
        std::fprintf(stderr, "tilvarn: no display could be opened: %s\n", g_display.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    g_held.push_back({type, context.category ? context.category : "", text});
}

// SIGTERM, as a session sends when it ends, quits as File > Exit does. The
// handler may only write to a pipe; the event loop reads it.
int g_termPipe[2] = {-1, -1};

void OnTerm(int)
{
    const char byte = 0;
    [[maybe_unused]] const auto written = ::write(g_termPipe[1], &byte, 1);
}

void QuitOnTerm(QApplication &app)
{
    if (::pipe2(g_termPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = OnTerm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    // Named now: QApplication takes its own options out of argv as it starts.
    g_display = DisplayDescription(argc, argv);
    g_defaultHandler = qInstallMessageHandler(HoldMessage);
    QApplication app(argc, argv);
    ReleaseMessages();
    QuitOnTerm(app);

    QApplication::setDesktopFileName(QStringLiteral(TILVARN_APP_ID));
    // The X11 window class, whatever name the binary was started under.
    QApplication::setApplicationName(QStringLiteral(TILVARN_WM_CLASS));
    QApplication::setApplicationVersion(QStringLiteral(TILVARN_VERSION));
    // Every window of ours takes it from here.
    QApplication::setWindowIcon(ArtworkIcon());

    TSPRT8 SPRT8;
    SPRT8.show();
    // What is left once Qt took its own options: the bank to open.
    if (const QStringList operands = QApplication::arguments(); operands.size() > 1)
        SPRT8.openBank(operands.at(1));
    return app.exec();
}
