/*
 * Releases the collection's items as heap strings, not as objects.
 */
#include "look/str_collection.h"

#include "platform/base/strings.h"

TStrCollection::~TStrCollection() {
  // Needed here: in the base destructor, FreeItem would no longer reach this class's override.
  FreeAll();
}

void TStrCollection::FreeItem(void* item) {
  DisposeStr(static_cast<PString>(item));
}
