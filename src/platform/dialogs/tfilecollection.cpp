/*
 * Orders and frees directory entries that the sorted collection holds as untyped pointers.
 */
#include "platform/dialogs/tfilecollection.h"

// Has to happen here: in the base destructor a virtual call no longer reaches this class's
// FreeItem.
TFileCollection::~TFileCollection() {
  FreeAll();
}

int TFileCollection::Compare(void* key1, void* key2) {
  const auto* a = static_cast<const TSearchRec*>(key1);
  const auto* b = static_cast<const TSearchRec*>(key2);
  if (a->Name == b->Name && a->IsDirectory() == b->IsDirectory()) return 0;
  if (a->Name == "..") return 1;
  if (b->Name == "..") return -1;
  if (a->IsDirectory() != b->IsDirectory()) return a->IsDirectory() ? 1 : -1;
  int order = a->Name.compare(b->Name);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void TFileCollection::FreeItem(void* item) {
  delete static_cast<TSearchRec*>(item);
}
