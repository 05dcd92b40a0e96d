#include "ClipboardReader.h"

#include <QAbstractNativeEventFilter>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

namespace
{

// QClipboard answers at once; the platform behind it decides how long that takes.
ClipboardReply ReadQClipboard(const QString &mimeType, qsizetype limit)
{
    using Status = ClipboardReply::Status;
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ClipboardReply reply;
    if (!mime)
        return reply;
    if (mimeType.startsWith(QLatin1String("text/plain"))) {
        if (!mime->hasText())
            return reply;
        const QString text = mime->text();
        // Every character takes at least one byte of UTF-8.
        if (text.size() > limit)
            return {Status::TooLarge, {}};
        reply.data = text.toUtf8();
    } else if (mime->hasFormat(mimeType)) {
        reply.data = mime->data(mimeType);
    } else if (mimeType.startsWith(QLatin1String("image/")) && mime->hasImage()) {
        QBuffer buffer(&reply.data);
        buffer.open(QIODevice::WriteOnly);
        if (!qvariant_cast<QImage>(mime->imageData())
                 .save(&buffer, mimeType.mid(6).toLatin1().constData()))
            return reply;
    } else {
        return reply;
    }
    if (reply.data.size() > limit)
        return {Status::TooLarge, {}};
    reply.status = Status::Ok;
    return reply;
}

} // namespace

// One read of the CLIPBOARD selection at a time, as the ICCCM has a requestor
// do it: ask the owner which types it offers (TARGETS), then for the content
// in one of them, each put into a property of a window of ours; the content
// is read from there, in pieces when the owner sends it incrementally (INCR).
// Asking for the types first spares owners a request for one they do not
// have, which some count as their one answer. Each read has a window of its
// own, destroyed at its end, so nothing an owner sends late can reach the
// next one. The whole answer, pieces and all, has to come within the answer
// time.
class ClipboardReader::Selection : public QAbstractNativeEventFilter
{
public:
    explicit Selection(xcb_connection_t *connection) : m_connection(connection)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer); // a coarse one may end 5 % early
        m_timer.callOnTimeout([this] { finish(ClipboardReply::Status::NoAnswer); });
    }
    ~Selection() override
    {
        if (m_window != XCB_NONE) {
            xcb_destroy_window(m_connection, m_window);
            xcb_flush(m_connection);
        }
    }

    bool busy() const { return m_window != XCB_NONE; }

    void start(const QString &mimeType, qsizetype limit, std::chrono::milliseconds answerTime,
               std::function<void(ClipboardReply)> done)
    {
        m_limit = limit;
        m_done = std::move(done);
        m_data.clear();
        m_incremental = false;
        // Text as UTF-8: X11's own name for it first, the MIME name after.
        m_wanted.clear();
        if (mimeType == QLatin1String(PlainText))
            m_wanted.push_back(atom("UTF8_STRING"));
        m_wanted.push_back(atom(mimeType.toUtf8()));
        m_property = atom("TILVARN_CLIPBOARD");
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        ask(atom("TARGETS"));
        m_timer.start(answerTime);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (m_window == XCB_NONE || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & ~0x80) {
        case XCB_SELECTION_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
            if (e->requestor != m_window)
                return false;
            if (!m_incremental && e->target == m_asked)
                answered(e->property);
            return true;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (e->window != m_window)
                return false;
            if (m_incremental && e->atom == m_property && e->state == XCB_PROPERTY_NEW_VALUE)
                readPiece();
            return true;
        }
        default:
            return false;
        }
    }

