/*
 * Loads a screenshot from a binary PPM and formats colours for messages. A bad header or too few
 * pixel bytes throws, so a returned Picture has its full width * height * 3 bytes.
 */
#include "picture.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace cells {

std::string Hex(Rgb colour) {
  // Seven characters and the closing zero, which fits as long as each channel is 0 to 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
  return text;
}

namespace {

// The header's next number; a comment runs from "#" to the end of its line.
int HeaderNumber(std::istream& in) {
  in >> std::ws;
  while (in.peek() == '#') {
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    in >> std::ws;
  }
  int number = 0;
  in >> number;
  return number;
}

}  // namespace

Picture ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic(2, ' ');
  in.read(magic.data(), 2);
  Picture picture;
  picture.width = HeaderNumber(in);
  picture.height = HeaderNumber(in);
  const int maximum = HeaderNumber(in);
  // Exactly one byte is taken: skipping all white space would also swallow leading pixel bytes
  // such as 0x0A or 0x20.
  in.get();  // the one blank before the pixels
  if (!in || magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0) {
    throw std::runtime_error(path + ": not a PPM of eight bits a channel");
  }
  picture.bytes.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  in.read(reinterpret_cast<char*>(picture.bytes.data()),
          static_cast<std::streamsize>(picture.bytes.size()));
  if (!in) throw std::runtime_error(path + ": cut short");
  return picture;
}

}  // namespace cells
