/*
 * The display names of the ten Other entries, indexed by the OtherEntry values.
 */
#include "model/Records.h"

namespace ORV {

const std::array<const char*, kOtherEntryCount> OtherEntryNames = {
    "Colors",     "Static",   "Game Info",   "Game Setting", "Version",
    "Statistics", "Language", "GUI Creator", "GUI Theme",    "Plug-In",
};

}  // namespace ORV
