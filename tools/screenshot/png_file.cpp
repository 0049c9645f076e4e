/*
 * Encodes a picture as a PNG through libpng, one row at a time from the top. The file is opened
 * before libpng's structures are made, so a path that cannot be created leaves nothing to free.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool WritePng(const host::TextPicture& picture, const std::string& path, std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot create " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Covers both failures, since info stays null when png is null; the destroy call accepts a null
  // png.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory";
    return false;
  }
  // libpng reports its errors by a long jump back here; nothing with a destructor is made
  // between this point and the end of the writing.
  if (setjmp(png_jmpbuf(png))) {
    // The file closes itself on return, but a partly written one stays on disk.
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path;
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  static_assert(sizeof(host::Rgb) == 3, "pixels are written as they are stored");
  for (int y = 0; y < picture.height; ++y) {
    // Rows lie end to end without padding: at width 720, row 2 starts at pixel 1440.
    const host::Rgb* row = &picture.pixels[static_cast<size_t>(y * picture.width)];
    png_write_row(png, reinterpret_cast<png_const_bytep>(row));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
