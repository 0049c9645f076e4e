#pragma once

// Script helpers for the tests of menus, controls and dialogs on the headless host.

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"

// Queues keys: key codes, and plain characters given as codes below 100h.
inline void QueueKeys(host::HeadlessHost& host, const std::vector<uint16_t>& keys) {
  for (uint16_t key : keys) {
    if (key < 0x100) {
      host.QueueText(std::string(1, static_cast<char>(key)));
    } else {
      host.QueueKey(key);
    }
  }
}

// The first screen row that shows `text`, -1 when none does.
inline int ScreenRowWith(const host::HeadlessHost& host, const std::string& text) {
  std::vector<std::string> rows = host.ScreenText();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].find(text) != std::string::npos) return static_cast<int>(row);
  }
  return -1;
}
