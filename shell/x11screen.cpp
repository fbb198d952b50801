/*
 * Asks the X server for its default screen's size over a short-lived connection of its own.
 */
#include "shell/x11screen.h"

#include <xcb/xcb.h>

QSize x11ScreenSize()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    int number = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &number);
    QSize size;
    if (connection && !xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // xcb_connect() gave the default screen's index; rem counts the screens left and stops the
        // walk at the end.
        for (int i = 0; i < number && screen.rem > 0; ++i)
            xcb_screen_next(&screen);
        if (screen.rem > 0)
            size = QSize(screen.data->width_in_pixels, screen.data->height_in_pixels);
    }
    // A failed connection is still an object that must be released.
    if (connection)
        xcb_disconnect(connection);
    return size;
}
