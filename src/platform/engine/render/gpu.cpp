#include "platform/engine/render/gpu.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl32.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "platform/base/errors.h"
#include "platform/base/optional.h"
#include "platform/engine/render/damage.h"
#include "platform/engine/render/shaders.h"
#include "platform/engine/text/fonts.h"

namespace tresk {
namespace {

constexpr int kPictureSamples = 4;
// The pictures carry soft edges of their own, so in the window multisampling changed no edge that
// shows and cost a sixth of each frame. The saved pictures keep it.
constexpr int kWindowSamples = 0;
constexpr GLenum kMaskUnit = GL_TEXTURE0 + Geometry::kSlots;
constexpr int kMaskStep = 64;  // pixels

bool HasContext() { return glGetString(GL_VERSION) != nullptr; }

/// OpenGL ES 3.2 copies between textures as they are, where 3.0 draws through a framebuffer.
bool CopiesImages() {
  int major = 0;
  int minor = 0;
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) == 2 &&
         (major > 3 || (major == 3 && minor >= 2));
}

GLuint BuildProgram(const std::string& definitions) {
  const GLuint program = glCreateProgram();
  std::string problems;
  char log[1024] = {};
  const std::string fragment = "#version 300 es\n" + definitions + kFragmentShader;
  std::array<GLuint, 2> shaders{};
  for (const auto& [stage, source] :
       {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, kVertexShader},
        {GL_FRAGMENT_SHADER, fragment.c_str()}}) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    problems += log;
    glAttachShader(program, shader);
    glDeleteShader(shader);
    shaders[stage == GL_VERTEX_SHADER ? 0 : 1] = shader;
  }
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  // A shader marked for deletion lives, with its text and what the driver made of it, as long as
  // a program holds it; the linked program needs neither.
  for (const GLuint shader : shaders) glDetachShader(program, shader);
  if (!linked) throw InvalidOperationError("OpenGL ES 3 refused the shaders: " + problems);
  glUseProgram(program);
  constexpr GLint kUnits[] = {0, 1, 2, 3};
  static_assert(std::size(kUnits) >= Geometry::kSlots);
  glUniform1iv(glGetUniformLocation(program, "slots"), Geometry::kSlots, kUnits);
  glUniform1i(glGetUniformLocation(program, "masks"), Geometry::kSlots);
  glUniform1f(glGetUniformLocation(program, "fieldRange"),
              static_cast<float>(DistanceField::kSpread) / Gpu::kPageSize);
  return program;
}

void DescribeVertices() {
  struct Attribute {
    GLint count;
    GLenum type;
    GLboolean normalized;
    size_t offset;
  };
  constexpr Attribute kAttributes[] = {
      {2, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, position)},
      {4, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, uv)},
      {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GpuVertex, color)},
      {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GpuVertex, flash)},
      {4, GL_SHORT, GL_FALSE, offsetof(GpuVertex, clip)},
      {4, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(GpuVertex, kind)},
      {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GpuVertex, greyscale)},
  };
  for (GLuint location = 0; const Attribute& attribute : kAttributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, attribute.count, attribute.type, attribute.normalized,
                          sizeof(GpuVertex), reinterpret_cast<const void*>(attribute.offset));
  }
}

template <class T>
void FillBuffer(GLenum target, const std::vector<T>& values) {
  glBufferData(target, std::ssize(values) * sizeof(T), values.data(), GL_STREAM_DRAW);
}

/// The areas in whole pixels, those that still hold any.
std::vector<Rect> WholePixels(std::span<const Rect> areas) {
  std::vector<Rect> boxes;
  for (const Rect& area : areas) {
    const auto whole = [](float edge) { return static_cast<float>(static_cast<GLint>(edge)); };
    const Rect box =
        Rect::FromMinMax({whole(area.x), whole(area.y)}, {whole(area.XMax()), whole(area.YMax())});
    if (box.width > 0 && box.height > 0) boxes.push_back(box);
  }
  return boxes;
}

