#pragma once

#include <cstdint>

// A view over a colour palette: a length-prefixed byte string in which entry i (from 1) is
// byte i. An empty palette maps nothing: a colour index passes through unchanged.
class TPalette {
 public:
  constexpr TPalette() = default;
  // `data` points at the length byte; it must live as long as the palette is used.
  explicit constexpr TPalette(const uint8_t* data) : data_(data) {}
  explicit TPalette(const char* data) : data_(reinterpret_cast<const uint8_t*>(data)) {}

  constexpr int Length() const { return data_ == nullptr ? 0 : data_[0]; }
  constexpr bool Empty() const { return Length() == 0; }
  constexpr uint8_t operator[](int index) const { return data_[index]; }
  constexpr const uint8_t* Data() const { return data_; }

 private:
  const uint8_t* data_ = nullptr;  // not owned
};
