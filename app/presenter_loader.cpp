// The executable's side of the window module: finds it beside the executable
// and opens it only when a window is wanted.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "presenter.h"

namespace {

std::filesystem::path modulePath() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return PLATFORMER_WINDOW_MODULE;  // left to the loader's search path
    return self.parent_path() / PLATFORMER_WINDOW_MODULE;
}

}  // namespace

std::unique_ptr<Presenter> openPresenter(std::string& error) {
    // Kept open to the end of the process: the display libraries it brings in
    // leave threads and exit handlers behind that must find their code.
    static void* module = nullptr;
    if (!module) {
        module = dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            error = why ? why : "cannot open the window module";
            return nullptr;
        }
    }
    auto open = reinterpret_cast<OpenPresenterFn>(dlsym(module, kOpenPresenterSymbol));
    if (!open) {
        error = std::string("the window module has no ") + kOpenPresenterSymbol;
        return nullptr;
    }
    return std::unique_ptr<Presenter>(open(&error));
}
