// Opening and scrolling banks on the real window, offscreen: an 8 KB bank and
// a 1 MB one (65,536 tiles), beside a floor measured in the same run: the
// file's bytes read and a plain list view of as many empty items shown. It
// prints each figure and fails when an open takes longer than its limit, a
// scroll step longer than a frame, or memory more than a few times the file.
#include "Sprite8unit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

namespace
{

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

QString WriteBank(const QTemporaryDir &dir, const QString &name, int bytes)
{
    QByteArray data(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        data[i] = static_cast<char>(i * 13 + i / 16);
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return file.fileName();
}

// Until everything queued, painting too, is done.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

double Seconds(const QElapsedTimer &t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// The floor: the bytes read and as many items shown in a list view.
double FloorOpen(const QString &path, int items)
{
    QElapsedTimer t;
    t.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    QStringListModel model(QStringList(items, QString()));
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&model);
    view.show();
    Settle();
    return Seconds(t);
}

// Seconds per page scrolled down the bank view, each step painted.
double ScrollStep(QAbstractItemView *view, int steps)
{
    QScrollBar *bar = view->verticalScrollBar();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < steps; ++i) {
        bar->setValue(bar->value() + bar->pageStep());
        view->viewport()->repaint();
    }
    return Seconds(t) / steps;
}

} // namespace

int main(int argc, char *argv[])
{
    // Settings of its own: a kind remembered elsewhere would change the count.
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool ok = true;
    const auto check = [&ok](bool good, const char *what) {
        if (!good) {
            std::printf("FAIL: %s\n", what);
            ok = false;
        }
    };
    std::printf("%-10s %12s %12s %14s %12s\n", "bank", "open (s)", "floor (s)", "scroll (ms)",
                "memory (KB)");
    struct Case {
        const char *Name;
        int Bytes;
        double Limit;
    };
    for (const Case &c : {Case{"8 KB", 8 * 1024, 0.2}, Case{"1 MB", 1024 * 1024, 0.5}}) {
        const QString path =
            WriteBank(dir, QString::fromLatin1(c.Name).remove(' ') + ".chr", c.Bytes);
        const int tiles = c.Bytes / 16;
        const double floor = FloorOpen(path, tiles);
        TSPRT8 window;
        window.show();
        Settle();
        const long before = ResidentKilobytes();
        QElapsedTimer t;
        t.start();
        window.openBank(path);
        Settle();
        const double open = Seconds(t);
        const long grown = ResidentKilobytes() - before;
        auto *view = window.findChild<QAbstractItemView *>(QStringLiteral("BankView"));
        const double scroll = view ? ScrollStep(view, 50) : 1;
        std::printf("%-10s %12.4f %12.4f %14.3f %12ld\n", c.Name, open, floor, scroll * 1000,
                    grown);
        check(view && window.document().SpriteCount() == tiles, "the bank did not open whole");
        check(open < c.Limit, "opening took longer than its limit");
        check(open < floor * 10 + 0.05, "opening took over ten times the floor");
        check(scroll < 1.0 / 60, "a page of scrolling took longer than a frame");
        check(grown < 8 * c.Bytes / 1024 + 4096, "memory grew by more than a few times the file");
    }
    return ok ? 0 : 1;
}
