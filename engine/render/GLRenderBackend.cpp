// The GL backend. Sections:
//   1. GPU object caches (meshes, textures, render targets), swept of dead assets
//   2. Shader programs: source files, includes, defaults, compile, uniforms
//   3. Fixed-function state from materials
//   4. Frame execution: instance data, passes, batches, debug lines, overlay
//   5. Read-back
// One GL vertex layout serves every mesh: position, normal, uv, colour, then per
// instance the model matrix, a colour and a uv rect (sprites use the last two).

#include "engine/render/GLRenderBackend.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>
#include <optional>

#include "engine/gl/ResolvedCopy.h"

#include <cstring>
#include <fstream>
#include <filesystem>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace fp {

namespace {

// The per-instance slots 4 to 9 must stay contiguous, because MeshFor enables them in one loop.
// Shaders have to declare these same locations: programs are linked without binding attribute
// names.
enum Attribute : GLuint {
  kPosition = 0, kNormal = 1, kUV = 2, kColor = 3,
  kModel = 4,  // 4..7: the columns of the model matrix
  kInstanceColor = 8, kInstanceUV = 9,
};
constexpr GLsizei kVertexStride = 36;     // 3 + 3 + 2 floats, 4 bytes of colour
constexpr GLsizei kInstanceStride = 96;   // 16 + 4 + 4 floats
// Must stay kInstanceStride / 4, as Execute fills the array in floats but addresses it in bytes.
constexpr int kInstanceFloats = 24;
constexpr uint64_t kSweepEvery = 120;     // frames between sweeps of dead assets

// Packs the registry index into the high half and the serial into the low half, so index 2 with
// serial 5 gives 0x0000000200000005. AliveKey unpacks it the same way; the caches hold keys
// instead of pointers, so they can ask about an asset that is gone.
uint64_t Key(const Object* o) { return (uint64_t(o->id().index) << 32) | o->id().serial; }
bool AliveKey(uint64_t key) {
  ObjectRegistry* r = ObjectRegistry::Current();
  // Without a registry nothing counts as alive, and a sweep would then empty the caches.
  return r && r->Resolve(ObjectId{uint32_t(key >> 32), uint32_t(key)}) != nullptr;
}

struct GLMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint32_t version = 0;
  GLsizei indexCount = 0;
};

struct GLTex {
  GLuint tex = 0;
  uint32_t version = 0;
};

// The size is kept beside the GL names because ReadPixels needs it. depth stays 0 when the texture
// asks for no depth buffer.
struct GLTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  uint32_t version = 0;
  int width = 0, height = 0;
};

struct Uniform {
  int id = 0;  // property id
  GLint location = -1;
  GLenum type = 0;
  int unit = -1;  // samplers
};

// The result of building one shader, failure included. The built-in locations stay -1 when the
// linked program does not use them, and the setters test for that. passSerial remembers the pass
// for which the built-ins were last uploaded, so batches sharing a program do not upload them
// again.
struct Program {
  GLuint program = 0;
  bool failed = false;
  std::string file;
  std::vector<Uniform> uniforms;  // material-settable ones
  GLint viewProj = -1, cameraPos = -1, lightDir = -1, lightColor = -1, time = -1, screenSize = -1;
  MaterialPropertyBlock defaults;  // from "#pragma fp_default"
  std::vector<std::pair<int, bool>> blackTextures;  // texture defaults that are black, not white
  uint64_t passSerial = 0;         // the pass whose built-ins are set
};

GLenum Compare(CompareFunction f) {
  switch (f) {
    case CompareFunction::Never: return GL_NEVER;
    case CompareFunction::Less: return GL_LESS;
    case CompareFunction::Equal: return GL_EQUAL;
    case CompareFunction::LessEqual: return GL_LEQUAL;
    case CompareFunction::Greater: return GL_GREATER;
    case CompareFunction::NotEqual: return GL_NOTEQUAL;
    case CompareFunction::GreaterEqual: return GL_GEQUAL;
    case CompareFunction::Always: return GL_ALWAYS;
  }
  return GL_ALWAYS;
}

GLenum Op(StencilOp o) {
  switch (o) {
    case StencilOp::Keep: return GL_KEEP;
    case StencilOp::Zero: return GL_ZERO;
    case StencilOp::Replace: return GL_REPLACE;
    case StencilOp::IncrementSaturate: return GL_INCR;
    case StencilOp::DecrementSaturate: return GL_DECR;
    case StencilOp::Invert: return GL_INVERT;
    case StencilOp::IncrementWrap: return GL_INCR_WRAP;
    case StencilOp::DecrementWrap: return GL_DECR_WRAP;
  }
  return GL_KEEP;
}

bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Draws a FramePlan with GL. Execute creates the fixed objects on first use, uploads the frame's
// instance data, then walks passes and batches, fetching programs, meshes, textures and targets
// from caches that fill on demand. Cached asset objects are rebuilt when the asset's version
// differs and dropped by Sweep once the asset is dead. Calls need the same GL context current,
// since the caches hold its object names.
class GLRenderBackend final : public RenderBackend {
public:
  const char* name() const override { return "gl"; }
  void Execute(const FramePlan& plan, FrameStats& stats) override;
  bool ReadPixels(const RenderTexture* source, Image& out) override;
  void Release() override;

private:
  // 1. caches
  GLMesh* MeshFor(const Mesh& m);
  GLuint TextureFor(const Texture* t, bool blackWhenMissing);
  GLTarget* TargetFor(const RenderTexture& rt);
  void Sweep();
  // 2. programs
  Program* ProgramFor(const std::string& shader);
  bool Preprocess(const std::string& file, std::string& source, Program& p, int depth);
  GLuint Compile(GLenum stage, const std::string& source, const std::string& file);
  void SetPassUniforms(Program& p, const CameraPass& pass);
  void SetMaterialUniforms(Program& p, const Material& m, const Texture* mainTexture,
                           const MaterialPropertyBlock* overrides);
  // 3. state
  void ApplyState(const Material& m, int stencilRef, bool mirrored);
  // 4. frame
  void BindTarget(const RenderTexture* target);
  void DrawOverlay(const FramePlan& plan, FrameStats& stats);
  void DrawDebug(const FramePlan& plan, const CameraPass& pass, FrameStats& stats);
  void Init();

  bool ready_ = false;
  bool desktop_ = true;
  std::string versionLine_;
  GLuint instanceBuffer_ = 0;
  GLuint overlayVao_ = 0, overlayVbo_ = 0;
  GLuint debugVao_ = 0, debugVbo_ = 0;
  std::vector<DebugClipVertex> debugVertices_;
  GLuint white_ = 0, black_ = 0;
  // The framebuffer bound when Execute was entered; passes without a target, the overlay and
  // screen read-back use it as the screen.
  GLint screenFbo_ = 0;
  int lastWidth_ = 0, lastHeight_ = 0;
  uint64_t frames_ = 0;
  // Grows before each camera pass and before the overlay, so it is at least 1 when compared and a
  // fresh Program with 0 does not match.
  uint64_t passSerial_ = 0;
  int mainTexId_ = 0;
  std::vector<float> instances_;
  std::unordered_map<uint64_t, GLMesh> meshes_;
  std::unordered_map<uint64_t, GLTex> textures_;
  std::unordered_map<uint64_t, GLTarget> targets_;
  std::unordered_map<std::string, Program> programs_;
  bool warnedStencil_ = false;
};

// ---- 1. caches -----------------------------------------------------------------

void GLRenderBackend::Init() {
  // Execute calls this every frame, so only the first call, or the first after Release, does the
  // work.
  if (ready_) return;
  ready_ = true;
  // Desktop GL and GLES need different version lines, though the shader bodies are shared.
  desktop_ = epoxy_is_desktop_gl();
  versionLine_ = desktop_ ? "#version 330 core\n" : "#version 300 es\n";
  mainTexId_ = Shader::PropertyToID("_MainTex");
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  // A vertex array records the buffer bound at each glVertexAttribPointer call, so the buffer must
  // be bound before the pointers are set. Drawing then needs only the vertex array, and the
  // buffer's contents can be replaced freely.
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), (void*)offsetof(OverlayVertex, position));
  glEnableVertexAttribArray(kUV);
  glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), (void*)offsetof(OverlayVertex, uv));
  glEnableVertexAttribArray(kColor);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex), (void*)offsetof(OverlayVertex, color));
  glGenVertexArrays(1, &debugVao_);
  glGenBuffers(1, &debugVbo_);
  glBindVertexArray(debugVao_);
  glBindBuffer(GL_ARRAY_BUFFER, debugVbo_);
  glEnableVertexAttribArray(kPosition);
  // Four components because these positions are already in clip space, w included.
  glVertexAttribPointer(kPosition, 4, GL_FLOAT, GL_FALSE, sizeof(DebugClipVertex), (void*)offsetof(DebugClipVertex, clip));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DebugClipVertex), (void*)offsetof(DebugClipVertex, color));
  glBindVertexArray(0);
  // Makes a 1 x 1 opaque texture. Nearest filtering matters: the default minification filter
  // expects mipmaps, and without them the texture would be incomplete.
  auto solid = [](uint8_t v) {
    GLuint t;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    uint8_t px[4] = {v, v, v, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
  };
  white_ = solid(255);
  black_ = solid(0);
}

