// A drag source for the drop tests: a small window at the top left of the
// screen that, when the left button is pressed on it, drags the files named
// on its command line as URLs. It prints "action NAME" each time the drop
// action changes (each change is the answer of the window under the pointer)
// and "result NAME" when the drag ends. Qt decides that result from the
// target's last answer before the drop, so the target's own word after it,
// XdndFinished, is printed as well: "finished NAME", "ignore" when it did
// not take the drop. It runs on until it is ended, since the target asks for
// the dragged data only after the drop.
// Usage: drag_source [--accept-here] FILE...
//   --accept-here  the source's own window takes the drag, so that a window
//                  that refuses it shows as a change to "ignore".
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// XdndFinished: data32[1] bit 0 says whether the drop was taken, data32[2]
// is the action done.
class Finished : public QAbstractNativeEventFilter
{
public:
    Finished()
    {
        xcb_connection_t *c =
            qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        const auto atom = [c](const char *name) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
            const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return atom;
        };
        m_atom = atom("XdndFinished");
        m_copy = atom("XdndActionCopy");
    }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (type != "xcb_generic_event_t" || (event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *m = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (m->type == m_atom)
            Say("finished", (m->data.data32[1] & 1) && m->data.data32[2] == m_copy
                                ? Qt::CopyAction
                                : Qt::IgnoreAction);
        return false;
    }

private:
    xcb_atom_t m_atom = XCB_ATOM_NONE, m_copy = XCB_ATOM_NONE;
};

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
    Finished finished;
    app.installNativeEventFilter(&finished);
    Source source(urls, acceptHere);
    source.setWindowTitle(QStringLiteral("drag source"));
    source.setGeometry(0, 0, 100, 100);
    source.show();
    return app.exec();
}
