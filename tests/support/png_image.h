#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace musurvey::testing {

struct Pixel {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The largest difference of one colour channel between two pixels, 0 to 255.
int channelDistance(const Pixel& a, const Pixel& b);

// A PNG file decoded into its pixels (by cairo); width and height 0 when the bytes are no PNG.
class PngImage {
 public:
  explicit PngImage(const std::string& pngBytes);

  int width() const { return width_; }
  int height() const { return height_; }
  Pixel at(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// The share of pixels (0 to 1) in which the images differ by more than `tolerance` in some
// channel; 1 when their sizes differ.
double differingShare(const PngImage& a, const PngImage& b, int tolerance);

}  // namespace musurvey::testing