void Scissor(const Rect& area, GLint x, GLint y) {
  glScissor(static_cast<GLint>(area.x) + x, static_cast<GLint>(area.y) + y,
            static_cast<GLint>(area.width), static_cast<GLint>(area.height));
}

void BeginPass(GLuint target, Color background, TextureId masks) {
  glActiveTexture(kMaskUnit);
  glBindTexture(GL_TEXTURE_2D, masks);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glClearColor(background.r, background.g, background.b, background.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

/// Somewhere to draw that is not the window.
struct Gpu::Target {
  Target(int width, int height, int samples) {
    glGenRenderbuffers(1, &pixels);
    glBindRenderbuffer(GL_RENDERBUFFER, pixels);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenFramebuffers(1, &id);
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pixels);
  }
  ~Target() {
    if (id == 0) return;
    glDeleteFramebuffers(1, &id);
    glDeleteRenderbuffers(1, &pixels);
  }

  GLuint id = 0;
  GLuint pixels = 0;
};

Gpu::Gpu() {
  if (!HasContext()) OpenHiddenContext();
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(2, buffers_.data());
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  DescribeVertices();
  glGenFramebuffers(1, &maskBuffer_);
  glGenFramebuffers(1, &copyBuffer_);
  copiesImages_ = CopiesImages();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glEnable(GL_BLEND);
}

Gpu::~Gpu() {
  // A window that closed first took all of this with its context.
  if (!HasContext()) {
    for (auto* target : {&screen_, &smoothScreen_}) {
      if (*target) (*target)->id = (*target)->pixels = 0;
    }
    return;
  }
  screen_.reset();
  smoothScreen_.reset();
  DeleteTexture(maskTexture_);
  glDeleteFramebuffers(1, &maskBuffer_);
  glDeleteFramebuffers(1, &copyBuffer_);
  glDeleteBuffers(2, buffers_.data());
  glDeleteVertexArrays(1, &vertexArray_);
  for (const auto& [needs, program] : programs_) glDeleteProgram(program);
  if (!hiddenContext_) return;
  eglMakeCurrent(hiddenDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(hiddenDisplay_, hiddenContext_);
}

void Gpu::OpenHiddenContext() {
  constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  hiddenDisplay_ = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
  if (eglInitialize(hiddenDisplay_, nullptr, nullptr)) {
    hiddenContext_ = eglCreateContext(hiddenDisplay_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
  }
  if (!hiddenContext_ ||
      !eglMakeCurrent(hiddenDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, hiddenContext_)) {
    throw InvalidOperationError("OpenGL ES 3 is not available");
  }
}

TextureId Gpu::CreateTexture(TextureKind kind, int width, int height, int coordinateHeight) {
  TextureId texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
  const GLenum format = kind == TextureKind::DistanceField ? GL_R8 : GL_RGBA8;
  glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, format, width, height, 1);
  textureBytesMade_ += static_cast<size_t>(width) * height * (format == GL_R8 ? 1 : 4);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    glTexParameteri(GL_TEXTURE_2D_ARRAY, axis,
                    kind == TextureKind::Pattern ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }
  if (coordinateHeight != 0 && coordinateHeight != height) {
    rowScales_[texture] = static_cast<float>(coordinateHeight) / static_cast<float>(height);
  }
  return texture;
}

void Gpu::CopyArea(TextureId from, TextureId to, std::array<int, 2> at, std::array<int, 2> size,
                   std::array<int, 2> into) {
  if (copiesImages_) {
    glCopyImageSubData(from, GL_TEXTURE_2D_ARRAY, 0, at[0], at[1], 0, to, GL_TEXTURE_2D_ARRAY, 0,
                       into[0], into[1], 0, size[0], size[1], 1);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, copyBuffer_);
  glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, from, 0, 0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, to);
  glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, into[0], into[1], 0, at[0], at[1], size[0], size[1]);
  glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void Gpu::Upload(TextureId texture, TextureKind kind, int x, int y, int width, int height,
                 const void* pixels) {
  // A bitmap's bytes are blue first; the shader swaps them back.
  const GLenum format = kind == TextureKind::DistanceField ? GL_RED : GL_RGBA;
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y, 0, width, height, 1, format, GL_UNSIGNED_BYTE,
                  pixels);
}

