/*
 * Gives each curve's name as a view of a string literal, so the result needs no owner and stays
 * valid for the whole run.
 */
#include "platform/Ease.h"

namespace platform {

std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; without a default
    // label, compilers can warn about an enumerator that has no case.
    return "?";
}

}  // namespace platform
