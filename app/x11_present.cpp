#include "x11_present.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

struct X11Present::State {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool attached = false;
    int w = 0, h = 0;
};

namespace {

// X errors come later than the call that caused them; while attaching we
// catch them instead of letting Xlib end the process.
bool attachFailed = false;
int onAttachError(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

}  // namespace

X11Present::X11Present(std::unique_ptr<State> s) : s_(std::move(s)) {}

X11Present::~X11Present() {
    release();
    if (s_->gc) XFreeGC(s_->display, s_->gc);
}

std::unique_ptr<X11Present> X11Present::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto s = std::make_unique<State>();
    s->display = info.info.x11.display;
    s->window = info.info.x11.window;
    if (!XShmQueryExtension(s->display)) return nullptr;
    XWindowAttributes wa;
    if (!XGetWindowAttributes(s->display, s->window, &wa)) return nullptr;
    s->visual = wa.visual;
    s->depth = wa.depth;
    // Our pixels as they are: 0x00RRGGBB in 32 bits.
    if (!s->visual || s->visual->red_mask != 0xff0000 || s->visual->green_mask != 0xff00 || s->visual->blue_mask != 0xff)
        return nullptr;
    s->gc = XCreateGC(s->display, s->window, 0, nullptr);
    if (!s->gc) return nullptr;
    std::unique_ptr<X11Present> p(new X11Present(std::move(s)));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (!p->make(w, h)) return nullptr;
    return p;
}

void X11Present::release() {
    if (s_->attached) {
        XShmDetach(s_->display, &s_->shm);
        XSync(s_->display, False);
        s_->attached = false;
    }
    if (s_->image) {
        s_->image->data = nullptr;  // the shared memory is not Xlib's to free
        XDestroyImage(s_->image);
        s_->image = nullptr;
    }
    if (s_->shm.shmaddr) {
        shmdt(s_->shm.shmaddr);
        s_->shm.shmaddr = nullptr;
    }
    s_->w = s_->h = 0;
}

bool X11Present::make(int w, int h) {
    release();
    if (w < 1 || h < 1) return false;
    State& s = *s_;
    s.image = XShmCreateImage(s.display, s.visual, static_cast<unsigned>(s.depth), ZPixmap, nullptr, &s.shm,
                              static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (!s.image) return false;
    if (s.image->bits_per_pixel != 32 || s.image->byte_order != LSBFirst || s.image->bytes_per_line % 4 != 0) {
        release();
        return false;
    }
    s.shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(s.image->bytes_per_line) * static_cast<std::size_t>(h),
                         IPC_CREAT | 0600);
    if (s.shm.shmid < 0) {
        release();
        return false;
    }
    void* at = shmat(s.shm.shmid, nullptr, 0);
    // Marked for removal at once: it goes when both sides have let go, also if we crash.
    shmctl(s.shm.shmid, IPC_RMID, nullptr);
    if (at == reinterpret_cast<void*>(-1)) {
        release();
        return false;
    }
    s.shm.shmaddr = s.image->data = static_cast<char*>(at);
    s.shm.readOnly = False;
    XSync(s.display, False);
    attachFailed = false;
    XErrorHandler was = XSetErrorHandler(onAttachError);
    const bool sent = XShmAttach(s.display, &s.shm);
    XSync(s.display, False);
    XSetErrorHandler(was);
    if (!sent || attachFailed) {
        release();
        return false;
    }
    s.attached = true;
    s.w = w;
    s.h = h;
    return true;
}

bool X11Present::frame(int w, int h, std::uint32_t*& pixels, int& pitch) {
    if ((w != s_->w || h != s_->h || !s_->attached) && !make(w, h)) return false;
    pixels = reinterpret_cast<std::uint32_t*>(s_->image->data);
    pitch = s_->image->bytes_per_line;
    return true;
}

bool X11Present::show() {
    if (!s_->attached) return false;
    XShmPutImage(s_->display, s_->window, s_->gc, s_->image, 0, 0, 0, 0, static_cast<unsigned>(s_->w),
                 static_cast<unsigned>(s_->h), False);
    // The pixels are drawn into again at once: wait until the server has copied them.
    XSync(s_->display, False);
    return true;
}
