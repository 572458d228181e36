/*
 * Draws a texture over a rectangle of the window with raw OpenGL calls made in between SDL's own
 * drawing, and gives SDL textures new storage in BGRA order. The constructor looks the calls up
 * and links one small program; a program_ other than 0 is what both operations test first. Each
 * then flushes and binds through SDL, empties OpenGL's error queue, makes its calls, unbinds
 * through SDL and judges success by the errors that came since. Whatever state the drawing changes
 * is read beforehand and put back, because SDL remembers what it last set and would not set it
 * again.
 */
#include "gl_copy.h"

#include <cstring>
#include <string>
#include <type_traits>

#include <SDL_opengl.h>

#include "engine/log.h"

// The calls made here, looked up through SDL, so that nothing links
// against an OpenGL library the renderer may not even use.
struct GlCopy::Api {
    PFNGLCREATESHADERPROC CreateShader;
    PFNGLSHADERSOURCEPROC ShaderSource;
    PFNGLCOMPILESHADERPROC CompileShader;
    PFNGLGETSHADERIVPROC GetShaderiv;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog;
    PFNGLDELETESHADERPROC DeleteShader;
    PFNGLCREATEPROGRAMPROC CreateProgram;
    PFNGLATTACHSHADERPROC AttachShader;
    PFNGLLINKPROGRAMPROC LinkProgram;
    PFNGLGETPROGRAMIVPROC GetProgramiv;
    PFNGLDELETEPROGRAMPROC DeleteProgram;
    PFNGLUSEPROGRAMPROC UseProgram;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation;
    PFNGLUNIFORM1IPROC Uniform1i;
    // APIENTRY is part of the type: on 32-bit Windows OpenGL's calling convention is not the
    // compiler's default, and a call through a pointer without it would upset the stack.
    void(APIENTRY* GetIntegerv)(GLenum, GLint*);
    GLboolean(APIENTRY* IsEnabled)(GLenum);
    void(APIENTRY* Enable)(GLenum);
    void(APIENTRY* Disable)(GLenum);
    void(APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei);
    void(APIENTRY* EnableClientState)(GLenum);
    void(APIENTRY* DisableClientState)(GLenum);
    void(APIENTRY* VertexPointer)(GLint, GLenum, GLsizei, const void*);
    void(APIENTRY* TexCoordPointer)(GLint, GLenum, GLsizei, const void*);
    void(APIENTRY* DrawArrays)(GLenum, GLint, GLsizei);
    GLenum(APIENTRY* GetError)();
    void(APIENTRY* TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);

    // Looks every name up even after one is missing; a single null makes the result false. The
    // constructor then drops the whole table, so later code calls through these pointers without
    // testing them.
    bool load() {
        bool ok = true;
        auto get = [&](auto& fn, const char* name) {
            // The cast takes its type from the field itself, so a signature is written once, at
            // the declaration.
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_GL_GetProcAddress(name));
            ok = ok && fn;
        };
        get(CreateShader, "glCreateShader");
        get(ShaderSource, "glShaderSource");
        get(CompileShader, "glCompileShader");
        get(GetShaderiv, "glGetShaderiv");
        get(GetShaderInfoLog, "glGetShaderInfoLog");
        get(DeleteShader, "glDeleteShader");
        get(CreateProgram, "glCreateProgram");
        get(AttachShader, "glAttachShader");
        get(LinkProgram, "glLinkProgram");
        get(GetProgramiv, "glGetProgramiv");
        get(DeleteProgram, "glDeleteProgram");
        get(UseProgram, "glUseProgram");
        get(GetUniformLocation, "glGetUniformLocation");
        get(Uniform1i, "glUniform1i");
        get(GetIntegerv, "glGetIntegerv");
        get(IsEnabled, "glIsEnabled");
        get(Enable, "glEnable");
        get(Disable, "glDisable");
        get(Viewport, "glViewport");
        get(EnableClientState, "glEnableClientState");
        get(DisableClientState, "glDisableClientState");
        get(VertexPointer, "glVertexPointer");
        get(TexCoordPointer, "glTexCoordPointer");
        get(DrawArrays, "glDrawArrays");
        get(GetError, "glGetError");
        get(TexImage2D, "glTexImage2D");
        return ok;
    }
};

