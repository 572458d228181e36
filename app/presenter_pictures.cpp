#include "presenter_pictures.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "engine/visibility.h"

using namespace engine;

namespace {

class PictureFiles {
public:
    // True when the texture names an image file that is in the content folder.
    bool shows(const Texture* t) {
        // What a camera draws into is a picture too.
        if (dynamic_cast<const RenderTexture*>(t)) return true;
        if (!t || t->file.empty()) return false;
        auto it = known_.find(t->file);
        if (it != known_.end()) return it->second;
        std::error_code ec;
        bool there = std::filesystem::is_regular_file(Content::directory() / t->file, ec);
        return known_[t->file] = there;
    }

private:
    std::unordered_map<std::string, bool> known_;
};

std::string picturePathOf(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Fully transparent things show nothing, picture or not.
bool pictureInvisible(Color c) { return !(c.a > 0); }

bool spriteShows(PictureFiles& files, const Sprite* s) { return s && files.shows(s->texture.get()); }

// Null when the renderer draws a picture or nothing at all; else its kind.
const char* picturelessKind(PictureFiles& files, Renderer& r) {
    if (auto* sr = dynamic_cast<SpriteRenderer*>(&r)) {
        if (pictureInvisible(sr->color) || spriteShows(files, sr->sprite.get())) return nullptr;
        return "SpriteRenderer";
    }
    if (auto* mr = dynamic_cast<MeshRenderer*>(&r)) {
        auto* filter = mr->object().getComponent<MeshFilter>();
        if (!filter || !filter->mesh || filter->mesh->vertices.empty() || filter->mesh->triangles.empty()) return nullptr;
        std::shared_ptr<Material> mat = mr->sharedMaterial();
        std::shared_ptr<Texture> texture = mr->propertyBlock().getTexture("_MainTex");
        if (!texture && mat) texture = mat->mainTexture();
        // The window drops the texture of a mesh whose points have no texture coordinates.
        if (filter->mesh->uv.size() == filter->mesh->vertices.size() && files.shows(texture.get())) return nullptr;
        return "MeshRenderer";
    }
    return nullptr;  // lines are drawn as lines
}

void notePictureless(PicturelessObjects& out, const SceneObject& o, const char* kind) {
    ++out.count;
    if (out.paths.size() < PicturelessObjects::kListed) out.paths.push_back(picturePathOf(o) + " (" + kind + ")");
}

}  // namespace

PicturelessObjects findDrawnWithoutPicture() {
    PicturelessObjects out;
    if (!Game::currentOrNull()) return out;
    PictureFiles files;
    for (Renderer* r : Game::current().module<Visibility>().renderers()) {
        if (!r->isActiveAndEnabled()) continue;
        if (const char* kind = picturelessKind(files, *r)) notePictureless(out, r->object(), kind);
    }
    for (Graphic* g : Ui::graphics()) {
        auto* im = dynamic_cast<Image*>(g);
        if (!im || !im->isActiveAndEnabled() || pictureInvisible(im->color)) continue;
        Rect rect = im->screenRect();
        if (rect.width <= 0 || rect.height <= 0) continue;
        std::shared_ptr<Sprite> sp = im->activeSprite();
        if (!spriteShows(files, sp.get())) notePictureless(out, im->object(), "Image");
    }
    return out;
}
