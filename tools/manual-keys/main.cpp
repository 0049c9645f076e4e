// Prints every key the viewer acts on, one a line: its name as the manual page writes it, a tab,
// and where it acts. The keys are read from the program itself, running on the headless host
// with its start-up file dialog open: the window's key table, the interior's Ctrl+L and Ctrl+Q
// pairs, the keys a scroll bar takes (each named key is tried on one), the menu bar's entries,
// items and shortcut keys, the system menu's, and the hot keys and buttons of the file dialog,
// Find and Goto Line. Menu items and buttons are printed by their names as well.
// tools/check-manual-keys looks for each in the manual page.
//
//   manual-keys

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "host/headless/headless_host.h"
#include "key_names.h"
#include "look/glyph_file_dialog.h"
#include "platform/base/strings.h"
#include "platform/controls/tbutton.h"
#include "platform/controls/tcluster.h"
#include "platform/controls/tlabel.h"
#include "platform/menus/tmenu.h"
#include "platform/menus/tmenuview.h"
#include "platform/services/hot_keys.h"
#include "platform/views/program_globals.h"
#include "platform/views/tdesktop.h"
#include "platform/views/tscrollbar.h"
#include "viewer/entry.h"
#include "viewer/navigation_dialogs.h"
#include "viewer/viewer_keys.h"
#include "viewer/viewer_window.h"

namespace {

// The keys found, each with the first place it was found in, in the order found.
class KeyList {
 public:
  void Add(const std::string& name, const std::string& where) {
    if (name.empty() || !names_.insert(name).second) return;
    std::printf("%s\t%s\n", name.c_str(), where.c_str());
  }
  void AddKey(uint16_t keyCode, const std::string& where) { Add(KeyName(keyCode), where); }
  // Alt with the highlighted letter of `title`, where it has one.
  void AddHotKey(std::string_view title, const std::string& where) {
    if (const char letter = HotKey(title); letter != 0) AddKey(GetAltCode(letter), where);
  }

 private:
  std::set<std::string> names_;
};

std::string WithoutTildes(std::string_view title) {
  std::string text;
  for (const char c : title) {
    if (c != '~') text += c;
  }
  return text;
}

void ListViewerKeys(KeyList& keys) {
  for (const KeyCommand& key : ViewerWindowKeys) keys.AddKey(key.KeyCode, "the viewer window");
  keys.Add("Ctrl+" + std::string(1, static_cast<char>('@' + CtrlLChar)), "the interior");
  const std::string ctrlQ = "Ctrl+" + std::string(1, static_cast<char>('@' + CtrlQChar));
  for (const CharCommand& pair : CtrlQPairs) {
    keys.Add(ctrlQ + " " + pair.Character, "the interior");
  }
}

// Whether a scroll bar with room to move either way takes `keyCode`.
bool ScrollBarTakes(const TRect& bounds, uint16_t keyCode) {
  TScrollBar bar(bounds);
  bar.SetParams(50, 0, 100, 10, 1);
  TEvent event{};
  event.What = evKeyDown;
  event.KeyDown.KeyCode = keyCode;
  bar.HandleEvent(event);
  return event.What == evNothing;
}

void ListScrollBarKeys(KeyList& keys) {
  const std::pair<TRect, const char*> bars[] = {
      {TRect(0, 0, 1, 10), "the vertical scroll bar"},
      {TRect(0, 0, 10, 1), "the horizontal scroll bar"},
  };
  for (const auto& [bounds, where] : bars) {
    for (const uint16_t keyCode : NamedKeys()) {
      if (ScrollBarTakes(bounds, keyCode)) keys.AddKey(keyCode, where);
    }
  }
}

void ListMenu(const TMenuItem* items, bool onBar, const std::string& where, KeyList& keys) {
  for (const TMenuItem* item = items; item != nullptr; item = item->Next) {
    if (item->Name == nullptr) continue;  // a separator line
    const std::string_view title = StrView(item->Name);
    const std::string name = WithoutTildes(title);
    keys.Add(name, where);
    if (onBar) keys.AddHotKey(title, where + ": " + name);
    if (item->KeyCode != kbNoKey) keys.AddKey(item->KeyCode, where + ": " + name);
    if (item->SubMenu != nullptr) ListMenu(item->SubMenu->Items, false, where + ": " + name, keys);
  }
}

void ListMenus(TViewerWindow& window, KeyList& keys) {
  ListMenu(static_cast<TMenuView*>(MenuBar)->Menu->Items, true, "the menu bar", keys);
  TMenu* systemMenu = NewMenu(window.SystemMenuItems(nullptr));
  ListMenu(systemMenu->Items, false, "the system menu", keys);
  DisposeMenu(systemMenu);
}

void ListDialog(const TGroup& dialog, const std::string& where, KeyList& keys) {
  dialog.ForEach([&](TView* view) {
    if (const auto* label = dynamic_cast<const TLabel*>(view)) {
      keys.AddHotKey(label->Text, where);
    } else if (const auto* button = dynamic_cast<const TButton*>(view)) {
      keys.Add(WithoutTildes(button->Title), where);
      keys.AddHotKey(button->Title, where);
    } else if (const auto* cluster = dynamic_cast<const TCluster*>(view)) {
      for (const std::string& item : cluster->Strings) keys.AddHotKey(item, where);
    }
  });
}

void ListDialogs(KeyList& keys) {
  Desktop->ForEach([&](TView* view) {
    if (const auto* files = dynamic_cast<const TGlyphFileDialog*>(view)) {
      ListDialog(*files, "the file dialog", keys);
    }
  });
  const std::pair<TGlyphDialog*, const char*> dialogs[] = {
      {CreateFindDialog(), "the Find dialog"},
      {CreateGotoDialog(), "the Goto Line dialog"},
  };
  for (const auto& [dialog, where] : dialogs) {
    ListDialog(*dialog, where, keys);
    delete dialog;
  }
}

TViewerWindow* FindViewer() {
  TViewerWindow* viewer = nullptr;
  Desktop->ForEach([&](TView* view) {
    if (auto* window = dynamic_cast<TViewerWindow*>(view)) viewer = window;
  });
  return viewer;
}

}  // namespace

int main(int, char** argv) {
  host::HeadlessHost host;
  bool listed = false;
  host.QueueAction([&] {
    KeyList keys;
    ListViewerKeys(keys);
    ListScrollBarKeys(keys);
    if (TViewerWindow* viewer = FindViewer(); viewer != nullptr) {
      ListMenus(*viewer, keys);
      ListDialogs(keys);
      listed = true;
    }
    throw host::ScriptExhausted();
  });
  char* program_arguments[] = {argv[0]};
  try {
    ViewerMain(1, program_arguments);
  } catch (const host::ScriptExhausted&) {
  }
  if (!listed) {
    std::fputs("manual-keys: the viewer window was not found\n", stderr);
    return 1;
  }
  return 0;
}