namespace {

// Positions come in clip space already; the colour is the texture's alone.
const char* const kVertexShader =
    "#version 120\n"
    "varying vec4 uv;\n"
    "void main() {\n"
    "    gl_Position = gl_Vertex;\n"
    "    uv = gl_MultiTexCoord0;\n"
    "}\n";
const char* const kFragmentShader =
    "#version 120\n"
    "uniform sampler2D picture;\n"
    "varying vec4 uv;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(picture, uv.xy);\n"
    "}\n";

}  // namespace

// The attribute is a minimum that SDL reads when it creates a window: 0 stops asking for depth
// bits, and a window that exists already does not change.
void GlCopy::prepareWindow() { SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); }

// Each early return leaves program_ at 0, so the object stays usable and its operations just
// answer false. The renderer's context has to be current on the calling thread here, since the
// program is made in it.
GlCopy::GlCopy(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    // The whole name must match: "opengles2" begins the same way, but its context has neither GLSL
    // 1.20 nor the client-side vertex arrays that copy() draws from.
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name || std::strcmp(info.name, "opengl") != 0) return;
    if (!SDL_GL_GetCurrentContext()) return;
    gl_ = new Api();
    if (!gl_->load()) {
        delete gl_;
        gl_ = nullptr;
        return;
    }
    Api& gl = *gl_;
    // Returns 0 on failure, after logging why and deleting the shader. OpenGL never names a shader
    // 0, so the value cannot be mistaken for a real one.
    auto compile = [&](GLenum kind, const char* source) -> GLuint {
        GLuint s = gl.CreateShader(kind);
        gl.ShaderSource(s, 1, &source, nullptr);
        gl.CompileShader(s);
        GLint done = 0;
        gl.GetShaderiv(s, GL_COMPILE_STATUS, &done);
        if (!done) {
            char log[512] = {};
            gl.GetShaderInfoLog(s, sizeof log - 1, nullptr, log);
            engine::Log::warning(std::string("The window draws through SDL alone: a shader does not compile: ") + log);
            gl.DeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    // Not tried when the vertex shader failed, so the log gets one warning at most.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader) : 0;
    if (vs && fs) {
        GLuint p = gl.CreateProgram();
        gl.AttachShader(p, vs);
        gl.AttachShader(p, fs);
        gl.LinkProgram(p);
        GLint linked = 0;
        gl.GetProgramiv(p, GL_LINK_STATUS, &linked);
        if (linked) {
            program_ = p;
            GLint previous = 0;
            // A uniform can be set only while its program is in use. The one SDL had is put back
            // afterwards, as SDL would otherwise draw its next batch with this one. The sampler's
            // value, texture unit 0, stays with the program, so copy() need not set it again.
            gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
            gl.UseProgram(p);
            gl.Uniform1i(gl.GetUniformLocation(p, "picture"), 0);
            gl.UseProgram(static_cast<GLuint>(previous));
        } else {
            gl.DeleteProgram(p);
        }
    }
    // A shader still attached to a linked program is only marked here and goes when the program
    // does.
    if (vs) gl.DeleteShader(vs);
    if (fs) gl.DeleteShader(fs);
    // Errors raised during the set-up are taken out of the queue, so that no later check counts
    // them as its own.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    context_ = SDL_GL_GetCurrentContext();
}

GlCopy::~GlCopy() {
    // The program goes with the renderer's context; it may be gone already.
    if (program_ && SDL_GL_GetCurrentContext() == context_) gl_->DeleteProgram(program_);
    delete gl_;
}

// After true the texture stays bound, and the caller must end with SDL_GL_UnbindTexture, as both
// callers do.
bool GlCopy::bindThroughSdl(SDL_Texture* texture, float& texW, float& texH) {
    // What SDL has gathered goes first; binding the texture through SDL
    // keeps SDL's idea of what is bound right.
    SDL_RenderFlush(renderer_);
    texW = texH = 1;
    if (SDL_GL_BindTexture(texture, &texW, &texH) != 0) return false;
    GLint bound = 0;
    // The context is compared before gl_ is called, because the pointers and the program belong to
    // that one. In another context bound stays 0 and the texture is refused below.
    if (SDL_GL_GetCurrentContext() == context_) gl_->GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (!bound) {  // another context, or a rectangle texture
        SDL_GL_UnbindTexture(texture);
        return false;
    }
    return true;
}

bool GlCopy::storeAsBgra(SDL_Texture* texture, int w, int h) {
    if (!program_ || !texture || w <= 0 || h <= 0) return false;
    Uint32 format = 0;
    int tw = 0, th = 0;
    // The new storage must match what SDL believes the texture to be: with another size or format,
    // its later updates and texture coordinates would no longer fit.
    if (SDL_QueryTexture(texture, &format, nullptr, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 || tw != w || th != h) return false;
    float texW = 1, texH = 1;
    if (!bindThroughSdl(texture, texW, texH)) return false;
    Api& gl = *gl_;
    while (gl.GetError() != GL_NO_ERROR) {
    }
    // An unsized format: Mesa then takes the layout of the pixels named.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // The queue was emptied just before, so an error found here comes from the allocation.
    const bool done = gl.GetError() == GL_NO_ERROR;
    SDL_GL_UnbindTexture(texture);
    return done;
}

bool GlCopy::copy(SDL_Texture* texture, const SDL_Rect& dst) {
    if (!program_ || !texture || dst.w <= 0 || dst.h <= 0) return false;
    int outW = 0, outH = 0;
    // Only the window will do: the corners below are turned upside down for its bottom-up rows,
    // and the output size is the window's.
    if (SDL_GetRenderTarget(renderer_) || SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0)
        return false;
    float texW = 1, texH = 1;  // the texture's part that holds the picture
    if (!bindThroughSdl(texture, texW, texH)) return false;
    Api& gl = *gl_;
    // Read before anything is changed; the end of the function restores from these values.
    GLint program = 0, viewport[4] = {0, 0, 0, 0};
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &program);
    gl.GetIntegerv(GL_VIEWPORT, viewport);
    const bool scissor = gl.IsEnabled(GL_SCISSOR_TEST), blend = gl.IsEnabled(GL_BLEND);
    while (gl.GetError() != GL_NO_ERROR) {
    }

    gl.UseProgram(program_);
    // Clip space -1..1 has to span the whole output for the corner formulas to hold, whatever
    // viewport SDL had set.
    gl.Viewport(0, 0, outW, outH);
    // SDL's clip rectangle would cut the picture, and blending would mix it with what is there
    // instead of replacing it.
    if (scissor) gl.Disable(GL_SCISSOR_TEST);
    if (blend) gl.Disable(GL_BLEND);
    // The window's rows run up from its bottom.
    const float x0 = 2.0f * static_cast<float>(dst.x) / static_cast<float>(outW) - 1.0f;
    // With outW 800, a dst of x 200 and w 400 gives x0 = -0.5 and x1 = 0.5.
    const float x1 = 2.0f * static_cast<float>(dst.x + dst.w) / static_cast<float>(outW) - 1.0f;
    const float y0 = 1.0f - 2.0f * static_cast<float>(dst.y) / static_cast<float>(outH);
    // With outH 600, a dst of y 0 and h 150 gives y0 = 1, the top edge, and y1 = 0.5.
    const float y1 = 1.0f - 2.0f * static_cast<float>(dst.y + dst.h) / static_cast<float>(outH);
    // Two triangles of one rectangle, corners as SDL lays a copy's.
    const GLfloat v[6][4] = {{x0, y0, 0, 0}, {x1, y0, texW, 0}, {x1, y1, texW, texH},
                             {x0, y0, 0, 0}, {x1, y1, texW, texH}, {x0, y1, 0, texH}};
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Both pointers walk the same array, one row of four floats per corner: position first,
    // texture coordinates from the third float. OpenGL reads this memory during DrawArrays, so v
    // need only live until then.
    gl.VertexPointer(2, GL_FLOAT, sizeof v[0], &v[0][0]);
    gl.TexCoordPointer(2, GL_FLOAT, sizeof v[0], &v[0][2]);
    gl.DrawArrays(GL_TRIANGLES, 0, 6);
    // SDL leaves its arrays off between its batches, and sets the rest as it knew it.
    gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    if (blend) gl.Enable(GL_BLEND);
    if (scissor) gl.Enable(GL_SCISSOR_TEST);
    gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    gl.UseProgram(static_cast<GLuint>(program));
    SDL_GL_UnbindTexture(texture);
    // Covers the drawing and the restoring alike, as the queue was emptied after the state was
    // read.
    return gl.GetError() == GL_NO_ERROR;
}