GLMesh* GLRenderBackend::MeshFor(const Mesh& m) {
  // Creates an empty entry on first use. References into an unordered_map survive later
  // insertions, so the returned pointer holds until Sweep or Release erases the entry.
  GLMesh& g = meshes_[Key(&m)];
  // The version decides whether the GPU copy is current. A changed mesh keeps its GL names and
  // only has its contents uploaded again.
  if (g.vao && g.version == m.version()) return &g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  const auto& v = m.vertices();
  const auto& n = m.normals();
  const auto& uv = m.uv();
  const auto& c = m.colors();
  std::vector<uint8_t> data(v.size() * kVertexStride);
  for (size_t i = 0; i < v.size(); ++i) {
    // Defaults for missing attributes: normal straight up and uv 0. Normals, uvs and colours may
    // be shorter than the positions; each vertex past their end keeps the default, which for
    // colour is white.
    float f[8] = {v[i].x, v[i].y, v[i].z, 0, 1, 0, 0, 0};
    if (i < n.size()) f[3] = n[i].x, f[4] = n[i].y, f[5] = n[i].z;
    if (i < uv.size()) f[6] = uv[i].x, f[7] = uv[i].y;
    Color32 col = i < c.size() ? ToColor32(c[i]) : Color32{255, 255, 255, 255};
    // Eight floats fill bytes 0 to 31 and the colour bytes 32 to 35, matching the attribute
    // offsets below.
    std::memcpy(&data[i * kVertexStride], f, sizeof f);
    std::memcpy(&data[i * kVertexStride + 32], &col, 4);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kVertexStride, (void*)0);
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kVertexStride, (void*)12);
  glEnableVertexAttribArray(kUV);
  glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, kVertexStride, (void*)24);
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride, (void*)32);
  // A divisor of 1 advances these once for each instance instead of each vertex. Their pointers
  // are not set here, because the offset depends on the batch; Execute sets them before each draw.
  for (GLuint a = kModel; a <= kInstanceUV; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // The element buffer binding is part of the vertex array's state, so this has to happen while
  // g.vao is bound, and the vertex array is unbound afterwards to keep later buffer bindings out
  // of it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.triangles().size() * 4), m.triangles().data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(m.triangles().size());
  g.version = m.version();
  return &g;
}

GLuint GLRenderBackend::TextureFor(const Texture* t, bool blackWhenMissing) {
  if (!t) return blackWhenMissing ? black_ : white_;
  // A render texture is sampled through its target's colour attachment, so reading one that has
  // not been drawn into yet creates it here.
  if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
    GLTarget* target = TargetFor(*rt);
    return target ? target->color : white_;
  }
  auto* t2 = dynamic_cast<const Texture2D*>(t);
  if (!t2 || t2->image().empty()) return blackWhenMissing ? black_ : white_;
  GLTex& g = textures_[Key(t)];
  // Filter and wrap modes are applied only during an upload, so a change to them shows up once the
  // texture's version has moved.
  if (g.tex && g.version == t->version()) return g.tex;
  if (!g.tex) glGenTextures(1, &g.tex);
  glBindTexture(GL_TEXTURE_2D, g.tex);
  // Image rows run top down; GL's v = 0 is the bottom row.
  Image img = t2->image();
  img.FlipVertically();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
  // Trilinear filtering needs mipmaps, so it turns them on even when the texture does not ask for
  // them.
  bool mips = t2->mipmaps() || t->filterMode() == FilterMode::Trilinear;
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  GLint mag = t->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  // Without mipmaps the minifying filter must not be a mipmap one, so it equals mag. With them,
  // Point stays blocky by taking the nearest texel of the nearest level, and other modes blend
  // both texels and levels.
  GLint min = !mips ? mag : t->filterMode() == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  GLint wrap = t->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = t->version();
  return g.tex;
}

GLTarget* GLRenderBackend::TargetFor(const RenderTexture& rt) {
  GLTarget& g = targets_[Key(&rt)];
  if (g.fbo && g.version == rt.version()) return &g;
  // A new version means the target is rebuilt from nothing, so its old contents are lost.
  // Resetting g also clears the depth name, which would otherwise still hold a deleted buffer if
  // the new version has no depth.
  if (g.fbo) {
    glDeleteFramebuffers(1, &g.fbo);
    glDeleteTextures(1, &g.color);
    if (g.depth) glDeleteRenderbuffers(1, &g.depth);
    g = {};
  }
  g.width = rt.width();
  g.height = rt.height();
  g.version = rt.version();
  GLint previous = 0;
  // This can run in the middle of a pass, when a material samples a render texture. The current
  // framebuffer must be put back afterwards, or the following draws would land in the new target.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &g.color);
  glBindTexture(GL_TEXTURE_2D, g.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  GLint filter = rt.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &g.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
  // Depth and stencil share one 24 + 8 bit buffer when a stencil is wanted, otherwise 16 bits of
  // depth are enough. A depth of 0 gives a colour-only target.
  if (rt.depth() > 0) {
    glGenRenderbuffers(1, &g.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    bool stencil = rt.hasStencil();
    glRenderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, g.width, g.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, g.depth);
  }
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("[ERROR] [RENDER] Render texture \"{}\" ({} x {}) cannot be drawn into (framebuffer status 0x{:x})",
               rt.name(), g.width, g.height, status);
    return nullptr;
  }
  return &g;
}

