#pragma once

#include <vector>

#include "platform/app.h"
#include "platform/image.h"

namespace halvorn::platform {

// Shows the logical screen in the current OpenGL context: the image goes up as one texture and
// is drawn with nearest-neighbour scaling at the largest whole scale that fits, centred on
// black. A frame equal to the one on show is not sent again unless the window needs repainting,
// so a still screen costs no upload and no buffer swap.
class GlPresenter {
 public:
  GlPresenter();
  ~GlPresenter();
  GlPresenter(const GlPresenter&) = delete;
  GlPresenter& operator=(const GlPresenter&) = delete;

  // True when the frame was drawn and the buffers must be swapped.
  bool Present(const Image& screen, Size framebuffer);
  // The window's content was lost (exposed, resized): the next frame is drawn in any case.
  void Invalidate() { valid_ = false; }
  // The frame on show is in place in a framebuffer of this size: it need not be sent again.
  bool Shows(Size framebuffer) const { return valid_ && framebuffer == framebuffer_; }

 private:
  unsigned texture_ = 0;
  Size textureSize_;
  Size framebuffer_;
  std::vector<Color> shown_;
  bool valid_ = false;
};

}  // namespace halvorn::platform