void Gpu::DeleteTexture(TextureId texture) {
  rowScales_.erase(texture);
  glDeleteTextures(1, &texture);
}

void Gpu::ReleaseDeleted() {
  // The driver keeps what a batch of calls read until it takes that batch again for new calls, the
  // first one that is done when they come, and a still window sends none. So a few calls, each
  // sent on its own, take the batches that the last frames used one after another, as each is
  // still being drawn when the next comes: they cover much of the screen, where their empty clip
  // discards every pixel. One call alone, or calls with no area, which the driver is done with at
  // once, often left a page's old texture (9 MB) at home. More calls would make the driver more
  // batches, which it keeps.
  constexpr int kSends = 4;
  constexpr float kReach = 1024;
  if (drewWindow_ && !programs_.empty()) {
    std::vector<GpuVertex> corners(3);
    corners[1].position = {kReach, 0};
    corners[2].position = {0, kReach};
    FillBuffer(GL_ARRAY_BUFFER, corners);
    FillBuffer(GL_ELEMENT_ARRAY_BUFFER, std::vector<std::uint32_t>{0, 1, 2});
    for (GLenum slot = 0; slot < Geometry::kSlots; ++slot) {
      glActiveTexture(GL_TEXTURE0 + slot);
      glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, window_);
    glUseProgram(programs_.begin()->second);
    for (int send = 0; send < kSends; ++send) {
      glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
      glFlush();
    }
  }
  glFlush();
}

bool Gpu::PrepareScreen(int width, int height) {
  if (screen_ && screenSize_ == std::array{width, height}) return false;
  screenSize_ = {width, height};
  screen_.reset();
  smoothScreen_.reset();
  screen_ = std::make_unique<Target>(width, height, kWindowSamples);
  if (kWindowSamples > 0) smoothScreen_ = std::make_unique<Target>(width, height, 0);
  return true;
}

void Gpu::DrawToWindow(const Geometry& geometry, const Viewport& viewport,
                       std::span<const Rect> areas) {
  const auto& [x, y, width, height, background] = viewport;
  const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
  const std::vector<Rect> boxes =
      PrepareScreen(width, height) ? WholePixels({&whole, 1}) : WholePixels(areas);
  window_ = screen_->id;
  drewWindow_ = true;
  if (!boxes.empty()) Draw(geometry, screen_->id, {0, 0, width, height, background}, boxes);
  const Target& shown = smoothScreen_ ? *smoothScreen_ : *screen_;
  if (smoothScreen_) {
    // Smoothing needs the same rectangle on both sides, so it happens before the move into place.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_->id);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, smoothScreen_->id);
    for (const Rect& box : boxes) {
      const auto left = static_cast<GLint>(box.x);
      const auto bottom = static_cast<GLint>(box.y);
      const auto right = static_cast<GLint>(box.XMax());
      const auto top = static_cast<GLint>(box.YMax());
      glBlitFramebuffer(left, bottom, right, top, left, bottom, right, top, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    }
  }
  // The window's own buffer holds nothing from the frame before, and may be wider than the screen.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glClearColor(background.r, background.g, background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, shown.id);
  glBlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

std::vector<Rect> Gpu::DrawInPlace(const Geometry& geometry, const Viewport& viewport,
                                   std::span<const Rect> areas, unsigned framebuffer) {
  const auto& [x, y, width, height, background] = viewport;
  const std::vector<Rect> boxes = WholePixels(areas);
  if (boxes.empty()) return {};
  window_ = framebuffer;
  drewWindow_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
  if (std::ranges::find(boxes, whole) != boxes.end()) {
    // What the window has beyond the screen, if it is wider or taller.
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // The masks go to a buffer of their own, the rest to the window at the screen's place.
  Draw(geometry, framebuffer, viewport, boxes);
  std::vector<Rect> shown;
  for (const Rect& box : boxes) {
    shown.push_back(
        {static_cast<float>(x) + box.x, static_cast<float>(y) + box.y, box.width, box.height});
  }
  return shown;
}

Bitmap Gpu::DrawToBitmap(const Geometry& geometry, const Viewport& viewport) {
  const int width = viewport.width;
  const int height = viewport.height;
  const Target smooth(width, height, kPictureSamples);
  const Target flat(width, height, 0);
  Draw(geometry, smooth.id, viewport);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, flat.id);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);

  std::vector<Bytes4> rows(static_cast<size_t>(width) * height);
  glBindFramebuffer(GL_FRAMEBUFFER, flat.id);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    const Bytes4* row = &rows[static_cast<size_t>(height - 1 - y) * width];
    std::transform(
        row, row + width, &bitmap.pixels[static_cast<size_t>(y) * width],
        [](Bytes4 rgba) { return 0xFF000000u | rgba[0] << 16 | rgba[1] << 8 | rgba[2]; });
  }
  return bitmap;
}