// Frees the GL objects of assets that no longer resolve. Each loop takes the iterator returned by
// erase, as the erased one is invalid. Execute calls this after drawing, when no pointer into the
// caches is in use.
void GLRenderBackend::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (AliveKey(it->first)) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (AliveKey(it->first)) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.tex);
    it = textures_.erase(it);
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (AliveKey(it->first)) {
      ++it;
      continue;
    }
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteTextures(1, &it->second.color);
    if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
    it = targets_.erase(it);
  }
}

// ---- 2. programs -----------------------------------------------------------------

// Expands `#include "Other.glsl"` (same folder) and reads
// `#pragma fp_default NAME x [y z w]` / `#pragma fp_default NAME white|black`.
bool GLRenderBackend::Preprocess(const std::string& file, std::string& out, Program& p, int depth) {
  // Appends the expanded text to out and the defaults to p, recursing for includes so that both
  // collect in reading order. Any failure returns false up the whole chain, and ProgramFor then
  // leaves the shader marked as failed.
  std::string text;
  if (!ReadText(file, text)) {
    Log::Error("[ERROR] [RENDER] {}: cannot read the shader file", file);
    return false;
  }
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Cuts leading blanks so that indented directives are recognised; a line of blanks becomes
    // empty. Ordinary lines are still copied from the untrimmed text.
    std::string trimmed = line.substr(line.find_first_not_of(" \t") == std::string::npos ? line.size()
                                                                                          : line.find_first_not_of(" \t"));
    if (trimmed.rfind("#include", 0) == 0) {
      size_t a = trimmed.find('"'), b = trimmed.rfind('"');
      std::string name = a != std::string::npos && b > a ? trimmed.substr(a + 1, b - a - 1) : "";
      // Only plain file names pass, which keeps includes in the including file's folder. The depth
      // limit ends circular includes: the top file is depth 0, and a file at depth 5 may not
      // include any more.
      if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos || depth > 4) {
        Log::Error("[ERROR] [RENDER] {}: bad include line \"{}\"", file, trimmed);
        return false;
      }
      std::string inc = (std::filesystem::path(file).parent_path() / name).string();
      if (!Preprocess(inc, out, p, depth + 1)) return false;
      continue;
    }
    if (trimmed.rfind("#pragma fp_default", 0) == 0) {
      std::istringstream words(trimmed.substr(18));
      std::string name, first;
      words >> name >> first;
      if (first == "white" || first == "black") {
        p.defaults.SetTexture(name, nullptr);
        // White is what SetMaterialUniforms assumes for a missing texture, so only black has to be
        // remembered.
        if (first == "black") p.blackTextures.emplace_back(Shader::PropertyToID(name), true);
      } else if (!first.empty()) {
        float v[4] = {0, 0, 0, 0};
        int n = 0;
        // std::stof throws on text that is not a number or is out of range. At most four numbers
        // are read.
        try {
          v[n++] = std::stof(first);
          std::string w;
          while (n < 4 && words >> w) v[n++] = std::stof(w);
        } catch (const std::exception&) {
          Log::Error("[ERROR] [RENDER] {}: bad default \"{}\"", file, trimmed);
          return false;
        }
        // One number is stored as a float, more as a vector padded with zeros: "1 0.5" becomes (1,
        // 0.5, 0, 0).
        if (n == 1) p.defaults.SetFloat(name, v[0]);
        else p.defaults.SetVector(name, {v[0], v[1], v[2], v[3]});
      }
      out += '\n';  // keeps line numbers; the compiler never sees our pragma
      continue;
    }
    out += line;
    out += '\n';
  }
  return true;
}

