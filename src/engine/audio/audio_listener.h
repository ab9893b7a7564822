#pragma once
// AudioListener: the ears of 3D sound, usually on the main camera. When
// several are enabled, the one enabled last hears.

#include "engine/core/component.h"
#include "engine/core/describe.h"

namespace engine {

class AudioListener final : public Component {
    DH_COMPONENT(AudioListener)
public:
    static void describe(Describe<AudioListener>&) {}
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
