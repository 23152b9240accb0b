#ifndef PROGINC_CFILEF_H
#define PROGINC_CFILEF_H

// File routines called before any file is opened (argument checks, file set-up).

#include <string>

// True when f names a file that can be opened for reading (closed again at
// once); false for a missing or unreadable file and for a directory.
bool FileExists(const char* f);
bool FileExists(const std::string& f);

// True when the two paths name one file that a write to either would
// replace: the same file on disk (also through a link or another spelling
// of the path) or, for paths that do not exist yet, the same normalised
// absolute path. Devices and pipes (/dev/null) are never the same file: a
// write does not replace what they hold.
bool SameFile(const std::string& a, const std::string& b);

// Removes the file; true when it was removed or did not exist.
bool RemFile(const char* file);

// Part of the path after / before its last path separator (the backslash);
// bname is the whole path and dname is empty when there is no separator. The
// destinations must hold the path's length + 1 characters.
void GetBasename(const char* file, char* bname);
void GetDirname(const char* file, char* dname);

#endif