// Returns 0 on failure, a name GL does not give to a shader, after logging the driver's message.
GLuint GLRenderBackend::Compile(GLenum stage, const std::string& source, const std::string& file) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[4096] = {0};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error("[ERROR] [RENDER] {}: the {} stage does not compile ({}): {}", file,
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", desktop_ ? "GLSL 3.30" : "GLSL ES 3.00", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Builds a program on first request and caches the outcome by shader name. The same preprocessed
// body is compiled twice, with VERTEX or FRAGMENT defined to select the stage. Callers get null
// for a shader that cannot be used and skip the draw.
Program* GLRenderBackend::ProgramFor(const std::string& shader) {
  auto it = programs_.find(shader);
  if (it != programs_.end()) return it->second.failed ? nullptr : &it->second;
  Program& p = programs_[shader];
  // Set first so that each early return below leaves a failed entry. Later requests find it and
  // return null at once, so a broken shader is reported once and not every frame; Release clears
  // the entry and permits another try.
  p.failed = true;  // until it links
  p.file = Shader::FindSourceFile(shader);
  if (p.file.empty()) {
    Log::Error("[ERROR] [RENDER] Shader \"{}\" not found (Shaders/{}.glsl)", shader, shader);
    return nullptr;
  }
  std::string body;
  if (!Preprocess(p.file, body, p, 0)) return nullptr;
  // Goes after the version line, which GLSL requires to come first. The #line directive restarts
  // the count, so the injected lines do not shift the numbers in compile errors.
  const std::string prelude = "precision highp float;\nprecision highp int;\n#line 1\n";
  GLuint vs = Compile(GL_VERTEX_SHADER, versionLine_ + "#define VERTEX 1\n" + prelude + body, p.file);
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, versionLine_ + "#define FRAGMENT 1\n" + prelude + body, p.file) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return nullptr;
  }
  p.program = glCreateProgram();
  glAttachShader(p.program, vs);
  glAttachShader(p.program, fs);
  glLinkProgram(p.program);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096] = {0};
    glGetProgramInfoLog(p.program, sizeof log, nullptr, log);
    Log::Error("[ERROR] [RENDER] {}: the shader does not link: {}", p.file, log);
    glDeleteProgram(p.program);
    p.program = 0;
    return nullptr;
  }
  // glUniform1i below acts on the program in use, so it has to be bound before the samplers get
  // their units.
  glUseProgram(p.program);
  GLint count = 0;
  glGetProgramiv(p.program, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLsizei len = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p.program, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
    std::string n(name, static_cast<size_t>(len));
    // GL reports an array as "name[0]"; cutting at the bracket gives the name that materials use.
    if (auto b = n.find('['); b != std::string::npos) n.resize(b);
    GLint loc = glGetUniformLocation(p.program, n.c_str());
    if (n == "fp_ViewProj") p.viewProj = loc;
    else if (n == "fp_CameraPos") p.cameraPos = loc;
    else if (n == "fp_LightDir") p.lightDir = loc;
    else if (n == "fp_LightColor") p.lightColor = loc;
    else if (n == "fp_Time") p.time = loc;
    else if (n == "fp_ScreenSize") p.screenSize = loc;
    else if (n.rfind("fp_", 0) == 0) continue;
    else {
      Uniform u;
      u.id = Shader::PropertyToID(n);
      u.location = loc;
      u.type = type;
      if (type == GL_SAMPLER_2D) {
        // Each sampler gets its own unit in the order GL lists them. The unit is program state, so
        // setting it once here is enough, and later draws only bind textures to it.
        u.unit = unit++;
        glUniform1i(loc, u.unit);
      }
      p.uniforms.push_back(u);
    }
  }
  // Cleared only now that the program is linked and its uniforms are known.
  p.failed = false;
  return &p;
}

void GLRenderBackend::SetPassUniforms(Program& p, const CameraPass& pass) {
  // Uniform values stay with the program, so one upload a pass is enough. The program must already
  // be in use, since the glUniform calls go to the current one.
  if (p.passSerial == passSerial_) return;
  p.passSerial = passSerial_;
  if (p.viewProj >= 0) glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &pass.viewProjection[0][0]);
  if (p.cameraPos >= 0) glUniform3f(p.cameraPos, pass.position.x, pass.position.y, pass.position.z);
  if (p.lightDir >= 0) glUniform3f(p.lightDir, pass.lightDirection.x, pass.lightDirection.y, pass.lightDirection.z);
  if (p.lightColor >= 0) glUniform3f(p.lightColor, pass.lightColor.r, pass.lightColor.g, pass.lightColor.b);
  if (p.time >= 0) {
    Engine* e = Engine::CurrentOrNull();
    float t = e ? static_cast<float>(e->time().time) : 0;
    // At 10 seconds this gives (0.5, 10, 20, 30). Without an engine the time is 0.
    glUniform4f(p.time, t / 20, t, t * 2, t * 3);
  }
  if (p.screenSize >= 0) glUniform2f(p.screenSize, static_cast<float>(lastWidth_), static_cast<float>(lastHeight_));
}

