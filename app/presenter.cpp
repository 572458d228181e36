// The window module's presenter: the SDL2 window, the scene drawer and the
// mixer, in the order a frame needs them.
#include "presenter.h"

#include "engine/log.h"
#include "mixer.h"
#include "scene_drawer.h"
#include "window.h"

using namespace engine;

namespace {

class WindowPresenter : public Presenter {
public:
    explicit WindowPresenter(std::unique_ptr<Window> window) : window_(std::move(window)) {
        drawer_ = std::make_unique<SceneDrawer>(window_->canvas());
        std::string why;
        if (!(mixer_ = Mixer::open(why))) Log::info("No audio device (" + why + "): the run is silent");
    }
    ~WindowPresenter() override {
        mixer_.reset();
        drawer_.reset();
        window_.reset();
        SDL_Quit();
    }

    bool pollEvents() override { return window_->pollEvents(); }

    void presentFrame() override {
        window_->applyScreenSettings();
        window_->beginFrame();
        drawer_->draw();
        window_->present();
        if (mixer_) mixer_->update();
    }

    bool saveScreenshot(const std::filesystem::path& file, std::string& error) override {
        // Drawn again: what a present showed may be gone from the back buffer.
        window_->beginFrame();
        drawer_->draw();
        return window_->saveScreenshot(file, error);
    }

    long long particlesDrawn() const override { return drawer_->stats().particles; }
    std::string rendererName() const override { return window_->canvasName(); }

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) Presenter* platformer_open_presenter(std::string* error) {
    std::unique_ptr<Window> window = Window::open(*error);
    if (!window) {
        SDL_Quit();
        return nullptr;
    }
    return new WindowPresenter(std::move(window));
}
