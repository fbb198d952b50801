// What the print dialog's controls are called for the user, in both interface languages: the
// tooltips of its buttons, lists and fields, and what a screen reader says for every control.
#pragma once

#include "shell/controltexts.h"

#include <span>

namespace TransOptionsTexts {

// One row per control of the print dialog (and one for the dialog itself).
std::span<const ControlText> controls();

} // namespace TransOptionsTexts
