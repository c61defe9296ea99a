/*
 * Uploads the logical screen to a texture and paints it as one quad, skipping both when the same
 * pixels already stand in a framebuffer of the same size. The stored copy of the frame serves
 * twice: the next frame is compared with it, and the upload reads from it. The constructor,
 * Present and the destructor all need the texture's OpenGL context to be current.
 */
#include "platform/gl_presenter.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/screen_fit.h"

namespace halvorn::platform {

namespace {

// The screen's pixels row after row, as the texture takes them.
void CopyPixels(const Image& screen, std::vector<Color>& out) {
  out.resize(static_cast<size_t>(screen.Width()) * static_cast<size_t>(screen.Height()));
  auto next = out.begin();
  for (int y = 0; y < screen.Height(); ++y) next = std::ranges::copy(screen.Row(y), next).out;
}

// Padding bytes in Color would make memcmp report equal colours as different.
static_assert(std::has_unique_object_representations_v<Color>, "colours compare as their bytes");

bool SamePixels(const Image& screen, const std::vector<Color>& pixels) {
  if (pixels.size() != static_cast<size_t>(screen.Width()) * static_cast<size_t>(screen.Height())) {
    return false;
  }
  auto next = pixels.begin();
  for (int y = 0; y < screen.Height(); ++y) {
    auto row = screen.Row(y);
    // Colours are four plain bytes: equal rows are equal memory.
    if (std::memcmp(row.data(), &*next, row.size_bytes()) != 0) return false;
    next += static_cast<std::ptrdiff_t>(row.size());
  }
  return true;
}

}  // namespace

GlPresenter::GlPresenter() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Only level 0 is ever uploaded; the default minifying filter expects mipmaps, and the texture
  // would be incomplete with it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

GlPresenter::~GlPresenter() {
  glDeleteTextures(1, &texture_);
}

bool GlPresenter::Present(const Image& screen, Size framebuffer) {
  if (framebuffer != framebuffer_) valid_ = false;
  if (valid_ && SamePixels(screen, shown_)) return false;
  framebuffer_ = framebuffer;
  valid_ = true;
  // This must come before the upload, which reads shown_ and not the screen.
  CopyPixels(screen, shown_);

  const Size size{screen.Width(), screen.Height()};
  glBindTexture(GL_TEXTURE_2D, texture_);
  // textureSize_ starts at 0 x 0, so the first screen with pixels allocates the texture; later
  // frames of that size only replace its contents.
  if (size != textureSize_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 shown_.data());
    textureSize_ = size;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    shown_.data());
  }

  glViewport(0, 0, framebuffer.width, framebuffer.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // place.y counts down from the top. A 200-row screen at scale 3, placed 60 below the top of a
  // 720-high framebuffer, gets the lower edge 720 - 60 - 600 = 60.
  const ScreenPlacement place = FitScreen(size, framebuffer);
  // OpenGL counts rows from the bottom: the screen's top row goes to the top of the viewport.
  glViewport(place.x, framebuffer.height - place.y - size.height * place.scale,
             size.width * place.scale, size.height * place.scale);
  glEnable(GL_TEXTURE_2D);
  // The corners at -1 and 1 fill the viewport as long as the context's matrices are the identity.
  // The image's top row was uploaded first and so lies at texture coordinate 0, which is why 0
  // goes with the upper corners.
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2f(-1, -1);
  glTexCoord2f(1, 1);
  glVertex2f(1, -1);
  glTexCoord2f(1, 0);
  glVertex2f(1, 1);
  glTexCoord2f(0, 0);
  glVertex2f(-1, 1);
  glEnd();
  return true;
}

}  // namespace halvorn::platform