// A value comes from the renderer's overrides, else the material, else the
// globals, else the shader's own default.
void GLRenderBackend::SetMaterialUniforms(Program& p, const Material& m, const Texture* mainTexture,
                                          const MaterialPropertyBlock* overrides) {
  MaterialPropertyBlock& globals = RenderWorld::Current().globals();
  for (const Uniform& u : p.uniforms) {
    // The draw's own main texture outranks every property. When it is null, _MainTex goes through
    // the ordinary lookup below.
    if (u.type == GL_SAMPLER_2D && u.id == mainTexId_ && mainTexture) {
      // The unit is selected before TextureFor runs, because an upload there binds the texture to
      // the active unit and would otherwise disturb another sampler.
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
      glBindTexture(GL_TEXTURE_2D, TextureFor(mainTexture, false));
      continue;
    }
    const ShaderValue* v = overrides ? overrides->Find(u.id) : nullptr;
    if (!v) v = m.properties().Find(u.id);
    if (!v) v = globals.Find(u.id);
    if (!v) v = p.defaults.Find(u.id);
    // A uniform found nowhere is set to zero. It can't be left alone, since it would keep the
    // value of the previous material drawn with this program.
    const Vector4 x = v ? v->vector : Vector4(0);
    switch (u.type) {
      case GL_SAMPLER_2D: {
        bool black = false;
        for (auto& [id, b] : p.blackTextures)
          if (id == u.id) black = b;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
        glBindTexture(GL_TEXTURE_2D, TextureFor(v && v->kind == ShaderValue::Kind::Texture ? v->texture.get() : nullptr, black));
        break;
      }
      case GL_FLOAT: glUniform1f(u.location, x.x); break;
      case GL_FLOAT_VEC2: glUniform2f(u.location, x.x, x.y); break;
      case GL_FLOAT_VEC3: glUniform3f(u.location, x.x, x.y, x.z); break;
      case GL_FLOAT_VEC4: glUniform4f(u.location, x.x, x.y, x.z, x.w); break;
      // Integers are stored as floats and truncated toward zero: 2.9 becomes 2.
      case GL_INT: glUniform1i(u.location, static_cast<GLint>(x.x)); break;
      default: break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

// ---- 3. state ----------------------------------------------------------------------

void GLRenderBackend::ApplyState(const Material& m, int stencilRef, bool mirrored) {
  // Sets each piece of state afresh instead of relying on what the previous batch left, so batches
  // may come in any order.
  switch (m.blend()) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha uses factor ONE so that the target's coverage stays right. Drawing alpha 0.5 over an
      // opaque pixel gives 0.5 + 1 * 0.5 = 1; with SRC_ALPHA it would fall to 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Premultiplied:
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds colour scaled by source alpha and keeps the target's alpha.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Multiply:
      glEnable(GL_BLEND);
      // The new colour is source times target, so 0.5 over 0.8 leaves 0.4; the target's alpha is
      // kept.
      glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
      break;
  }
  // Stays on even for a comparison of Always, because GL writes no depth while the test is
  // disabled.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(Compare(m.zTest()));
  glDepthMask(m.zWrite() ? GL_TRUE : GL_FALSE);
  if (m.cull() == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(m.cull() == CullMode::Back ? GL_BACK : GL_FRONT);
  }
  // Fronts are clockwise on screen; a mirroring model matrix turns them round.
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  uint8_t c = m.colorMask();
  glColorMask((c & ColorWriteR) != 0, (c & ColorWriteG) != 0, (c & ColorWriteB) != 0, (c & ColorWriteA) != 0);
  const StencilState& s = m.stencil();
  if (s.enabled()) {
    glEnable(GL_STENCIL_TEST);
    // The reference comes from the DrawItem and not from the material, since the planner may have
    // taken it from a property.
    glStencilFunc(Compare(s.comp), stencilRef, static_cast<GLuint>(s.readMask));
    glStencilOp(Op(s.fail), Op(s.zFail), Op(s.pass));
    glStencilMask(static_cast<GLuint>(s.writeMask));
  } else {
    glDisable(GL_STENCIL_TEST);
  }
}

// ---- 4. frame ----------------------------------------------------------------------

void GLRenderBackend::BindTarget(const RenderTexture* target) {
  if (target)
    if (GLTarget* t = TargetFor(*target)) {
      glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
      return;
    }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFbo_));
}

