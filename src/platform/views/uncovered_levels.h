#pragma once

#include "platform/base/trect.h"

class TView;

// A view's writes climb through its owners, one level each (level 0: the view into its owner,
// level 1: that owner into its own, ...). Bit k of the result is set when, at level k, neither a
// visible view in front nor its shadow meets the part of `r` (in `view`'s coordinates) that the
// clips of the levels up to there let through: a row written inside `r` passes that level whole.
// Levels past the 32nd are never marked.
unsigned UncoveredLevels(const TView& view, TRect r);
