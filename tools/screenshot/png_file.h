#pragma once

#include <string>

#include "host/picture/text_picture.h"

// Writes the picture as an 8-bit RGB PNG file; returns false with `error` set when it cannot.
bool WritePng(const host::TextPicture& picture, const std::string& path, std::string& error);
