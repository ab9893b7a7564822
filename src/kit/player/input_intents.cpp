/*
 * Registers the intents with the engine's description, pairing each name string with a pointer to
 * the member of that name. Nothing here reads or changes an intent. The compiler checks the
 * pointer but not the string, so a misspelt name still builds; renaming or adding an intent means
 * changing its entry here as well.
 */
#include "kit/player/input_intents.h"

namespace kit {

void InputIntents::describe(engine::Describe<InputIntents>& d) {
    d.field("moveX", &InputIntents::moveX);
    d.field("moveY", &InputIntents::moveY);
    d.field("lookX", &InputIntents::lookX);
    d.field("lookY", &InputIntents::lookY);
    d.field("mouseWheel", &InputIntents::mouseWheel);
    // These direction flags are separate from moveX and moveY. MovementController walks from the
    // two axes alone, so setting forwardHold by itself does not move the player.
    d.field("leftHold", &InputIntents::leftHold);
    d.field("rightHold", &InputIntents::rightHold);
    d.field("forwardHold", &InputIntents::forwardHold);
    d.field("backHold", &InputIntents::backHold);
    // While this is true MovementController allows no sprint; firePress has no such effect there.
    d.field("fireHold", &InputIntents::fireHold);
    d.field("zoomHold", &InputIntents::zoomHold);
    d.field("xboxDpadLeftHold", &InputIntents::xboxDpadLeftHold);
    d.field("xboxDpadRightHold", &InputIntents::xboxDpadRightHold);
    d.field("xboxDpadUpHold", &InputIntents::xboxDpadUpHold);
    d.field("xboxDpadDownHold", &InputIntents::xboxDpadDownHold);
    d.field("xboxDpadLeftPress", &InputIntents::xboxDpadLeftPress);
    d.field("xboxDpadRightPress", &InputIntents::xboxDpadRightPress);
    d.field("xboxDpadUpPress", &InputIntents::xboxDpadUpPress);
    d.field("xboxDpadDownPress", &InputIntents::xboxDpadDownPress);
    d.field("firePress", &InputIntents::firePress);
    d.field("zoomPress", &InputIntents::zoomPress);
    // MovementController acts on this only during a sprint, where a reload that begins also ends
    // the sprint.
    d.field("reloadPress", &InputIntents::reloadPress);
    d.field("fireModePress", &InputIntents::fireModePress);
    d.field("jumpHold", &InputIntents::jumpHold);
    // The jump in MovementController starts from this flag, not from jumpHold.
    d.field("jumpPress", &InputIntents::jumpPress);
    d.field("crouchHold", &InputIntents::crouchHold);
    // MovementController toggles prone when this goes from false to true, so it has to drop back
    // to false before it can toggle again.
    d.field("proneHold", &InputIntents::proneHold);
    d.field("sprintHold", &InputIntents::sprintHold);
    d.field("leanLeftHold", &InputIntents::leanLeftHold);
    d.field("leanRightHold", &InputIntents::leanRightHold);
    d.field("useHold", &InputIntents::useHold);
    d.field("usePress", &InputIntents::usePress);
    d.field("usePressUp", &InputIntents::usePressUp);
    d.field("toggleCameraHold", &InputIntents::toggleCameraHold);
    d.field("toggleCameraDown", &InputIntents::toggleCameraDown);
    d.field("grenadeHold", &InputIntents::grenadeHold);
    d.field("meleePress", &InputIntents::meleePress);
    d.field("flashlightPress", &InputIntents::flashlightPress);
    d.field("holsterPress", &InputIntents::holsterPress);
    d.field("dropPress", &InputIntents::dropPress);
    d.field("bulletTimePress", &InputIntents::bulletTimePress);
    d.field("deadzonePress", &InputIntents::deadzonePress);
    d.field("helpPress", &InputIntents::helpPress);
    d.field("menuPress", &InputIntents::menuPress);
    d.field("pausePress", &InputIntents::pausePress);
    d.field("selectNextPress", &InputIntents::selectNextPress);
    d.field("selectPrevPress", &InputIntents::selectPrevPress);
    d.field("selectGrenPress", &InputIntents::selectGrenPress);
    // The weapon choices are independent flags, so several can be true in one frame and a reader
    // has to settle which one wins.
    d.field("selectWeap1Press", &InputIntents::selectWeap1Press);
    d.field("selectWeap2Press", &InputIntents::selectWeap2Press);
    d.field("selectWeap3Press", &InputIntents::selectWeap3Press);
    d.field("selectWeap4Press", &InputIntents::selectWeap4Press);
    d.field("selectWeap5Press", &InputIntents::selectWeap5Press);
    d.field("selectWeap6Press", &InputIntents::selectWeap6Press);
    d.field("selectWeap7Press", &InputIntents::selectWeap7Press);
    d.field("selectWeap8Press", &InputIntents::selectWeap8Press);
    d.field("selectWeap9Press", &InputIntents::selectWeap9Press);
    d.field("selectWeap0Press", &InputIntents::selectWeap0Press);
}

}  // namespace kit
