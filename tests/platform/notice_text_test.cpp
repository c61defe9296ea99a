// Lines of text in the window's own font: where their pixels go, the notice's band, how a long
// text is wrapped, and the screen that says why the game stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/notice_font.h"
#include "platform/notice_text.h"
#include "platform/stop_screen.h"
#include "platform/text_wrap.h"

namespace halvorn::platform {
namespace {

constexpr Color kRedUnderneath{255, 0, 0, 255};

// The image as rows of characters: '#' ink, '=' band, '.' anything else.
std::vector<std::string> InkPicture(const Image& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int x = 0; x < image.Width(); ++x) {
      const Color c = image.At(x, y);
      row += c == kNoticeInk ? '#' : c == kNoticeBand ? '=' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// True when `part` is found in `image` with its top-left corner at some pixel.
bool Holds(const Image& image, const Image& part) {
  for (int y = 0; y + part.Height() <= image.Height(); ++y) {
    for (int x = 0; x + part.Width() <= image.Width(); ++x) {
      if (image.SubImage(x, y, part.Width(), part.Height()) == part) return true;
    }
  }
  return false;
}

// A line of text in ink on the band, exactly as large as its glyphs.
Image Written(std::string_view text) {
  Image image(TextWidth(text), kGlyphHeight);
  image.Fill(kNoticeBand);
  DrawText(image, 0, 0, text, kNoticeInk);
  return image;
}

TEST(NoticeText, GlyphsGoInCellsOfSixAtTheScaleAndLeaveTheRestAlone) {
  Image image(14, 9);
  image.Fill(kRedUnderneath);
  DrawText(image, 1, 1, "l1", kNoticeInk);
  const std::vector<std::string> expected = {
      "..............",  //
      ".#.......#....",  //
      ".#......##....",  //
      ".#.......#....",  //
      ".#.......#....",  //
      ".#.......#....",  //
      ".#.......#....",  //
      ".#####..###...",  //
      "..............",
  };
  EXPECT_EQ(InkPicture(image), expected);
  EXPECT_EQ(image.At(0, 0), kRedUnderneath);
  EXPECT_EQ(TextWidth("l1"), 11);

  Image large(12, 16);
  DrawText(large, 0, 0, "-", kNoticeInk, 2);
  EXPECT_EQ(InkPicture(large)[6], "..######....");
  EXPECT_EQ(InkPicture(large)[7], "..######....");
  EXPECT_EQ(InkPicture(large)[5], "............");
  EXPECT_EQ(TextWidth("--", 2), 22);
}

TEST(NoticeText, ANoticeIsLightTextOnADarkBandWithAMarginAndNothingOutside) {
  Image image(20, 14);
  image.Fill(kRedUnderneath);
  DrawNotice(image, 3, 2, "OK");
  const int width = NoticeWidth("OK");
  const int height = NoticeHeight();
  EXPECT_EQ(width, 11 + 2 * kNoticeMargin);
  int ink = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const bool inBand = x >= 3 && x < 3 + width && y >= 2 && y < 2 + height;
      const Color c = image.At(x, y);
      if (!inBand) {
        EXPECT_EQ(c, kRedUnderneath) << x << ", " << y;
      } else {
        EXPECT_TRUE(c == kNoticeBand || c == kNoticeInk) << x << ", " << y;
        ink += c == kNoticeInk;
      }
    }
  }
  EXPECT_TRUE(Holds(image, Written("OK")));
  EXPECT_GT(ink, 20);
  // The band reaches beyond the glyphs by the margin all round.
  EXPECT_EQ(image.At(3, 2), kNoticeBand);
  EXPECT_EQ(image.At(3 + width - 1, 2 + height - 1), kNoticeBand);
}

TEST(TextWrap, BreaksBetweenWordsCutsLongWordsAndKeepsLineFeeds) {
  EXPECT_EQ(WrapText("cannot read the disk", 10),
            (std::vector<std::string>{"cannot", "read the", "disk"}));
  EXPECT_EQ(WrapText("/a/very/long/path x", 8),
            (std::vector<std::string>{"/a/very/", "long/pat", "h x"}));
  EXPECT_EQ(WrapText("one\ntwo three", 20), (std::vector<std::string>{"one", "two three"}));
  EXPECT_EQ(WrapText("exactly ten", 11), (std::vector<std::string>{"exactly ten"}));
  EXPECT_EQ(WrapText("", 5), (std::vector<std::string>{""}));
}

TEST(StopScreen, SaysTheGameStoppedAndWhyWrappedToTheWidth) {
  EXPECT_EQ(StopScreenSize({1008, 720}), (Size{336, 240}));
  EXPECT_EQ(StopScreenSize({1920, 1080}), (Size{384, 216}));
  EXPECT_EQ(StopScreenSize({300, 100}), (Size{300, 100}));

  const std::string reason =
      "error detecting game, no game files found on the disk /home/player/games/some folder";
  const Image screen = StopScreen({336, 240}, reason);
  EXPECT_TRUE(Holds(screen, Written("ERROR DETECTING GAME,")));
  EXPECT_TRUE(Holds(screen, Written("SOME FOLDER")));
  // Nothing goes past the right margin.
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 336 - 8; x < 336; ++x) ASSERT_EQ(screen.At(x, y), kNoticeBand) << x << ", " << y;
  }
  EXPECT_NE(StopScreen({336, 240}, "another reason"), screen);
}

}  // namespace
}  // namespace halvorn::platform