void Gpu::PrepareMaskBuffer(const Geometry& geometry, int width, int height) {
  // Only as large as the masks' shapes reach: what lies beyond them is cut whole anyway. It grows
  // and shrinks in steps, so that a mask that moves does not make a new one every frame.
  float left = static_cast<float>(width);
  float bottom = static_cast<float>(height);
  float right = 0;
  float top = 0;
  for (size_t i = 0; i < geometry.batches.size(); ++i) {
    if (!geometry.batches[i].drawsMasks) continue;
    const size_t end = i + 1 == geometry.batches.size() ? geometry.indices.size()
                                                        : geometry.batches[i + 1].firstIndex;
    for (size_t index = geometry.batches[i].firstIndex; index < end; ++index) {
      const Vector2 corner = geometry.vertices[geometry.indices[index]].position;
      left = std::min(left, corner.x);
      bottom = std::min(bottom, corner.y);
      right = std::max(right, corner.x);
      top = std::max(top, corner.y);
    }
  }
  const auto inside = [](float edge, int size) {
    return std::clamp(static_cast<int>(std::floor(edge)), 0, size);
  };
  maskOrigin_ = {inside(left, width), inside(bottom, height)};
  // The driver builds a variant of each masked program for each kind of buffer, and a side that
  // is a power of two makes a kind of its own: the buffer's sides are none.
  const auto stepped = [](int size, int most) {
    const int step = (std::max(size, 0) + kMaskStep) / kMaskStep * kMaskStep;
    return std::min(std::has_single_bit(static_cast<unsigned>(step)) ? step + kMaskStep : step,
                    most);
  };
  const std::array size{stepped(inside(std::ceil(right), width) - maskOrigin_[0], width),
                        stepped(inside(std::ceil(top), height) - maskOrigin_[1], height)};
  // A buffer stepped past the screen's edge moves back inside it.
  for (int axis : {0, 1}) {
    maskOrigin_[axis] = std::min(maskOrigin_[axis], std::array{width, height}[axis] - size[axis]);
  }
  if (maskSize_ == size) return;
  maskSize_ = size;
  glActiveTexture(kMaskUnit);
  DeleteTexture(maskTexture_);
  glGenTextures(1, &maskTexture_);
  glBindTexture(GL_TEXTURE_2D, maskTexture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size[0], size[1]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, maskBuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, maskTexture_, 0);
}

std::uint8_t Gpu::Served(std::uint8_t needs) {
  // The letters' fields and the looks cost a pixel a few sums, and a vertex without them leaves
  // its pixels as they were, while each program takes the driver over a megabyte: one program
  // does both for every batch that needs either. What reads a texture more stays apart.
  constexpr std::uint8_t kSums = Geometry::kGlyphs | Geometry::kLook;
  return (needs & kSums) != 0 ? needs | kSums : needs;
}

