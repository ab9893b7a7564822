#pragma once
// The studio's own ad art, drawn in code: a stag portrait against a dusk
// ridge, the hunting landscape at noon, and the same hills under a moon.

#include "engine/ui/picture.h"

#include <memory>
#include <string_view>
#include <vector>

namespace content {

// The names data/ads.json may use for a picture.
inline constexpr std::string_view kCreativePictures[] = {"stag", "landscape", "moonlit"};

bool isCreativePicture(std::string_view name);
// Null for a name not in kCreativePictures.
std::shared_ptr<engine::Picture> drawCreative(std::string_view name, int width = 480, int height = 270);

}  // namespace content
