#pragma once
// Pictures decoded on a thread of their own while the program starts SDL's video: the
// start's first LoadFromFile then finds them ready instead of decoding them itself.
#include <string>
#include <vector>

struct SDL_Surface;

// Starts decoding the files (PNG, to ARGB8888), before the pictures are loaded; ignored
// while an earlier start is still decoding.
void StartPicturePrefetch(const std::vector<std::string>& files);
// The decoded surface of `file`, waiting for the decoding to finish; nullptr when the file
// was not among them or could not be decoded (the caller decodes it and reports). The
// caller frees the surface.
SDL_Surface* TakePrefetchedPicture(const std::string& file);
// Waits until the decoding has finished (what was decoded stays to be taken).
void WaitForPrefetchedPictures();
// Frees what was decoded and not taken.
void DropPrefetchedPictures();
