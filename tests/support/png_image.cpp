/*
 * Decodes a PNG held in memory with cairo and compares two such images pixel by pixel. Cairo pulls
 * the bytes through readBytes, and the constructor copies the decoded rows into an array of its
 * own, so no cairo object outlives it. Bytes that cannot be decoded leave an image of 0 x 0, which
 * differingShare counts as wholly different.
 */
#include "support/png_image.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace musurvey::testing {
namespace {

struct Reader {
  const std::string& bytes;
  std::size_t position = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<Reader*>(closure);
  // Cairo needs exactly `length` bytes, so a shorter rest is an error. `position` never passes the
  // size, so the subtraction cannot wrap.
  if (reader->bytes.size() - reader->position < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes.data() + reader->position, length);
  reader->position += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

int channelDistance(const Pixel& a, const Pixel& b) {
  // The largest difference counts, not the sum: (10, 20, 30) and (12, 15, 30) are 5 apart.
  return std::max(
      {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

PngImage::PngImage(const std::string& pngBytes) {
  Reader reader{pngBytes};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &reader);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    // Cairo asks for a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    width_ = cairo_image_surface_get_width(surface);
    height_ = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
      // Rows are copied one by one because cairo's stride sets where each begins, while `pixels_`
      // holds them without gaps.
      std::memcpy(&pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)],
                  data + static_cast<std::ptrdiff_t>(y) * stride,
                  static_cast<std::size_t>(width_) * 4);
    }
  }
  // Cairo returns a surface object even on failure, so it is released on both paths.
  cairo_surface_destroy(surface);
}

Pixel PngImage::at(int x, int y) const {
  // No decoded channel can be -1, so a place outside the image is never mistaken for a colour.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {-1, -1, -1};
  // cairo's pixels are native 32-bit words: alpha or unused, red, green, blue from the top.
  const std::uint32_t word =
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
              static_cast<std::size_t>(x)];
  return {static_cast<int>(word >> 16 & 0xFF), static_cast<int>(word >> 8 & 0xFF),
          static_cast<int>(word & 0xFF)};
}

double differingShare(const PngImage& a, const PngImage& b, int tolerance) {
  // The check for width 0 also keeps the division below from dividing by zero.
  if (a.width() != b.width() || a.height() != b.height() || a.width() == 0) return 1;
  long differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (channelDistance(a.at(x, y), b.at(x, y)) > tolerance) ++differing;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

}  // namespace musurvey::testing
