// A drag source for the drop tests: a small window at the top left of the
// screen that, when the left button is pressed on it, drags the files named
// on its command line as URLs. It prints "action NAME" each time the drop
// action changes (each change is the answer of the window under the pointer)
// and "result NAME" when the drag ends. It runs on until it is ended, since
// the target asks for the dragged data only after the drop.
// Usage: drag_source [--accept-here] FILE...
//   --accept-here  the source's own window takes the drag, so that a window
//                  that refuses it shows as a change to "ignore".
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace
{

const char *Name(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return "copy";
    case Qt::MoveAction:
        return "move";
    case Qt::LinkAction:
        return "link";
    default:
        return "ignore";
    }
}

void Say(const char *what, Qt::DropAction action)
{
    std::printf("%s %s\n", what, Name(action));
    std::fflush(stdout);
}

class Source : public QWidget
{
public:
    Source(QList<QUrl> urls, bool acceptHere) : m_urls(std::move(urls))
    {
        setAcceptDrops(acceptHere);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls(m_urls);
        drag->setMimeData(data);
        QObject::connect(drag, &QDrag::actionChanged, [](Qt::DropAction a) { Say("action", a); });
        // The target asks for the data after the drop, so the drag and its
        // data stay until the test ends this program.
        Say("result", drag->exec(Qt::CopyAction));
    }
    void dragEnterEvent(QDragEnterEvent *event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }

private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bool acceptHere = false;
    QList<QUrl> urls;
    for (const QString &arg : QCoreApplication::arguments().mid(1)) {
        if (arg == QLatin1String("--accept-here"))
            acceptHere = true;
        else
            urls.append(QUrl::fromLocalFile(QFileInfo(arg).absoluteFilePath()));
    }
    Source source(urls, acceptHere);
    source.setWindowTitle(QStringLiteral("drag source"));
    source.setGeometry(0, 0, 100, 100);
    source.show();
    return app.exec();
}