// Draws the whole plan: instance upload, camera passes in plan order, then the overlay on top.
// stats is reset here, so it describes this frame alone.
void GLRenderBackend::Execute(const FramePlan& plan, FrameStats& stats) {
  Init();
  stats = {};
  ++frames_;
  // Taken before anything else is bound. The caller chooses the screen by binding its framebuffer
  // before the call; it need not be 0.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFbo_);
  lastWidth_ = plan.width;
  lastHeight_ = plan.height;

  // All instances of the frame in one upload.
  size_t total = 0;
  // Counts up to passCount, because passes beyond it hold items of earlier frames.
  for (size_t i = 0; i < plan.passCount; ++i) total += plan.passes[i].items.size();
  instances_.resize(total * kInstanceFloats);
  {
    float* out = instances_.data();
    for (size_t i = 0; i < plan.passCount; ++i)
      for (const DrawItem& item : plan.passes[i].items) {
        // The layout is 64 bytes of matrix, 16 of colour and 16 of uv rect, 96 in all. It must
        // agree with kInstanceStride and with the offsets set before each draw.
        std::memcpy(out, &item.model[0][0], 64);
        std::memcpy(out + 16, &item.color[0], 16);
        std::memcpy(out + 20, &item.uvRect[0], 16);
        out += kInstanceFloats;
      }
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), instances_.data(),
               GL_STREAM_DRAW);

  size_t instanceBase = 0;
  for (size_t pi = 0; pi < plan.passCount; ++pi) {
    const CameraPass& pass = plan.passes[pi];
    ++passSerial_;
    ++stats.passes;
    BindTarget(pass.target);
    // The GL_STENCIL attachment can only be queried on the default framebuffer, hence the test for
    // 0. The flag is set after the first look, whatever the answer, so the query and the warning
    // do not repeat.
    if (!warnedStencil_ && !pass.target && screenFbo_ == 0) {
      GLint bits = 0;
      glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                            GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
      if (bits == 0)
        Log::Warning("[WARN] [RENDER] The window's framebuffer has no stencil buffer: stencil masks will not mask");
      warnedStencil_ = true;
    }
    GLint x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    GLsizei w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
    glViewport(x, y, w, h);
    if (pass.clear != CameraClearFlags::Nothing) {
      // glClear ignores the viewport. Without the scissor, a camera covering part of the screen
      // would wipe what other cameras have drawn.
      glEnable(GL_SCISSOR_TEST);
      glScissor(x, y, w, h);
      // Clears obey the write masks, and the last batch may have left some of them off; without
      // this reset those buffers would keep old contents.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glDepthMask(GL_TRUE);
      glStencilMask(0xFF);
      GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
      // Depth keeps the colour already there, so a later camera can draw over an earlier one.
      if (pass.clear != CameraClearFlags::Depth) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        bits |= GL_COLOR_BUFFER_BIT;
      }
      glClear(bits);
      glDisable(GL_SCISSOR_TEST);
    }
    for (const DrawBatch& b : pass.batches) {
      // The items of a batch share mesh, material, textures, overrides, winding and stencil
      // reference, so the first one speaks for them all.
      const DrawItem& first = pass.items[b.first];
      Program* p = ProgramFor(first.material->shader());
      // Skipping is harmless for the batches after it: each finds its instances through b.first
      // and not by counting the draws made.
      if (!p) continue;
      GLMesh* mesh = MeshFor(*first.mesh);
      if (mesh->indexCount == 0) continue;
      // Order matters here: both uniform setters write to the program in use.
      glUseProgram(p->program);
      SetPassUniforms(*p, pass);
      SetMaterialUniforms(*p, *first.material, first.mainTexture, first.overrides);
      ApplyState(*first.material, first.stencilRef, first.mirrored);
      glBindVertexArray(mesh->vao);
      // The pointers below capture the buffer bound at this moment. The mesh's vertex array was
      // set up with its own vertex buffer, so the instance buffer has to be bound first.
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      // Moving the pointers selects the batch's instances, as GL 3.3 and GLES 3.0 have no base
      // instance parameter. With 10 items in earlier passes and b.first = 3, base is 13 * 96 =
      // 1248, the colour starts at 1312 and the uv rect at 1328.
      const size_t base = (instanceBase + b.first) * kInstanceStride;
      for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride, (void*)(base + c * 16));
      glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, kInstanceStride, (void*)(base + 64));
      glVertexAttribPointer(kInstanceUV, 4, GL_FLOAT, GL_FALSE, kInstanceStride, (void*)(base + 80));
      glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
      ++stats.batches;
      ++stats.drawCalls;
      stats.instances += static_cast<int>(b.count);
      // A quad of 6 indices drawn 10 times counts 20 triangles.
      stats.triangles += static_cast<int64_t>(mesh->indexCount / 3) * b.count;
    }
    if (!pass.target) DrawDebug(plan, pass, stats);
    // Advances by all items of the pass, drawn or not, because the upload contains them all.
    instanceBase += pass.items.size();
  }
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFbo_));
  DrawOverlay(plan, stats);
  // Leave the state the way a window (or another drawer) expects to find it.
  glViewport(0, 0, plan.width, plan.height);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(0);
  // Done after drawing, every 120th frame, since checking each cached asset every frame would be
  // wasted work.
  if (frames_ % kSweepEvery == 0) Sweep();
}

