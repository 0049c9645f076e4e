#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/tsearchrec.h"

// Directories and names are in the machine's code page (machine/dos/host_names.h).

// What a directory holds for the file dialog.
struct TDirectoryListing {
  std::vector<TSearchRec> Entries;  // in the order the host gives them
  bool Readable = true;             // false when the directory could not be read through
};

// The files of `directory` whose names match `wildCard`, all its subdirectories, and ".." when
// it is not the root. Names that begin with "." (hidden on the host) are listed only when the
// wildcard begins with ".".
TDirectoryListing ReadDirectoryEntries(std::string_view directory, std::string_view wildCard);

// True when the full path `path` names an existing directory; a relative path names nothing.
bool DirectoryExists(std::string_view path);
// True when the full path `path` names anything on the host, a dangling link included.
bool PathExists(std::string_view path);
