// What the window shows over the app's frame stays out of the frame: the frames an app draws,
// the ones a screenshot or a recording keeps, never hold a notice.
#include <gtest/gtest.h>

#include "platform/frame.h"
#include "platform/headless_loop.h"
#include "platform/notice_text.h"
#include "platform/timed_notice.h"
#include "platform/window_overlay.h"

namespace halvorn::platform {
namespace {

constexpr Color kGreen{0, 160, 0, 255};

// An app that fills its screen and has a word to say about its state.
struct NoticingApp : App {
  Size Layout(int, int) override { return {64, 40}; }
  Result<Flow> Update(const Input&) override { return {}; }
  void Draw(Image& screen) override { screen.Fill(kGreen); }
  std::string_view Notice() const override { return "REPLAY"; }
};

Image Filled(int width, int height) {
  Image image(width, height);
  image.Fill(kGreen);
  return image;
}

// The pixels that differ between two images of the same size, as a bounding box.
struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
Box Differences(const Image& a, const Image& b) {
  Box box;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.At(x, y) == b.At(x, y)) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

TEST(WindowOverlay, TheNoticesGoOnACopyInTheTopRightCornerOneUnderTheOther) {
  const Image frame = Filled(64, 40);
  const Image shown = ComposeOverlay(frame, {"END", ""});
  EXPECT_EQ(frame, Filled(64, 40));
  const Box one = Differences(frame, shown);
  EXPECT_EQ(one.right, 62);
  EXPECT_EQ(one.top, 1);
  EXPECT_EQ(one.right - one.left + 1, NoticeWidth("END"));
  EXPECT_EQ(one.bottom - one.top + 1, NoticeHeight());
  EXPECT_EQ(shown.At(62, 1), kNoticeBand);

  const Box two = Differences(frame, ComposeOverlay(frame, {"END", "SAVED"}));
  EXPECT_EQ(two.bottom, 1 + 2 * NoticeHeight());
  EXPECT_EQ(two.right - two.left + 1, NoticeWidth("SAVED"));
  // The window's notice alone takes the top.
  EXPECT_EQ(ComposeOverlay(frame, {"", "SAVED"}).At(62, 1), kNoticeBand);
  EXPECT_EQ(ComposeOverlay(frame, {}), frame);
}

TEST(WindowOverlay, TheAppsFramesHoldNoNoticeOnlyTheWindowsCompositionDoes) {
  NoticingApp app;
  Image screen(0, 0);
  DrawFrame(app, {640, 400}, screen);
  EXPECT_EQ(screen, Filled(64, 40));
  HeadlessLoop loop(app, {640, 400});
  ASSERT_TRUE(loop.Step());
  EXPECT_EQ(loop.Screen(), Filled(64, 40));
  EXPECT_NE(ComposeOverlay(screen, {std::string(app.Notice()), ""}), screen);
}

TEST(TimedNotice, ShowsForItsTicksAndThenGoes) {
  TimedNotice notice;
  EXPECT_EQ(notice.Text(), "");
  notice.Show("SCREENSHOT SAVED", 90);
  notice.Pass(89);
  EXPECT_EQ(notice.Text(), "SCREENSHOT SAVED");
  notice.Pass(1);
  EXPECT_EQ(notice.Text(), "");
  notice.Show("SCREENSHOT SAVED", 90);
  notice.Pass(60);
  notice.Show("SCREENSHOT FAILED", 90);  // a new notice starts its time anew
  notice.Pass(60);
  EXPECT_EQ(notice.Text(), "SCREENSHOT FAILED");
}

}  // namespace
}  // namespace halvorn::platform
