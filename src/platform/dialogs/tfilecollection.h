#pragma once

#include "platform/base/tcollection.h"
#include "platform/dialogs/tsearchrec.h"

// The entries of a directory (TSearchRec items, owned), sorted as the file dialog lists them:
// files by name, then directories by name, the parent directory ".." last.
class TFileCollection : public TSortedCollection {
 public:
  TFileCollection(int limit, int delta) : TSortedCollection(limit, delta) {}
  ~TFileCollection() override;

  int Compare(void* key1, void* key2) override;
  void FreeItem(void* item) override;

  TSearchRec* Entry(int index) const { return static_cast<TSearchRec*>(At(index)); }
};
