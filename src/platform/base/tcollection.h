#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/strings.h"

// The largest number of items a collection can hold.
inline constexpr int MaxCollectionSize = 16380;

// Errors a collection reports through Error: an index out of range, and no more room.
inline constexpr int coIndexError = -1;
inline constexpr int coOverflow = -2;

// An ordered list of pointers. Limit is the room reserved; it grows by Delta when full (a Delta of
// 0 makes the collection fixed). FreeItem is called for items the collection disposes of.
class TCollection {
 public:
  TCollection(int limit, int delta);
  // A destructor cannot reach an override of FreeItem: a collection that owns its items calls
  // FreeAll in its own destructor, as TStringCollection does.
  virtual ~TCollection();
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  void* At(int index) const;
  void AtPut(int index, void* item);
  void AtInsert(int index, void* item);
  void AtDelete(int index);  // removes without freeing
  void AtFree(int index);    // removes and frees
  // At the end; gives the index. The common case, within the room reserved, is inline: a file's
  // lines go in one at a time by the thousand.
  virtual int Insert(void* item) {
    if (Count < Limit) {
      Items.push_back(item);
      return Count++;
    }
    return InsertGrowing(item);
  }
  void Delete(void* item);
  void Free(void* item);  // removes and frees
  void DeleteAll();
  void FreeAll();
  virtual int IndexOf(void* item) const;  // -1 when absent
  void ForEach(const std::function<void(void*)>& action) const;
  void* FirstThat(const std::function<bool(void*)>& test) const;
  void* LastThat(const std::function<bool(void*)>& test) const;
  void SetLimit(int limit);
  virtual void FreeItem(void* item);       // does nothing for a plain collection
  virtual void Error(int code, int info);  // a run-time error (213 index, 214 overflow)

  int Count = 0;
  int Limit = 0;
  int Delta = 0;

 protected:
  std::vector<void*> Items;

 private:
  int InsertGrowing(void* item);
};

// A collection kept in the order Compare gives on the keys (KeyOf) of its items.
class TSortedCollection : public TCollection {
 public:
  TSortedCollection(int limit, int delta) : TCollection(limit, delta) {}

  virtual int Compare(void* key1, void* key2) = 0;
  virtual void* KeyOf(void* item) const { return item; }
  // True when an item with `key` is present; `index` is its place, or where it would go.
  virtual bool Search(void* key, int& index);
  int Insert(void* item) override;  // in order; a duplicate key is dropped unless Duplicates
  int IndexOf(void* item) const override;

  bool Duplicates = false;
};

// A sorted collection of heap strings (PString), compared as unsigned bytes; frees its strings.
class TStringCollection : public TSortedCollection {
 public:
  TStringCollection(int limit, int delta) : TSortedCollection(limit, delta) {}
  ~TStringCollection() override { FreeAll(); }

  int Compare(void* key1, void* key2) override;
  void FreeItem(void* item) override;
};
