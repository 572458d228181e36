/*
 * Looks for the mark a window manager leaves on the X root window, and answers true wherever X11
 * is not in use, so that Window then leaves full screen to SDL.
 */
#include "window_manager.h"

#include <SDL_syswm.h>

bool windowManagerRunning(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL fills in info only if it carries the version compiled against.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        // A manager that follows the desktop conventions names its own window on the root.
        Display* d = info.info.x11.display;
        // True means look up only: None says that no client has ever used the name.
        Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                        &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
        if (data) XFree(data);
        return found;
    }
#else
    (void)window;
#endif
    return true;
}
