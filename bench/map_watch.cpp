// SPDX-FileCopyrightText: 2027 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The moment a window is mapped, as the X server tells its clients: startup.sh starts one
// of these before each program it measures. It asks to hear of every window mapped on
// the screen, prints "ready" once the server has taken that request, and then waits
// without polling (a tool run every few milliseconds to ask would compete with the
// program measured for the machine). When a window whose title begins with the text
// given is mapped, it prints the wall-clock time it heard of it, in microseconds since
// the epoch (bash's EPOCHREALTIME), and ends.
//
//   map_watch <title prefix>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// What xcb hands over is the caller's to free.
template<typename T> using Freed = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t *connection, std::string_view name)
{
    const Freed<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The title as Qt sets it: _NET_WM_NAME in UTF-8, WM_NAME for older clients.
std::optional<std::string> Title(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type)
{
    const Freed<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->format != 8 || reply->type != type)
        return std::nullopt;
    return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <title prefix>\n", argv[0]);
        return 2;
    }
    const std::string_view prefix = argv[1];
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(xcb_connect(nullptr, &screenNumber),
                                                                             &xcb_disconnect);
    xcb_connection_t *connection = owned.get();
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "map_watch: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");

    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that "ready" means the server has it: nothing mapped after it is missed.
    if (Freed<xcb_generic_error_t> error(
            xcb_request_check(connection,
                              xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &events)),
            &std::free);
        error) {
        std::fprintf(stderr, "map_watch: the root window's events are refused (error %d)\n", error->error_code);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);

    while (Freed<xcb_generic_event_t> event{xcb_wait_for_event(connection), &std::free}) {
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const auto heard =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t *>(event.get())->window;
        std::optional<std::string> title = Title(connection, window, netWmName, utf8);
        if (!title)
            title = Title(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (title && title->starts_with(prefix)) {
            std::printf("%lld\n", static_cast<long long>(heard));
            return 0;
        }
    }
    std::fprintf(stderr, "map_watch: the display closed the connection\n");
    return 1;
}
