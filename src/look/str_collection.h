#pragma once

#include "platform/base/tcollection.h"

// A collection, in insertion order, of heap strings it owns: they are released with DisposeStr
// when the collection frees them or is itself destroyed. Final, so that an insert into it is the
// plain collection's, made inline.
class TStrCollection final : public TCollection {
 public:
  TStrCollection(int limit, int delta) : TCollection(limit, delta) {}
  ~TStrCollection() override;

  void FreeItem(void* item) override;
};