// After the camera's scene, into its viewport and depth: tested, never written.
void GLRenderBackend::DrawDebug(const FramePlan& plan, const CameraPass& pass, FrameStats& stats) {
  // Runs while the pass's target and viewport are still bound. The lines are turned into triangles
  // for this camera on the CPU, with positions already in clip space, so no matrix is uploaded.
  if (plan.debug.empty()) return;
  Program* p = ProgramFor("Debug");
  if (!p) return;
  DebugView view;
  view.viewProjection = pass.viewProjection;
  view.eye = pass.position;
  view.forward = pass.forward;
  view.orthographic = pass.orthographic;
  view.widthPx = pass.viewport.width;
  view.heightPx = pass.viewport.height;
  plan.debug.Tessellate(view, debugVertices_);
  if (debugVertices_.empty()) return;
  glBindVertexArray(debugVao_);
  glBindBuffer(GL_ARRAY_BUFFER, debugVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(debugVertices_.size() * sizeof(DebugClipVertex)),
               debugVertices_.data(), GL_STREAM_DRAW);
  glUseProgram(p->program);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Lines are hidden by nearer scene geometry but leave the depth buffer unchanged for whatever is
  // drawn next.
  glDepthMask(GL_FALSE);
  // The triangles may wind either way, so none may be culled.
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(debugVertices_.size()));
  ++stats.drawCalls;
  glBindVertexArray(0);
}

// Draws the overlay's vertices in submission order over the finished frame. Blend, depth and
// stencil state are fixed for all of its draws; a material supplies its shader and uniform values,
// but ApplyState is not called.
void GLRenderBackend::DrawOverlay(const FramePlan& plan, FrameStats& stats) {
  const OverlayBatch& o = plan.overlay;
  if (o.empty()) return;
  // The last camera may have left a smaller viewport.
  glViewport(0, 0, plan.width, plan.height);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(o.vertices().size() * sizeof(OverlayVertex)),
               o.vertices().data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A new serial makes each program count as not set up yet, even one that a camera pass has just
  // used, so the overlay's screen size reaches it.
  ++passSerial_;
  const Material* defaultMat = RenderWorld::Current().DefaultMaterial("UI");
  for (const OverlayDraw& d : o.draws()) {
    const Material* m = d.material ? d.material : defaultMat;
    Program* p = ProgramFor(m->shader());
    if (!p || d.vertexCount == 0) continue;
    glUseProgram(p->program);
    // Of the built-ins only the screen size is set; there is no camera here to provide the others.
    if (p->passSerial != passSerial_) {
      p->passSerial = passSerial_;
      if (p->screenSize >= 0) glUniform2f(p->screenSize, float(plan.width), float(plan.height));
    }
    SetMaterialUniforms(*p, *m, d.texture, nullptr);
    if (d.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(GLint(d.clipRect.x), GLint(d.clipRect.y), GLsizei(d.clipRect.width), GLsizei(d.clipRect.height));
    } else {
      // Needed for each unclipped draw, or it would inherit the clip rectangle of the draw before
      // it.
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.firstVertex), static_cast<GLsizei>(d.vertexCount));
    ++stats.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// ---- 5. read-back ------------------------------------------------------------------

bool GLRenderBackend::ReadPixels(const RenderTexture* source, Image& out) {
  // Before the first Execute there is no frame and no known screen framebuffer to read.
  if (!ready_) return false;
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  // The screen has the size of the last executed plan; a render texture brings its own.
  int w = lastWidth_, h = lastHeight_;
  if (source) {
    GLTarget* t = TargetFor(*source);
    if (!t) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
    w = t->width;
    h = t->height;
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(screenFbo_));
  }
  if (w <= 0 || h <= 0) return false;
  // A multisampled screen (the window's anti-aliasing) is read through a
  // single-sampled copy: the blit resolves it, where reading it straight back is
  // not resolved by every driver (Mesa's software renderer gives one sample).
  GLint sampleBuffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  bool ok = true;
  std::optional<gl::ResolvedCopy> resolved;
  if (sampleBuffers > 0) {
    // The default framebuffer is read from its back buffer, another framebuffer from its first
    // colour attachment.
    resolved.emplace(w, h, !desktop_, screenFbo_ ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    ok = resolved->error() == GL_NO_ERROR;
  }
  out = Image(w, h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (ok) glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  // Ends the copy before the old binding is restored, so that the caller's framebuffer is what
  // remains bound.
  resolved.reset();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  out.FlipVertically();  // GL rows run bottom up
  return glGetError() == GL_NO_ERROR && ok;
}

// Frees everything the backend created and returns it to its state before Init. The maps are
// cleared as well, so no deleted name can be reused, and a later Execute builds it all again. The
// GL context must still be current.
void GLRenderBackend::Release() {
  if (!ready_) return;
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.tex);
  for (auto& [k, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  for (auto& [k, p] : programs_)
    if (p.program) glDeleteProgram(p.program);
  meshes_.clear();
  textures_.clear();
  targets_.clear();
  programs_.clear();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &overlayVbo_);
  glDeleteVertexArrays(1, &overlayVao_);
  glDeleteBuffers(1, &debugVbo_);
  glDeleteVertexArrays(1, &debugVao_);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &black_);
  ready_ = false;
}

}  // namespace

std::unique_ptr<RenderBackend> CreateGLRenderBackend() { return std::make_unique<GLRenderBackend>(); }

}  // namespace fp
