#include "x11_present.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

// Two pictures in turn: one is drawn into while the server copies the other.
struct Picture {
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool attached = false;
    bool sent = false;  // put, and the server may not have copied it yet
};

struct X11Present::State {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    Picture pictures[2];
    int current = 0;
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
    State& s = *s_;
    XSync(s.display, False);  // nothing of ours is still being copied
    for (Picture& p : s.pictures) {
        if (p.attached) XShmDetach(s.display, &p.shm);
        p.attached = p.sent = false;
    }
    XSync(s.display, False);
    for (Picture& p : s.pictures) {
        if (p.image) {
            p.image->data = nullptr;  // the shared memory is not Xlib's to free
            XDestroyImage(p.image);
            p.image = nullptr;
        }
        if (p.shm.shmaddr) {
            shmdt(p.shm.shmaddr);
            p.shm.shmaddr = nullptr;
        }
    }
    s.w = s.h = 0;
}

bool X11Present::make(int w, int h) {
    release();
    if (w < 1 || h < 1) return false;
    State& s = *s_;
    for (Picture& p : s.pictures) {
        p.image = XShmCreateImage(s.display, s.visual, static_cast<unsigned>(s.depth), ZPixmap, nullptr, &p.shm,
                                  static_cast<unsigned>(w), static_cast<unsigned>(h));
        if (!p.image || p.image->bits_per_pixel != 32 || p.image->byte_order != LSBFirst || p.image->bytes_per_line % 4 != 0) {
            release();
            return false;
        }
        p.shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(p.image->bytes_per_line) * static_cast<std::size_t>(h),
                             IPC_CREAT | 0600);
        if (p.shm.shmid < 0) {
            release();
            return false;
        }
        void* at = shmat(p.shm.shmid, nullptr, 0);
        // Marked for removal at once: it goes when both sides have let go, also if we crash.
        shmctl(p.shm.shmid, IPC_RMID, nullptr);
        if (at == reinterpret_cast<void*>(-1)) {
            release();
            return false;
        }
        p.shm.shmaddr = p.image->data = static_cast<char*>(at);
        p.shm.readOnly = False;
        XSync(s.display, False);
        attachFailed = false;
        XErrorHandler was = XSetErrorHandler(onAttachError);
        const bool sent = XShmAttach(s.display, &p.shm);
        XSync(s.display, False);
        XSetErrorHandler(was);
        if (!sent || attachFailed) {
            release();
            return false;
        }
        p.attached = true;
    }
    s.w = w;
    s.h = h;
    return true;
}

bool X11Present::sized(int w, int h) const { return w == s_->w && h == s_->h && s_->pictures[0].attached; }

bool X11Present::frame(int w, int h, std::uint32_t*& pixels, int& pitch, int& picture) {
    State& s = *s_;
    if (!sized(w, h) && !make(w, h)) return false;
    s.current ^= 1;
    Picture& p = s.pictures[s.current];
    // Sent two frames ago: by now the server has long copied it, and the round trip says so.
    if (p.sent) XSync(s.display, False);
    p.sent = false;
    pixels = reinterpret_cast<std::uint32_t*>(p.image->data);
    pitch = p.image->bytes_per_line;
    picture = s.current;
    return true;
}

bool X11Present::show(int picture) {
    State& s = *s_;
    if (picture < 0 || picture > 1) return false;
    Picture& p = s.pictures[picture];
    if (!p.attached) return false;
    XShmPutImage(s.display, s.window, s.gc, p.image, 0, 0, 0, 0, static_cast<unsigned>(s.w), static_cast<unsigned>(s.h),
                 False);
    // Sent now; the next frame is drawn into the other picture meanwhile.
    XFlush(s.display);
    p.sent = true;
    return true;
}