unsigned Gpu::KeyOf(const Geometry::Batch& batch) {
  const auto slots = std::ranges::count_if(batch.textures, [](TextureId id) { return id != 0; });
  return static_cast<unsigned>(slots) | Served(batch.needs) << 3 | batch.drawsMasks << 7;
}

unsigned Gpu::ProgramFor(const Geometry::Batch& batch) {
  const auto slots = std::ranges::count_if(batch.textures, [](TextureId id) { return id != 0; });
  const std::uint8_t wanted = Served(batch.needs);
  auto [found, isNew] = programs_.try_emplace(KeyOf(batch), 0);
  if (!isNew) return found->second;
  holdsCompiler_ = true;
  const auto define = [](const char* name, auto value) {
    return std::string("#define ") + name + " " + std::to_string(value) + "\n";
  };
  const auto needs = [&](std::uint8_t need) { return (wanted & need) != 0 ? 1 : 0; };
  return found->second = BuildProgram(
             define("SLOTS", slots) + define("GLYPHS", needs(Geometry::kGlyphs)) +
             define("PATTERN", needs(Geometry::kPattern)) +
             define("MASKED", needs(Geometry::kMasked)) + define("LOOK", needs(Geometry::kLook)) +
             define("DRAWS_MASKS", batch.drawsMasks ? 1 : 0));
}

bool Gpu::PrepareTwoPages(TextureId page) {
  if (!drewWindow_) return false;
  std::vector<Geometry::Batch> twins;
  for (const auto& [key, program] : programs_) {
    const Geometry::Batch twin{.textures = {page, page},
                               .drawsMasks = (key >> 7 & 1) != 0,
                               .needs = static_cast<std::uint8_t>(key >> 3 & 15)};
    // What is cut by masks reads their buffer too, which is of one kind once there is one.
    const bool masked = twin.drawsMasks || (twin.needs & Geometry::kMasked) != 0;
    if ((key & 7) != 1 || prepared_.contains(KeyOf(twin)) || (masked && maskTexture_ == 0)) {
      continue;
    }
    twins.push_back(twin);
  }
  if (twins.empty()) return false;
  // One triangle with no area: the driver makes the variant for the call, which draws nothing.
  FillBuffer(GL_ARRAY_BUFFER, std::vector<GpuVertex>(3));
  FillBuffer(GL_ELEMENT_ARRAY_BUFFER, std::vector<std::uint32_t>{0, 1, 2});
  glActiveTexture(kMaskUnit);
  glBindTexture(GL_TEXTURE_2D, maskTexture_);
  for (GLenum slot = 0; slot < Geometry::kSlots; ++slot) {
    glActiveTexture(GL_TEXTURE0 + slot);
    glBindTexture(GL_TEXTURE_2D_ARRAY, page);
  }
  for (const Geometry::Batch& twin : twins) {
    glBindFramebuffer(GL_FRAMEBUFFER, twin.drawsMasks ? maskBuffer_ : window_);
    glBlendFunc(GL_ONE, twin.drawsMasks ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ProgramFor(twin));
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    prepared_.insert(KeyOf(twin));
  }
  return true;
}

bool Gpu::ReleaseCompiler() {
  if (!std::exchange(holdsCompiler_, false)) return false;
  glReleaseShaderCompiler();
  return true;
}