private:
    using Status = ClipboardReply::Status;

    struct FreeReply {
        void operator()(void *reply) const { std::free(reply); }
    };
    using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeReply>;

    xcb_atom_t atom(const QByteArray &name)
    {
        if (const auto found = m_atoms.constFind(name); found != m_atoms.cend())
            return *found;
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, false, static_cast<uint16_t>(name.size()), name.data()),
            nullptr));
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        m_atoms.insert(name, atom);
        return atom;
    }

    void ask(xcb_atom_t target)
    {
        m_asked = target;
        xcb_convert_selection(m_connection, m_window, atom("CLIPBOARD"), target, m_property,
                              XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

    // At most `length` bytes of the property from the start, deleted when
    // that was all of it.
    PropertyReply property(bool remove, qsizetype length)
    {
        const auto words = static_cast<uint32_t>(length / 4 + 1);
        return PropertyReply(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, remove, m_window, m_property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, words),
                                   nullptr));
    }

    // The types the owner offers: the content is asked for in the first
    // wanted one among them. An owner that lists none is asked all the same.
    void offered(xcb_atom_t where)
    {
        const PropertyReply list = where == XCB_NONE ? nullptr : property(true, 64 * 1024);
        if (!list || list->type != XCB_ATOM_ATOM || list->format != 32)
            return ask(m_wanted.front());
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(list.get()));
        const std::span types(atoms, std::size_t(xcb_get_property_value_length(list.get())) / 4);
        for (xcb_atom_t wanted : m_wanted)
            if (std::find(types.begin(), types.end(), wanted) != types.end())
                return ask(wanted);
        finish(Status::Empty);
    }

    // The owner's answer: the content, or the size of what it will send in
    // pieces, or nothing.
    void answered(xcb_atom_t where)
    {
        if (m_asked == atom("TARGETS") && m_wanted.front() != m_asked)
            return offered(where);
        if (where == XCB_NONE)
            return finish(Status::Empty);
        // Four bytes are enough to learn the size, and hold INCR's announcement.
        const PropertyReply head = property(false, 0);
        if (!head)
            return finish(Status::Empty);
        const int length = xcb_get_property_value_length(head.get());
        if (head->type == atom("INCR")) {
            // INCR gives a lower bound of the size first.
            const uint32_t announced =
                length >= 4 ? *static_cast<const uint32_t *>(xcb_get_property_value(head.get()))
                            : 0;
            if (announced > static_cast<uint64_t>(m_limit))
                return finish(Status::TooLarge);
            // Deleting the announcement asks for the first piece.
            m_incremental = true;
            xcb_delete_property(m_connection, m_window, m_property);
            xcb_flush(m_connection);
            return;
        }
        if (length + qsizetype(head->bytes_after) > m_limit)
            return finish(Status::TooLarge);
        const PropertyReply whole = property(true, m_limit);
        if (!whole)
            return finish(Status::Empty);
        m_data = QByteArray(static_cast<const char *>(xcb_get_property_value(whole.get())),
                            xcb_get_property_value_length(whole.get()));
        finish(Status::Ok);
    }

    // One piece of an incremental transfer; an empty one ends it.
    void readPiece()
    {
        const qsizetype room = m_limit - m_data.size();
        const PropertyReply piece = property(true, room);
        if (!piece)
            return finish(Status::Empty);
        const int length = xcb_get_property_value_length(piece.get());
        if (length == 0 && piece->bytes_after == 0)
            return finish(Status::Ok);
        // More than the room left stays unread, and the owner waits for ever.
        if (length + qsizetype(piece->bytes_after) > room)
            return finish(Status::TooLarge);
        m_data.append(static_cast<const char *>(xcb_get_property_value(piece.get())), length);
        xcb_flush(m_connection); // the deletion asks for the next piece
    }

    void finish(Status status)
    {
        m_timer.stop();
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
        m_window = XCB_NONE;
        m_incremental = false;
        ClipboardReply reply{status, status == Status::Ok ? std::move(m_data) : QByteArray()};
        m_data = QByteArray();
        // Taken out first: `done` may start the next read.
        const auto done = std::move(m_done);
        m_done = nullptr;
        done(std::move(reply));
    }

    xcb_connection_t *m_connection;
    QHash<QByteArray, xcb_atom_t> m_atoms;
    QTimer m_timer;
    xcb_window_t m_window = XCB_NONE; // the requestor of the read under way
    xcb_atom_t m_property = XCB_ATOM_NONE;
    std::vector<xcb_atom_t> m_wanted; // the types to read, the best first
    xcb_atom_t m_asked = XCB_ATOM_NONE;
    bool m_incremental = false;
    qsizetype m_limit = 0;
    QByteArray m_data;
    std::function<void(ClipboardReply)> m_done;
};

ClipboardReader::ClipboardReader(QObject *parent) : QObject(parent)
{
    // Other platforms may answer for X11 too, without a connection of their own.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->connection()) {
        m_selection = std::make_unique<Selection>(x11->connection());
        QCoreApplication::instance()->installNativeEventFilter(m_selection.get());
    }
}

ClipboardReader::~ClipboardReader() = default;

bool ClipboardReader::busy() const
{
    return m_selection && m_selection->busy();
}

void ClipboardReader::read(const QString &mimeType, qsizetype limit,
                           std::function<void(ClipboardReply)> done)
{
    if (busy())
        return done({ClipboardReply::Status::Busy, {}});
    // What we hold ourselves, Qt hands over without asking the server.
    if (!m_selection || QGuiApplication::clipboard()->ownsClipboard())
        return done(ReadQClipboard(mimeType, limit));
    m_selection->start(mimeType, limit, m_answerTime, std::move(done));
}
