#pragma once
// What the window would draw without a picture of its own: sprites with no
// sprite or no image file, meshes without a texture, UI images without a
// sprite. The window shows those as plain (labelled) boxes; the run report
// counts them so shipped scenes can be held to none. Runs headless too: it
// looks only at the scene and the content folder, never decodes an image.

#include <cstddef>
#include <string>
#include <vector>

struct PicturelessObjects {
    static constexpr std::size_t kListed = 20;  // paths kept for the report

    std::size_t count = 0;
    std::vector<std::string> paths;  // the first kListed, "root/child/renderer kind"
};

PicturelessObjects findDrawnWithoutPicture();
