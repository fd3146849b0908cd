#pragma once
// Checks of the places a run writes to, made before anything starts: a folder or
// file that cannot take the run's output is a bad argument found at once, not a
// run that ends having saved or written nothing.

#include <string>

namespace fp {

// Empty when `folder` is a folder this process can create files in, made (with its
// parents) when it is not there yet; else the fault ("it is not a folder", ...).
std::string FolderWriteFault(const std::string& folder);

// Empty when a file can be written at `path`: its folder is there and takes it.
// An existing file is left as it is, and a new one is not left behind.
std::string FileWriteFault(const std::string& path);

}  // namespace fp