void Gpu::DrawBatches(std::span<const Geometry::Batch> batches, size_t end, bool masks,
                      const Viewport& viewport) {
  // A mask adds to its own channel and leaves the other three alone.
  glBlendFunc(GL_ONE, masks ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  unsigned current = 0;
  for (size_t i = 0; i < batches.size(); ++i) {
    const Geometry::Batch& batch = batches[i];
    if (batch.drawsMasks != masks) continue;
    if (const unsigned program = ProgramFor(batch); program != std::exchange(current, program)) {
      glUseProgram(program);
      glUniform2f(glGetUniformLocation(program, "screenSize"), static_cast<float>(viewport.width),
                  static_cast<float>(viewport.height));
      glUniform4i(glGetUniformLocation(program, "maskBox"), maskOrigin_[0], maskOrigin_[1],
                  maskOrigin_[0] + maskSize_[0], maskOrigin_[1] + maskSize_[1]);
    }
    std::array<GLfloat, Geometry::kSlots> rows{};
    for (GLenum slot = 0; slot < Geometry::kSlots; ++slot) {
      glActiveTexture(GL_TEXTURE0 + slot);
      glBindTexture(GL_TEXTURE_2D_ARRAY, batch.textures[slot]);
      const auto scale = rowScales_.find(batch.textures[slot]);
      rows[slot] = scale == rowScales_.end() ? 1 : scale->second;
    }
    glUniform1fv(glGetUniformLocation(current, "rows"), Geometry::kSlots, rows.data());
    const size_t last = i + 1 == batches.size() ? end : batches[i + 1].firstIndex;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(last - batch.firstIndex), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
  }
}

void Gpu::Draw(const Geometry& geometry, unsigned target, const Viewport& viewport,
               std::span<const Rect> areas) {
  const auto& [x, y, width, height, background] = viewport;
  Color ground = background;
  FillBuffer(GL_ARRAY_BUFFER, geometry.vertices);
  struct Drawn {
    std::span<const Geometry::Batch> batches;
    size_t end = 0;
    Optional<Rect> area;
  };
  std::vector<Drawn> drawn;
  std::vector<Pass> passes;
  if (areas.empty()) {
    FillBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indices);
    drawn.push_back({geometry.batches, geometry.indices.size()});
  } else {
    passIndices_.clear();
    // The ground is drawn by each pass's clear.
    const size_t from = geometry.afterGround;
    if (from != 0) {
      const auto channel = [&](int at) { return static_cast<float>(geometry.ground[at]) / 255; };
      ground = {channel(0), channel(1), channel(2), 1};
    }
    for (const Rect& area : areas) {
      for (const Part& part : PartsOf(geometry, area)) {
        Pass& pass =
            passes.emplace_back(PassOver(geometry, part.area, std::max(part.firstTriangle, from)));
        for (Geometry::Batch& batch : pass.batches) batch.firstIndex += passIndices_.size();
        passIndices_.insert(passIndices_.end(), pass.indices.begin(), pass.indices.end());
        drawn.push_back({{}, passIndices_.size(), part.area});
      }
    }
    // Only now that no pass is added, which would move them.
    for (size_t each = 0; each < passes.size(); ++each) drawn[each].batches = passes[each].batches;
    FillBuffer(GL_ELEMENT_ARRAY_BUFFER, passIndices_);
    glEnable(GL_SCISSOR_TEST);
  }
  if (std::ranges::any_of(geometry.batches, &Geometry::Batch::drawsMasks)) {
    PrepareMaskBuffer(geometry, width, height);
    // The screen's corner lies below and left of the buffer's.
    const auto [left, bottom] = maskOrigin_;
    glViewport(-left, -bottom, width, height);
    for (const auto& [batches, end, area] : drawn) {
      // Outside the passes that something cut by a mask draws in, the buffer keeps whatever it
      // had: nothing reads it there.
      if (std::ranges::none_of(batches, [](const Geometry::Batch& batch) {
            return !batch.drawsMasks && (batch.needs & Geometry::kMasked) != 0;
          })) {
        continue;
      }
      if (area) Scissor(*area, -left, -bottom);
      BeginPass(maskBuffer_, Color::Clear(), 0);
      DrawBatches(batches, end, true, viewport);
    }
  }
  glViewport(x, y, width, height);
  for (const auto& [batches, end, area] : drawn) {
    if (area) Scissor(*area, x, y);
    BeginPass(target, ground.WithAlpha(1), maskTexture_);
    DrawBatches(batches, end, false, viewport);
  }
  if (!areas.empty()) glDisable(GL_SCISSOR_TEST);
}

}  // namespace tresk
