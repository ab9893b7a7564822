#pragma once
// Screenshots and test pictures as PNG files.

#include "engine/ui/picture.h"

#include <string>

namespace engine {

// False (with a logged reason) when the picture is empty or the file cannot be written.
bool writePng(const std::string& path, const Picture& picture);
// Empty picture (width 0) when the file is missing or not an image.
Picture readPng(const std::string& path);

}  // namespace engine
