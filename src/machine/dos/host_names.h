#pragma once

#include <string>
#include <string_view>

namespace pc {

// Host file names are UTF-8 bytes; the machine speaks code page 437. A name whose characters
// all exist in code page 437 (ASCII, and the characters of codes 80h to FFh) is held by the
// machine as their codes, so "café" is "caf" 82h; any other name, and bytes that are not UTF-8,
// pass as their raw bytes. Raw bytes that meet another name of their folder that way (caf 82h
// beside café) are held with each byte from 80h escaped as "\x" and two hexadecimal digits
// ("caf\x82"), so that each name stays reachable as itself. Paths are converted step by step,
// "/" between the steps.

// The DOS form of a host name or path; a relative one is looked up from the host's current
// directory.
std::string DosNameOfHostName(std::string_view host_name);

// The DOS form of the name of an entry of the host folder `host_folder`.
std::string DosNameOfEntry(std::string_view host_folder, std::string_view host_name);

// The host path that a DOS path names. A step with codes from 80h can be read two ways, its
// characters in UTF-8 or its raw bytes: the reading that exists on the host wins, the UTF-8 one
// when both or neither do. An escaped step names its raw bytes where no name is spelt as the
// escape itself. A relative path is looked up from the host's current directory.
std::string HostPathOfDosPath(std::string_view dos_path);

}  // namespace pc
