// An X11 program that takes the CLIPBOARD and answers requests for text (or
// for another type) in the way a test asks for: with a given text, with
// content of a given size (whole, or incrementally in pieces, announcing any
// size), or not at all.
// It tells what happens on standard output, one line each:
//   ready            it owns the CLIPBOARD
//   request TARGET   a program asked for the content as TARGET
//   piece BYTES      it sent one piece of an incremental transfer
//   sent             a transfer is complete
// and ends when another program takes the CLIPBOARD, or on SIGTERM.
//
// Usage: clipboard_owner [--type TYPE] [--incr PIECE] [--announce BYTES]
//                        --stall|--text TEXT|--size BYTES
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

xcb_connection_t *c = nullptr;

xcb_atom_t Atom(const char *name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : 0;
}

std::string AtomName(xcb_atom_t atom)
{
    std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reply(
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr), &std::free);
    if (!reply)
        return "?";
    return {xcb_get_atom_name_name(reply.get()),
            static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get()))};
}

void Say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

[[noreturn]] void Usage()
{
    std::fprintf(stderr, "usage: clipboard_owner [--type TYPE] [--incr PIECE] [--announce BYTES] "
                         "--stall|--text TEXT|--size BYTES\n");
    std::exit(2);
}

// The content: a given text, or as many bytes as asked of a pattern made on
// the fly, so that a 100 MB text costs this program no memory.
struct Content {
    std::string text;
    std::size_t size = 0;
    bool generated = false;

    void copy(std::size_t offset, std::size_t length, std::vector<char> &into) const
    {
        into.resize(length);
        for (std::size_t i = 0; i < length; ++i)
            into[i] = generated ? "0123456789abcdef"[(offset + i) % 16] : text[offset + i];
    }
};

// An incremental transfer under way.
struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    std::size_t offset = 0;
};

} // namespace

int main(int argc, char **argv)
{
    bool stall = false;
    std::size_t piece = 0, announce = 0;
    bool announced = false;
    const char *type = nullptr; // text unless given
    Content content;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&] { return i + 1 < argc ? argv[++i] : (Usage(), nullptr); };
        if (arg == "--stall") {
            stall = true;
        } else if (arg == "--text") {
            content.text = value();
            content.size = content.text.size();
        } else if (arg == "--size") {
            content.size = std::strtoull(value(), nullptr, 10);
            content.generated = true;
        } else if (arg == "--incr") {
            piece = std::strtoull(value(), nullptr, 10);
        } else if (arg == "--type") {
            type = value();
        } else if (arg == "--announce") {
            announce = std::strtoull(value(), nullptr, 10);
            announced = true;
        } else {
            Usage();
        }
    }
    if (!announced)
        announce = content.size;

    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "clipboard_owner: no X display\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = Atom("CLIPBOARD"), targets = Atom("TARGETS"), incr = Atom("INCR");
    // The types offered besides TARGETS.
    const std::vector<xcb_atom_t> types =
        type ? std::vector{Atom(type)}
             : std::vector{Atom("UTF8_STRING"), Atom("text/plain;charset=utf-8")};
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr),
        &std::free);
    if (!owner || owner->owner != window) {
        std::fprintf(stderr, "clipboard_owner: could not take the CLIPBOARD\n");
        return 1;
    }
    Say("ready");

    // The largest property change the server takes in one request, less room
    // for the request itself.
    const std::size_t most = xcb_get_maximum_request_length(c) * 4 - 64;
    std::vector<Transfer> transfers;
    std::vector<char> buffer;
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        switch (event->response_type & ~0x80) {
        case XCB_SELECTION_CLEAR:
            return 0;
        case XCB_SELECTION_REQUEST: {
            const auto *r = reinterpret_cast<const xcb_selection_request_event_t *>(event);
            Say("request " + AtomName(r->target));
            if (stall)
                break;
            const xcb_atom_t property = r->property ? r->property : r->target;
            xcb_selection_notify_event_t answer = {};
            answer.response_type = XCB_SELECTION_NOTIFY;
            answer.time = r->time;
            answer.requestor = r->requestor;
            answer.selection = r->selection;
            answer.target = r->target;
            answer.property = property;
            if (r->target == targets) {
                std::vector<xcb_atom_t> offered{targets};
                offered.insert(offered.end(), types.begin(), types.end());
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, property, XCB_ATOM_ATOM,
                                    32, offered.size(), offered.data());
            } else if (std::find(types.begin(), types.end(), r->target) != types.end()) {
                if (piece > 0) {
                    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(c, r->requestor, XCB_CW_EVENT_MASK, &events);
                    const auto size =
                        static_cast<uint32_t>(std::min<std::size_t>(announce, UINT32_MAX));
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, property, incr, 32,
                                        1, &size);
                    transfers.push_back({r->requestor, property, r->target});
                } else {
                    // Whole, in as many requests as the server needs.
                    std::size_t offset = 0;
                    do {
                        const std::size_t length = std::min(most, content.size - offset);
                        content.copy(offset, length, buffer);
                        xcb_change_property(
                            c, offset ? XCB_PROP_MODE_APPEND : XCB_PROP_MODE_REPLACE, r->requestor,
                            property, r->target, 8, length, buffer.data());
                        offset += length;
                    } while (offset < content.size);
                    Say("sent");
                }
            } else {
                answer.property = XCB_NONE;
            }
            xcb_send_event(c, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char *>(&answer));
            xcb_flush(c);
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            // The requestor deleted the last piece: it asks for the next.
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (p->state != XCB_PROPERTY_DELETE)
                break;
            const auto t = std::find_if(transfers.begin(), transfers.end(), [p](const Transfer &t) {
                return t.requestor == p->window && t.property == p->atom;
            });
            if (t == transfers.end())
                break;
            const std::size_t length = std::min(piece, content.size - t->offset);
            content.copy(t->offset, length, buffer);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, t->requestor, t->property, t->type, 8,
                                length, buffer.data());
            xcb_flush(c);
            t->offset += length;
            if (length > 0) {
                Say("piece " + std::to_string(length));
            } else {
                Say("sent");
                transfers.erase(t);
            }
            break;
        }
        default:
            break; // errors from requestors that went away included
        }
    }
    return 0;
}
