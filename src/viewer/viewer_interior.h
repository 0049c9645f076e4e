#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/strings.h"
#include "platform/base/tdrawbuffer.h"
#include "platform/views/tscroller.h"

class TLineIndicator;
class TStrCollection;

// The most lines a file keeps, and the most characters a line keeps.
inline constexpr int MaxLines = 5000;
inline constexpr std::size_t MaxLineLength = 255;

// What LoadFile does when the file cannot be opened: end the program with the DOS error as a
// run-time error, or give the error back to the caller with everything loaded left as it was.
enum class OpenFailure { kRunError, kReport };

// The view inside the viewer window: it holds the loaded file as a table of lines and shows
// them from the scroll offsets on, every byte as its own screen character. The window's two
// scroll bars hold the offsets; the line indicator follows them.
class TViewerInterior : public TScroller {
 public:
  // Loads `aFileName` unless it is empty.
  TViewerInterior(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                  TLineIndicator* aIndicator, std::string_view aFileName);
  ~TViewerInterior() override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state, bool enable) override;
  void ScrollDraw() override;
  // Turns Ctrl+L and the Ctrl+Q pairs into the commands they stand for.
  virtual void TranslateKey(TEvent& event);

  // Reads the text file `aFileName` into Lines: at most MaxLines lines of at most MaxLineLength
  // characters, the rest of a longer line skipped. The scroll offsets are kept as far as the
  // new file reaches. An empty name changes nothing. Gives 0, or with OpenFailure::kReport the
  // DOS error that kept the file from being opened.
  uint16_t LoadFile(std::string_view aFileName, OpenFailure onFailure = OpenFailure::kRunError);

  // The Find dialog, then a search unless it is cancelled. A new text or new options search
  // from the line below the top line; the same ones go on as Search again does.
  void FindText();
  // Searches down from the line below the one found last while that line is shown at or below
  // the top line, else from the line below the top line; the match becomes the top line. With
  // no lines there is nothing to search again in, and it does nothing.
  void SearchAgain();
  // The Goto Line dialog, then the line entered becomes the top line. With no lines there is no
  // line to go to, and it does nothing.
  void GotoLine();

  TLineIndicator* Indicator;  // owned; may be nullptr
  TStrCollection* Lines;      // owned; each item a PString, nullptr for an empty line
  // Owned; the loaded file's full path (the name as given where DOS cannot report the current
  // directory), nullptr until a load.
  PString FileName = nullptr;
  uint16_t LastGotoLine = 0;  // the number last entered in the Goto Line dialog
  // The line the search found last, -1 before a match; forgotten with a new file or search.
  int LastFoundLine = -1;

 private:
  void DrawRow(int index, uint8_t color, TDrawBuffer& buffer) const;
  int SearchStart() const;
  void SearchFrom(int first);
};
