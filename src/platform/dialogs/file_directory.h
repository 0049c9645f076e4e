#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/tsearchrec.h"

// What a directory holds for the file dialog.
struct TDirectoryListing {
  std::vector<TSearchRec> Entries;
  bool TooMany = false;  // there were more than the limit; the rest are left out
};

// Directories and names are in the machine's code page (machine/dos/host_names.h).

// The files of `directory` whose names match `wildCard`, all its subdirectories, and ".." when
// it is not the root. Names that begin with "." (hidden on the host) are listed only when the
// wildcard begins with ".". At most `limit` entries.
TDirectoryListing ReadDirectoryEntries(std::string_view directory, std::string_view wildCard,
                                       int limit);

// True when `path` names an existing directory.
bool DirectoryExists(std::string_view path);
// True when `path` names anything on the host, a dangling link included.
bool PathExists(std::string_view path);
